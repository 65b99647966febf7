// The record sets the control shows through its own display order: moves, append, insert,
// duplicate, delete, the locked flag, the repeated pages of a record set and the rows
// every record set needs for the form's pages.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/DisplayOrderText.h"
#include "controls/filler/FillInFocus.h"
#include "controls/filler/FillerCommandIds.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/filler/PageMenu.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <utility>

using namespace plat;

namespace {

// Keeps the record sets and their display order in step. m_order maps each display position to a
// stored index and m_position is the position shown, so inserting or deleting a record set must
// also renumber the entries of m_order. Methods that change data first check that filling is
// allowed and end the running edit, then change the rows, recalculate, write the header and
// refresh the display. Header writes go to the current record set, so that has to be chosen first.
// An unreadable header is replaced by the one a new record set gets.
RecordSetHeader ReadHeader(IDBRecordSet* rs)
{
    RecordSetHeader header;
    if (FAILED(rs->GetRecordSetHeader(&header))) header = RecordSetHeader{1, 0};
    return header;
}

// Only ever adds rows: with 10 present and 12 wanted it inserts 2, and with 12 present and 10
// wanted it does nothing.
void AppendRowsUpTo(IDBRecordSet* rs, LONG rows)
{
    const LONG have = rs->GetRowCount();
    if (rows > have) rs->InsertRows(-1, rows - have);
}

} // namespace

// A missing document and a failed call both give an empty pointer. A caller that gets a record set
// therefore also knows that m_document is set, and uses it without a further test.
ComPtr<IDBRecordSet> CVlxFillerCtrl::RecordSets() const
{
    IDBRecordSet* rs = nullptr;
    if (!m_document || FAILED(m_document->GetDBRecordSet(&rs))) return {};
    return ComPtr<IDBRecordSet>(rs);
}

LONG CVlxFillerCtrl::RecordSetCount() const
{
    const auto rs = RecordSets();
    return rs ? rs->GetRecordSetCount() : 0;
}

void CVlxFillerCtrl::MoveTo(LONG position)
{
    const auto rs = RecordSets();
    // The range test also covers an empty m_order, where no position is valid.
    if (!rs || position < 0 || position >= static_cast<LONG>(m_order.size())) return;
    // The edit must end before the record set switches, so that the typed text goes to the record
    // set it was typed in.
    if (!m_preview) SendEndEdit();
    m_position = position;
    rs->SetCurrentRecordSet(m_order[static_cast<size_t>(position)]);
    if (m_children.number) m_children.number->UpdateRecordSetNumber();
    // The new record set may have fewer repeated pages than the one before, so it starts at its
    // first.
    m_document->SetCurrentRepeat(0);
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    InvalidateContent();
    FireEvent(DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED);
}

void CVlxFillerCtrl::AppendNewRows(IDBRecordSet* rs)
{
    if (m_repeatDocument) {
        // Takes the larger of the two needs: with W44() 5, W48() 4 and W52() 3 it inserts 7 rows.
        const LONG rows = std::max(W44(), W48() + W52());
        if (rows > 0) rs->InsertRows(-1, rows);
    } else if (W44() > 0) {
        rs->InsertRows(-1, W44());
    }
}

