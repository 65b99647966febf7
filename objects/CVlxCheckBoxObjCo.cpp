/*
 * Draws a small square that shows a cross or tick when its database field holds the "on" value,
 * and lets the user toggle it in a small fill-in window. The rectangle base does the outer area,
 * the first part of the record and the common copying; this class adds one 80-byte block, m_box,
 * with the square's look, group name and on and off values. The state is not kept in the object:
 * drawing and the window read the field's text afresh, and toggling writes it back. The window
 * works through callbacks into this object, so it must not outlive it.
 */
#include "objects/CVlxCheckBoxObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "common/RoundingAndAngles.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/CheckBoxFillWindow.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/api/ITableObject.h"
#include "objects/ShapeDrawing.h"
#include "platform/archive/Archive.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kMarkInset = 10;
constexpr int kCrossPenWidth = 18;

std::string Trimmed(const char* text)
{
    if (!text) return {};
    // Takes off white space at both ends, so " 1\r\n" becomes "1"; null and all-blank text give an
    // empty string.
    std::string value = text;
    const char* space = " \t\r\n\v\f";
    const size_t first = value.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(space) - first + 1);
}

std::string GroupName(const CheckBoxBlock& box)
{
    // A name may fill its field without a terminator, so the length is limited to the field's
    // size.
    return std::string(box.groupName, strnlen(box.groupName, sizeof(box.groupName)));
}

bool SameGroup(const std::string& a, const std::string& b)
{
    // Compared as Unicode text without regard to case, so that letters outside ASCII match in
    // either case too.
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The painters' view of a plain square: all sides drawn, no rounded corners.
RectBlock SquareBlock(const plat::Rect& box)
{
    RectBlock block;
    block.left = box.left;
    block.top = box.top;
    block.right = box.right;
    block.bottom = box.bottom;
    block.sides = kAllSides;
    block.corners = 0;
    block.rounding = 0;
    return block;
}

COLORREF Faded(COLORREF colour, bool faded) { return faded ? LightenColor(colour) : colour; }

int32_t FadedBackground(int32_t background, bool faded)
{
    // kNoBackground is a marker and not a colour; lightening it would turn a transparent
    // background into a painted one.
    if (!faded || background == kNoBackground) return background;
    return static_cast<int32_t>(LightenColor(static_cast<COLORREF>(background)));
}

} // namespace

CVlxCheckBoxObjCo::CVlxCheckBoxObjCo() : m_window(std::make_unique<CheckBoxFillWindow>())
{
    RectData data;
    GetRectData(&data);
    // The outer rectangle starts without any border side, so a new object shows just its square.
    data.rect.sides = 0;
    SetRectData(&data);
    // The square's line takes its width from the rectangle's default line index, so both start out
    // equal.
    m_box.line.width = LineWidthFromIndex(static_cast<unsigned>(data.line.widthIndex));

    DataBindingBlock binding;
    // The binding is copied, changed in one field and set again, which leaves its other settings
    // as the base made them.
    std::memcpy(&binding, GetDataBinding(), sizeof(binding));
    binding.fillIn = 1;
    SetDataBinding(&binding);
}

CVlxCheckBoxObjCo::~CVlxCheckBoxObjCo()
{
    // The window's closing callback still reaches this object, so it goes first.
    m_window.reset();
    // Removes the field's database column. An object that is detached or has no document merely
    // gets a failure code back, which is ignored here.
    UnregisterField();
}

void* CVlxCheckBoxObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_ICheckBoxObject) return static_cast<ICheckBoxObject*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

// ---- ICheckBoxObject ------------------------------------------------------------------------

HRESULT CVlxCheckBoxObjCo::GetCheckBoxData(void* out80)
{
    if (!out80) return E_FAIL;
    std::memset(out80, 0, sizeof(m_box));
    std::memcpy(out80, &m_box, sizeof(m_box));
    return S_OK;
}

HRESULT CVlxCheckBoxObjCo::SetCheckBoxData(const void* in80)
{
    if (!in80) return E_FAIL;
    // Copies the block and nothing more: neither the field's value nor an open window is updated.
    std::memcpy(&m_box, in80, sizeof(m_box));
    return S_OK;
}

std::string CVlxCheckBoxObjCo::FieldText(LONG record)
{
    if (!Document()) return {};
    char* text = nullptr;
    // If the document supplies no text the pointer stays null, which Trimmed turns into an empty
    // string.
    Document()->GetFieldText(static_cast<IObjComponent*>(this), record, &text);
    std::string value = Trimmed(text);
    // The text is the caller's to free, so this must come after Trimmed has made its own copy.
    plat::TaskMemFree(text);
    return value;
}