// Fits a loaded record set to the form's pages and returns true if rows had to be added. The
// header is written back in every case, also when the row count did not change.
bool CVlxFillerCtrl::NormaliseLoaded(IDBRecordSet* rs)
{
    const LONG rows = rs->GetRowCount();
    RecordSetHeader header = ReadHeader(rs);
    if (!m_repeatDocument) {
        // Rows beyond what the pages show are kept: loading never loses data.
        AppendRowsUpTo(rs, W44());
        header.repeatedPageCount = 1;
    } else {
        const LONG needed = std::max(W44(), W48() + W52());
        // Without rows per repeated page there is nothing to divide by or add for repeats.
        if (W52() > 0) {
            const LONG repeatRows = W52() * header.repeatedPageCount;
            if (rows < needed) {
                AppendRowsUpTo(rs, needed);
                // Uses the row count from before the append, so that only repeated pages with
                // loaded rows are kept. With W52() 5, needed 10, 6 rows and a count of 3, the rows
                // grow to 10 and the count falls to 6 / 5 = 1.
                if (repeatRows > rows) header.repeatedPageCount = rows / W52();
            } else if (repeatRows > rows) {
                // Here the rows cover the basic need but not every repeated page, so the count
                // wins: 12 rows with W52() 5 and a count of 3 grow to 15.
                AppendRowsUpTo(rs, repeatRows);
            }
        } else {
            AppendRowsUpTo(rs, needed);
        }
        // The division above can give 0, for example 3 rows at 5 per page, but a record set has at
        // least one page.
        header.repeatedPageCount = std::max<int32_t>(header.repeatedPageCount, 1);
    }
    const bool changed = rs->GetRowCount() != rows;
    Recalculate();
    rs->SetRecordSetHeader(&header);
    return changed;
}

// dataChanged is false when only another record set is shown, as after a search or a sort, so that
// no data event is fired. m_document must be set.
void CVlxFillerCtrl::AfterRecordSetChange(bool dataChanged)
{
    if (m_children.number) m_children.number->UpdateRecordSetNumber();
    m_document->SetCurrentRepeat(0);
    // Another record set is shown: Tab starts at its first field, not after the field the
    // user left in the record set before.
    m_document->SetFocusField(0, 0);
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    InvalidateContent();
    FireEvent(DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED);
    if (dataChanged) FireDataChanged();
}

void CVlxFillerCtrl::AppendRecordSet()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed()) return;
    SendEndEdit();
    if (FAILED(rs->InsertRecordSet(-1))) return;
    AppendNewRows(rs.Get());
    Recalculate();
    m_order.push_back(static_cast<int32_t>(rs->GetRecordSetCount() - 1));
    // The display position of the new record set: last, also when sorted.
    m_position = static_cast<LONG>(m_order.size()) - 1;
    const RecordSetHeader header{1, 0};
    rs->SetRecordSetHeader(&header);
    AfterRecordSetChange(true);
}

void CVlxFillerCtrl::InsertRecordSet()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed()) return;
    if (m_order.empty()) return AppendRecordSet();
    SendEndEdit();
    const int32_t at = m_order[static_cast<size_t>(m_position)];
    if (FAILED(rs->InsertRecordSet(at))) return;
    AppendNewRows(rs.Get());
    Recalculate();
    // Stored indexes from the insertion point on have moved up by one. With m_order {2, 0, 1} and
    // position 1, at is 0: the entries become {3, 1, 2} and then {3, 0, 1, 2}.
    for (int32_t& entry : m_order) {
        if (entry >= at) ++entry;
    }
    // Relies on the insert having made the new record set current. m_position stays as it is and
    // now points at the new entry.
    m_order.insert(m_order.begin() + m_position, static_cast<int32_t>(rs->GetCurrentRecordSet()));
    const RecordSetHeader header{1, 0};
    rs->SetRecordSetHeader(&header);
    AfterRecordSetChange(true);
}

void CVlxFillerCtrl::DuplicateRecordSet()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed()) return;
    SendEndEdit();
    // Read before duplicating, while the source is still current, and written to the copy at the
    // end. The copy so takes over the repeated page count and the locked flag.
    const RecordSetHeader header = ReadHeader(rs.Get());
    if (FAILED(rs->DuplicateRecordSet())) return;
    const LONG last = rs->GetRecordSetCount() - 1;
    m_order.push_back(static_cast<int32_t>(last));
    // Must come before the header is written, which goes to the current record set.
    rs->SetCurrentRecordSet(last);
    m_position = static_cast<LONG>(m_order.size()) - 1;
    rs->SetRecordSetHeader(&header);
    AfterRecordSetChange(true);
}

bool CVlxFillerCtrl::ConfirmDelete()
{
    return MessageBox(GetMainWindow(), filler::LoadFillerString(filler::IDS_CONFIRM_DELETE), "",
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CVlxFillerCtrl::DeleteCurrentRecordSet()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed()) return;
    SendEndEdit();
    if (!ConfirmDelete() || m_order.empty()) return;
    const int32_t at = m_order[static_cast<size_t>(m_position)];
    if (FAILED(rs->DeleteRecordSet(at))) return;
    m_order.erase(m_order.begin() + m_position);
    // Closes the gap in the stored indexes: deleting index 0 from {3, 0, 1, 2} leaves {3, 1, 2},
    // which becomes {2, 0, 1}.
    for (int32_t& entry : m_order) {
        if (entry > at) --entry;
    }
    if (m_order.empty()) {
        m_position = 0;
    } else {
        // The position stays, so the next record set moves into view. Only after deleting the last
        // one does it step back.
        m_position = std::min<LONG>(m_position, static_cast<LONG>(m_order.size()) - 1);
        rs->SetCurrentRecordSet(m_order[static_cast<size_t>(m_position)]);
    }
    AfterRecordSetChange(true);
}

void CVlxFillerCtrl::DeleteAllRecordSets()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed()) return;
    SendEndEdit();
    if (!ConfirmDelete() || rs->GetRecordSetCount() == 0) return;
    if (FAILED(rs->ClearAllRecordSets())) return;
    m_order.clear();
    m_position = 0;
    AfterRecordSetChange(true);
}

// With no current record set or an unreadable header the answer is unlocked.
bool CVlxFillerCtrl::IsRecordSetLocked() const
{
    const auto rs = RecordSets();
    if (!rs || rs->GetCurrentRecordSet() < 0) return false;
    RecordSetHeader header;
    return SUCCEEDED(rs->GetRecordSetHeader(&header)) && header.locked != 0;
}