// Compared as text and not as numbers: with an on value of 1, "1" and " 1 " are on, while "01",
// "1.0" and an empty field are off.
bool CVlxCheckBoxObjCo::IsOn(LONG record) { return FieldText(record) == std::to_string(m_box.onValue); }

void CVlxCheckBoxObjCo::ResetGroup(LONG record)
{
    VlxLayerList* layers = nullptr;
    // Document() is used unchecked, so callers must have made sure that there is one.
    if (FAILED(Document()->GetLayerList(&layers, -1)) || !layers) return;
    const std::string group = GroupName(m_box);
    const auto reset = [&](IObjComponent* core) {
        if (!core || core->GetKind() != kKindCheckBox) return;
        plat::ComPtr<ICheckBoxObject> other;
        if (FAILED(core->QueryInterface(IID_ICheckBoxObject, other.PutVoid())) || !other) return;
        CheckBoxBlock block;
        other->GetCheckBoxData(&block);
        // This box is not left out, so its own field is switched off as well; ToggleValue
        // therefore writes its value afterwards.
        if (!SameGroup(GroupName(block), group)) return;
        // Writes the other box's own off value, as boxes of one group may use different numbers.
        Document()->SetFieldText(core, record, std::to_string(block.offValue).c_str());
    };
    for (CVlxLayerBase* layer : *layers) {
        VlxObjectList* objects = layer ? layer->GetObjectList() : nullptr;
        if (!objects) continue;
        for (CVlxObjectBase* object : *objects) {
            IObjComponent* core = object ? object->Core() : nullptr;
            if (!core) continue;
            // For a table this call does nothing, since its kind is not a check box; its cells are
            // handled below.
            reset(core);
            // A table's check boxes sit in its cells, one column field for all its rows.
            plat::ComPtr<ITableObject> table;
            if (FAILED(core->QueryInterface(IID_ITableObject, table.PutVoid())) || !table) continue;
            if (VlxObjectList* cells = table->GetCellObjectList())
                for (CVlxObjectBase* cell : *cells) reset(cell ? cell->Core() : nullptr);
        }
    }
}

HRESULT CVlxCheckBoxObjCo::ToggleValue()
{
    const LONG record = GetRecordIndex();
    const std::string on = std::to_string(m_box.onValue);
    // Anything but the on value switches on: with on 1 and off 0, an empty field or "7" becomes
    // "1", and "1" becomes "0".
    const std::string value = FieldText(record) == on ? std::to_string(m_box.offValue) : on;

    // Only switching on clears the group. Switching off touches no other box, so a group can end
    // up with none on.
    if (value == on && m_box.groupName[0] != '\0' && Document()) {
        IDBRecordSet* recordSet = nullptr;
        Document()->GetDBRecordSet(&recordSet);
        // Change tracking covers the group's resets alone; it is turned off again before this
        // box's own value is written.
        if (recordSet) recordSet->SetTrackChanges(TRUE);
        ResetGroup(record);
        if (recordSet) recordSet->SetTrackChanges(FALSE);
    }
    // Must follow ResetGroup, which would otherwise overwrite the new on value with off.
    SetFieldValue(value.c_str());
    return S_OK;
}

// ---- record and copying ---------------------------------------------------------------------

void CVlxCheckBoxObjCo::SerializeRecord(plat::Archive& ar)
{
    // The base part comes first in the record, for storing and loading alike.
    CVlxRectObjCo::SerializeRecord(ar);
    auto* bytes = reinterpret_cast<uint8_t*>(&m_box);
    if (ar.IsStoring()) {
        // The block goes out in three pieces at offsets 0, 52 and 68, together 80 bytes. Loading
        // below has to use the same pieces in the same order, and a change to the layout of
        // CheckBoxBlock changes the stored record.
        WriteArchiveBlock(&ar, bytes, 52);
        WriteArchiveBlock(&ar, bytes + 52, 16);
        WriteArchiveBlock(&ar, bytes + 68, 12);
        return;
    }
    // Loaded into a copy that is assigned at the end, so a read that throws halfway leaves m_box
    // as it was.
    CheckBoxBlock loaded = m_box;
    auto* into = reinterpret_cast<uint8_t*>(&loaded);
    ReadArchiveBlock(&ar, into, 52);
    ReadArchiveBlock(&ar, into + 52, 16);
    ReadArchiveBlock(&ar, into + 68, 12);
    m_box = loaded;
}