void CVlxFillerCtrl::SetRecordSetLocked(bool locked)
{
    const auto rs = RecordSets();
    if (!rs || rs->GetCurrentRecordSet() < 0) return;
    // The whole header is read and written back, so the repeated page count survives a change of
    // the flag.
    RecordSetHeader header = ReadHeader(rs.Get());
    if ((header.locked != 0) == locked) return;
    header.locked = locked ? 1 : 0;
    rs->SetRecordSetHeader(&header);
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

std::string CVlxFillerCtrl::DisplayOrderText() const { return filler::FormatDisplayOrder(m_order); }

// Returns true only if a different order was put in place. Text that cannot be parsed, an empty
// order and the order already in use change nothing.
bool CVlxFillerCtrl::RestoreDisplayOrder(const std::string& text)
{
    const auto rs = RecordSets();
    if (!rs) return false;
    auto order = filler::ParseDisplayOrder(text, static_cast<size_t>(std::max<LONG>(rs->GetRecordSetCount(), 0)));
    if (!order || order->empty() || *order == m_order) return false;
    m_order = std::move(*order);
    // Keeps the position number, not the record set: the same position may now show another one.
    // MoveTo makes it current and fires the event.
    MoveTo(std::min<LONG>(m_position, static_cast<LONG>(m_order.size()) - 1));
    return true;
}

void CVlxFillerCtrl::MoveNext(bool forward)
{
    if (!m_document || !IsFillable() || IsRecordSetLocked()) return;
    if (!m_fillTool) {
        m_fillTool = true;
        SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    }
    if (forward) m_document->NextFillField();
    else m_document->PrevFillField();
    HWND edit = nullptr;
    // The document may have no edit window for the field it moved to. The focus then stays where
    // it is.
    if (SUCCEEDED(m_document->GetEditWindow(&edit)) && edit && IsWindow(edit)) SetFocus(edit);
    FireFieldDataChanged();
}

std::string CVlxFillerCtrl::FillInFocusText() const
{
    const auto focus = filler::ReadFillInFocus(m_document.Get());
    return focus ? filler::FormatFillInFocus(*focus) : std::string();
}

void CVlxFillerCtrl::PutFillInFocus(const std::string& text)
{
    const auto focus = filler::ParseFillInFocus(text);
    // The focus belongs to the fill view, so the text is ignored in the preview, as it is when it
    // cannot be parsed.
    if (!focus || m_preview || !CanFill()) return;
    if (!m_fillTool) {
        m_fillTool = true;
        SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    }
    filler::RestoreFillInFocus(m_document.Get(), *focus);
}

void CVlxFillerCtrl::MoveRepeat(UINT command)
{
    const auto rs = RecordSets();
    if (!rs) return;
    const LONG repeat = m_document->GetCurrentRepeat();
    LONG target = repeat;
    if (command == filler::kFirstPageCommand || command == filler::kPreviousPageCommand) {
        if (repeat == 0) return;
        target = command == filler::kFirstPageCommand ? 0 : repeat - 1;
    } else {
        RecordSetHeader header;
        const LONG count = SUCCEEDED(rs->GetRecordSetHeader(&header)) ? header.repeatedPageCount : 0;
        // Repeats count from 0: with a count of 3, repeat 2 is the last and both forward commands
        // end here. An unreadable header counts as 0, so nothing moves.
        if (repeat + 1 >= count) return;
        target = command == filler::kNextPageCommand ? repeat + 1 : count - 1;
    }
    if (!m_preview) SendEndEdit();
    m_document->SetCurrentRepeat(target);
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::AppendRepeatedPage()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed() || rs->GetCurrentRecordSet() < 0) return;
    RecordSetHeader header = ReadHeader(rs.Get());
    header.repeatedPageCount += 1;
    // Rows are added only where they are missing: with W52() 5 and a count going from 2 to 3, the
    // record set needs 15.
    AppendRowsUpTo(rs.Get(), W52() * header.repeatedPageCount);
    Recalculate();
    rs->SetRecordSetHeader(&header);
    m_document->SetCurrentRepeat(header.repeatedPageCount - 1);
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    FireDataChanged();
}

void CVlxFillerCtrl::DeleteLastRepeatedPage()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed() || rs->GetCurrentRecordSet() < 0) return;
    RecordSetHeader header = ReadHeader(rs.Get());
    const LONG rows = rs->GetRowCount();
    // The rows that remain even with a single page; neither branch below deletes under this
    // number.
    const LONG kept = std::max(W44(), W52());
    if (header.repeatedPageCount > 1) {
        header.repeatedPageCount -= 1;
        // With W44() 10 and W52() 5, kept is 10. From 20 rows the last 5 go, while from 12 only 2
        // go, because removing 5 would leave 7.
        if (rows - W52() < kept) rs->DeleteRows(kept, rows - kept);
        else rs->DeleteRows(rows - W52(), W52());
        m_document->SetCurrentRepeat(header.repeatedPageCount - 1);
    } else {
        // The last page cannot be removed. Its record set is instead cut or filled up to exactly
        // kept rows.
        header.repeatedPageCount = 1;
        if (rows > kept) rs->DeleteRows(kept, rows - kept);
        else AppendRowsUpTo(rs.Get(), kept);
    }
    Recalculate();
    rs->SetRecordSetHeader(&header);
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    FireDataChanged();
}

void CVlxFillerCtrl::RepeatedPageMenu()
{
    CNavButton* button = m_children.nav[4].get();
    if (!FillingAllowed() || !button) return;
    SendEndEdit();
    // The button looks pressed for as long as the menu is open. A result of 0 means nothing was
    // chosen; any other goes through OnCommand like a normal command.
    button->SetPressedLook(true);
    const UINT chosen = filler::TrackPageMenu(button->GetSafeHwnd());
    button->SetPressedLook(false);
    if (chosen) OnCommand(chosen);
}