std::function<void()> CVlxCheckBoxObjCo::CaptureRecordState()
{
    // Copies the present state into the returned function, the base's part through its own
    // restorer. The function keeps a plain pointer to this object and may be called only while the
    // object exists.
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), box = m_box] {
        restoreRect();
        m_box = box;
    };
}

HRESULT CVlxCheckBoxObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ICheckBoxObject> other;
    // A source that is not a check box still counts as copied: only the rectangle part is taken
    // and m_box keeps its values.
    if (SUCCEEDED(source->QueryInterface(IID_ICheckBoxObject, other.PutVoid())) && other) {
        CheckBoxBlock block;
        if (SUCCEEDED(other->GetCheckBoxData(&block))) SetCheckBoxData(&block);
    }
    return S_OK;
}

// ---- field ----------------------------------------------------------------------------------

LONG CVlxCheckBoxObjCo::GetFillWindow() { return static_cast<const DataBindingBlock*>(GetDataBinding())->fillIn; }

// Also TRUE when the box is too small to show, as OpenCheckWindow then succeeds without making a
// window.
BOOL CVlxCheckBoxObjCo::OpenFillWindow() { return SUCCEEDED(OpenCheckWindow()) ? TRUE : FALSE; }

HRESULT CVlxCheckBoxObjCo::RegisterField()
{
    // Columns are added only in working mode 0; in other modes the call fails and the database
    // stays unchanged.
    if (!Document() || WorkingMode() != 0) return E_FAIL;
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    if (!database) return E_FAIL;
    LONG key[2] = {};
    GetFieldKey(key);
    return database->AddColumn(0, key[0], key[1], GetTitle());
}

HRESULT CVlxCheckBoxObjCo::UnregisterField()
{
    if (GetDetached() || !Document()) return E_FAIL;
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    if (!database) return E_FAIL;
    // A box in a table is a column of that table: box 15 in table 12 deletes (12, 15), a free box
    // 15 deletes (15, 0).
    if (GetParentTableId() != 0) return database->DeleteColumn(GetParentTableId(), GetId());
    return database->DeleteColumn(GetId(), 0);
}

// ---- drawing --------------------------------------------------------------------------------

plat::Rect CVlxCheckBoxObjCo::BoxRect() const
{
    const plat::Rect area = ShapeRect(0, 0);
    // A negative size counts as zero. In an area of 300 by 200, size 100 gives a square 100 units
    // from the left and 50 from the top; size 250 is cut to 250 by 200, 25 from the left and at
    // the top edge.
    const LONG size = std::max<LONG>(m_box.boxSize, 0);
    const LONG width = std::min<LONG>(size, area.Width());
    const LONG height = std::min<LONG>(size, area.Height());
    const LONG left = area.left + std::max<LONG>((area.Width() - size) / 2, 0);
    const LONG top = area.top + std::max<LONG>((area.Height() - size) / 2, 0);
    return {left, top, left + width, top + height};
}

void CVlxCheckBoxObjCo::DrawBoxShadow(plat::DeviceContext* dc, const plat::Rect& box, const plat::Rect& clip,
                                      bool faded)
{
    // Styles outside the known range draw no shadow, so ShadowDirection is asked only about valid
    // ones.
    if (m_box.shadowStyle <= kShadowNone || m_box.shadowStyle > kShadowUpperRight) return;
    const plat::Size step = ShadowStepPerAxis(dc, std::max<int16_t>(m_box.shadowWidthIndex, 0));
    const plat::Point move = ShadowDirection(m_box.shadowStyle, step);
    const plat::Rect shadow = box.Offsetted(move.x, move.y);
    const COLORREF shade = Faded(kShapeShadowColour, faded);
    const RectBlock block = SquareBlock(shadow);
    // An unfilled box casts the shadow of its outline alone.
    if (!m_box.fill.FillsNothing()) {
        // Where the pattern has no background its gaps stay open in the shadow too; otherwise both
        // colours are the shade and the shadow is solid.
        const int32_t background = m_box.fill.background == kNoBackground ? kNoBackground : static_cast<int32_t>(shade);
        const FillBlock fill{shade, background, m_box.fill.pattern};
        FillRoundRectArea(dc, shadow, block, fill, clip, Document() ? Document()->GetImageComponent() : nullptr, 0);
    }
    LineStyleBlock line = m_box.line;
    line.colour = shade;
    DrawObjectBorder(dc, shadow, block, line);
}

void CVlxCheckBoxObjCo::DrawBoxOutline(plat::DeviceContext* dc, const plat::Rect& box, bool faded)
{
    const RectBlock block = SquareBlock(box);
    LineStyleBlock line = m_box.line;
    line.colour = Faded(line.colour, faded);
    DrawObjectBorder(dc, box, block, line);
}

void CVlxCheckBoxObjCo::DrawBox(plat::DeviceContext* dc, const plat::Rect& box, const plat::Rect& clip, bool faded,
                                bool highlight)
{
    // Shadow, fill and outline are painted in this order because each may cover part of the one
    // before.
    DrawBoxShadow(dc, box, clip, faded);
    // On screen the document's highlight replaces the box's own fill. Print passes highlight as
    // false, and Draw on a printer is excluded by the last test.
    if (highlight && Document()->GetHighlightFillAreas() && GetFillWindow() != 0 && !dc->IsPrinting()) {
        Document()->FillHighlightRect(dc, &box, 0, 0, 0, 0, &clip);
    } else if (!m_box.fill.FillsNothing()) {
        const RectBlock block = SquareBlock(box);
        const FillBlock fill{Faded(m_box.fill.foreground, faded), FadedBackground(m_box.fill.background, faded),
                             m_box.fill.pattern};
        FillRoundRectArea(dc, box, block, fill, clip, Document() ? Document()->GetImageComponent() : nullptr, 0);
    }
    DrawBoxOutline(dc, box, faded);
}

void CVlxCheckBoxObjCo::DrawMark(plat::DeviceContext* dc, const plat::Rect& box)
{
    plat::Rect mark = box;
    // Keeps the mark clear of the outline on all four sides.
    mark.Deflate(kMarkInset, kMarkInset);
    const COLORREF colour = m_box.line.colour;
    if (m_box.markStyle == kCheckMarkCross) {
        plat::Pen pen(plat::PS_SOLID, kCrossPenWidth, colour);
        // Declared after the pen so that it is destroyed before it; swapping the two would let the
        // pen go while still selected.
        const CQorSelectObject selectPen(dc, &pen);
        dc->MoveTo(mark.left, mark.top);
        dc->LineTo(mark.right, mark.bottom);
        dc->MoveTo(mark.right, mark.top);
        dc->LineTo(mark.left, mark.bottom);
    } else if (m_box.markStyle == kCheckMarkTick) {
        const LONG w = mark.Width();
        const LONG h = mark.Height();
        // A closed tick shape and not a line: in a mark area of 100 by 100 the points are (0, 50),
        // (50, 100), (100, 0), (50, 80) and (25, 50), which makes both arms taper.
        const plat::Point tick[5] = {{mark.left, mark.top + h / 2},
                                     {mark.left + w / 2, mark.bottom},
                                     {mark.right, mark.top},
                                     {mark.left + w / 2, mark.bottom - h / 5},
                                     {mark.left + w / 4, mark.top + h / 2}};
        plat::Pen pen(plat::PS_SOLID, 0, colour);
        plat::Brush brush(colour);
        const CQorSelectObject selectPen(dc, &pen);
        const CQorSelectObject selectBrush(dc, &brush);
        dc->Polygon(tick, 5);
    }
}

HRESULT CVlxCheckBoxObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // The rectangle first; one outside the clip or in quick view gets no box.
    if (FAILED(CVlxRectObjCo::Draw(dc, clip, dx, dy))) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    const int16_t mode = WorkingMode();
    // Has to be a named variable, because the clipping lasts as long as the object does and must
    // cover all the drawing below.
    const CQorClipRect guard = ClipToShape(dc, dx, dy);

    const bool fillOut = Document() && Document()->GetFillOutMode() && mode == 1;
    // In fill-out mode on screen the form is lightened, while DrawMark always uses the full line
    // colour, so marks stand out against it.
    const bool faded = !dc->IsPrinting() && fillOut;
    plat::Rect box = BoxRect();
    box.Offset(dx, dy);
    // A form printed in fill-out mode gets only the marks on its preprinted boxes.
    if (!(dc->IsPrinting() && fillOut)) DrawBox(dc, box, clipArea, faded, true);
    // Marks appear in mode 1 only; in other modes the box is drawn empty whatever the field holds.
    if (mode == 1 && IsOn(GetColumnRecordIndex())) DrawMark(dc, box);
    return S_OK;
}

HRESULT CVlxCheckBoxObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // The rectangle first; one outside the clip gets no box.
    if (FAILED(CVlxRectObjCo::Print(dc, clip, dx, dy))) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    const CQorClipRect guard = ClipToShape(dc, dx, dy);
    plat::Rect box = BoxRect();
    box.Offset(dx, dy);
    // Prints the blank form: full colours, no highlight and no mark, whatever the field's value.
    DrawBox(dc, box, clipArea, false, false);
    return S_OK;
}

// ---- fill-in window -------------------------------------------------------------------------

void CVlxCheckBoxObjCo::PaintWindowBackground(plat::DeviceContext* dc)
{
    const plat::Rect client = m_window->GetClientRect();
    if (Document() && Document()->GetHighlightFillAreas()) {
        // White is used if the document does not supply a colour.
        COLORREF highlight = 0xFFFFFF;
        Document()->GetHighlightColor(&highlight);
        dc->FillSolidRect(client, highlight);
    } else if (m_box.fill.FillsNothing()) {
        // The window has to paint its whole area, so an unfilled box gets the system's window
        // colour.
        dc->FillSolidRect(client, plat::GetSysColor(plat::COLOR_WINDOW));
    } else {
        const RectBlock block = SquareBlock(client);
        FillRoundRectArea(dc, client, block, m_box.fill, client, Document() ? Document()->GetImageComponent() : nullptr,
                          0);
    }
}

HRESULT CVlxCheckBoxObjCo::OpenCheckWindow()
{
    if (!Document() || WorkingMode() == 0) return E_FAIL;
    plat::Window* view = nullptr;
    Document()->GetViewWindow(&view);
    // Ends any other editing first, so that its result is in before this window takes the focus.
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);

    plat::Rect box = BoxRect();
    // Taken before the row offset is added: the window draws from its own origin and needs only
    // the box's size, in document units.
    const plat::Rect windowBox{0, 0, box.Width(), box.Height()};
    const LONG tableId = GetParentTableId();
    int controlId = GetId();
    if (tableId != 0) {
        // The cell's box is placed for the table's layout; the offset moves the window to the
        // current row.
        box.Offset(0, GetRowOffset());
        controlId = tableId;
    }
    LONG corners[4] = {box.left, box.top, box.right, box.bottom};
    Document()->DocToClient(&corners[0], &corners[1]);
    Document()->DocToClient(&corners[2], &corners[3]);
    plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    // The conversion to pixels may swap edges, and a reversed rectangle would wrongly pass for
    // empty in the next test.
    pixels.Normalize();
    if (pixels.IsEmpty()) return S_OK;
    if (!view || !view->GetSafeHwnd()) return E_FAIL;

    // The window object is reused, so an earlier window must be closed before Create is called
    // again.
    if (m_window->GetSafeHwnd()) m_window->DestroyWindow();
    CheckBoxFillWindow::Callbacks callbacks;
    // The callbacks hold a plain pointer to this object, which owns the window and destroys it
    // first in its destructor.
    callbacks.paintBackground = [this](plat::DeviceContext* dc) { PaintWindowBackground(dc); };
    callbacks.drawOutline = [this](plat::DeviceContext* dc, const plat::Rect& r) { DrawBoxOutline(dc, r, false); };
    callbacks.drawMark = [this](plat::DeviceContext* dc, const plat::Rect& r) { DrawMark(dc, r); };
    callbacks.toggleValue = [this] { ToggleValue(); };
    callbacks.testValue = [this] { return IsOn(GetRecordIndex()); };
    callbacks.created = [this] { ShowPrompt(FALSE); };
    callbacks.destroyed = [this] { ShowPrompt(TRUE); };
    // Comes before Create, because the created callback and the first painting can already happen
    // during creation.
    m_window->Prepare(windowBox, Document(), std::move(callbacks));

    if (!m_window->Create("", plat::WS_CHILD | plat::WS_VISIBLE, pixels, view->GetSafeHwnd(), controlId)) return E_FAIL;
    plat::SetWindowPos(m_window->GetSafeHwnd(), plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    m_window->SetFocus();
    Document()->SetEditWindow(m_window->GetSafeHwnd());
    // In a table the focus field is the table's id with this box as its column, matching the
    // control id chosen above.
    if (tableId != 0) Document()->SetFocusField(tableId, GetId());
    else Document()->SetFocusField(controlId, 0);
    return S_OK;
}
