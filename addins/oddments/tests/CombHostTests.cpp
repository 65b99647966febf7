// A comb in Shapewell's external rectangle object on a form document: creation, its stored
// record, geometry and tracking, drawing, export and filling in through the real hosts.
#include "addins/oddments/comb/CCombKind.h"
#include "addins/oddments/comb/CombCell.h"
#include "addins/oddments/comb/CombLayout.h"
#include "addins/oddments/pages/CCombFillWnd.h"
#include "addins/oddments/tests/DateTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/LentView.h"
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/api/IAddInLibrary.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>
#include <map>
#include <utility>

namespace {

// Keep the whole struct for as long as comb is used: the two ComPtr members hold the references,
// while comb is a plain pointer that adds none and must not be released or deleted.
struct CombHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IComboTextAddIn* comb = nullptr; // owned by the host
};

// The static_cast is right only because the interface id handed to NewAddInHost is that of
// IComboTextAddIn. Change the id and the cast together, since the compiler would not notice a
// mismatch.
CombHost NewCombHost(IFileComponent* document, const plat::Rect& area)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalRectObjCo, IID_IComboTextAddIn, area);
    return {made.object, made.external, static_cast<IComboTextAddIn*>(made.addIn)};
}

// GetCombCells hands out heap cells that belong to the caller, so each is copied by value and
// deleted in the same pass. The vector is therefore a snapshot: editing it changes nothing in the
// comb until it goes through SetCells.
std::vector<CombCell> CellsOf(IComboTextAddIn* comb)
{
    VlxPtrList list;
    EXPECT_EQ(comb->GetCombCells(&list), S_OK);
    std::vector<CombCell> cells;
    for (void* cell : list) {
        cells.push_back(*static_cast<CombCell*>(cell));
        delete static_cast<CombCell*>(cell);
    }
    return cells;
}

// The text is read first and handed back with the new cells, so that only the cells change; the
// other style arguments are passed as null. The list points into this function's own copy of the
// vector, so its pointers are valid only until it returns. A failed ASSERT here leaves this helper
// alone; the calling test runs on.
void SetCells(IComboTextAddIn* comb, std::vector<CombCell> cells)
{
    std::string text;
    ASSERT_EQ(comb->GetCombStyle(nullptr, nullptr, nullptr, nullptr, &text, nullptr), S_OK);
    VlxPtrList list;
    for (CombCell& cell : cells) list.push_back(&cell);
    ASSERT_EQ(comb->SetCombStyle(nullptr, nullptr, nullptr, nullptr, &text, &list), S_OK);
}

std::vector<int> Widths(const std::vector<CombCell>& cells)
{
    std::vector<int> widths;
    for (const CombCell& cell : cells) widths.push_back(cell.Width());
    return widths;
}

// The flush has to come before Bytes, so that anything the archive still buffers has reached the
// stream when it is read.
std::vector<uint8_t> Store(IComboTextAddIn* comb)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(comb->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

// Copying with memcpy allows any offset, aligned or not, and reads in the machine's own byte
// order. Nothing checks the range: offset + 4 must not exceed the size, which is why the record's
// length is asserted before the first call.
int32_t StoredCombWord(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// An export data object that keeps what is put and answers it back; CombItemCount starts
// negative, as on a fresh data object.
class CombExportRecord : public plat::com::ObjectBase, public IExportObjData {
public:
    // The -1 is what makes the first FillExportData on a record the describing call. A value of 0
    // or more is taken as the index of the cell to export.
    CombExportRecord() { m_values[DISPID_EOD_COMBITEMCOUNT] = plat::Variant::I4(-1); }
    VLX_IUNKNOWN_METHODS

    void Set(DISPID id, int32_t value) { m_values[id] = plat::Variant::I4(value); }
    // An id that was never put reads as 0, so an expectation of 0 cannot tell a missing value from
    // a stored zero.
    int32_t Long(DISPID id) { return m_values.count(id) ? m_values[id].AsI4() : 0; }
    std::string String(DISPID id) { return m_values.count(id) ? m_values[id].AsStr() : std::string(); }
    void Clear() { m_values.clear(); }

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        // A put replaces any earlier value of the same id, and the last argument is the value
        // stored.
        if (flags & DISPATCH_PROPERTYPUT) {
            if (!params || params->args.empty()) return DISP_E_BADPARAMCOUNT;
            m_values[id] = params->args.back();
            return S_OK;
        }
        // Reading an unknown id succeeds with 0 instead of failing, so the comb can ask for
        // properties nobody has set yet.
        if (!result) return E_POINTER;
        *result = m_values.count(id) ? m_values[id] : plat::Variant::I4(0);
        return S_OK;
    }

protected:
    // All three ids get the same IExportObjData pointer, which keeps the object's COM identity:
    // asking for IUnknown by any route gives one address.
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportObjData)
            return static_cast<IExportObjData*>(this);
        return nullptr;
    }

private:
    // Values stay from one FillExportData call to the next. A test must set again whatever the
    // last call overwrote before it asks for another cell.
    std::map<DISPID, plat::Variant> m_values;
};

// Members are built in the order they are declared and destroyed in reverse, so the folder is in
// place before the document is made and outlives it. Do not swap them.
class CombInForm : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

} // namespace

TEST_F(CombInForm, CreationLaysOutCellsAndMakesTheHostAFillInField)
{
    CombHost host = NewCombHost(document.Get(), {100, 200, 1301, 700});
    ASSERT_NE(host.comb, nullptr);
    // The area is 1301 - 100 = 1201 units wide. Three cells take 400 each and the one unit left
    // over goes to the last, so the cells still end exactly at the host's right side.
    EXPECT_EQ(Widths(CellsOf(host.comb)), (std::vector<int>{400, 400, 401}));
    RectData data;
    host.object.As<IRectStyle>(IID_IRectStyle)->GetRectData(&data);
    // The host draws neither border nor background of its own; these belong to the cells.
    EXPECT_EQ(data.rect.sides, 0u);
    EXPECT_EQ(data.fill.background, kNoBackground);
    TextFormat format;
    plat::ComPtr<ITextObject> text;
    host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    ASSERT_TRUE(text);
    text->GetTextFormat(&format);
    EXPECT_EQ(format.hAlign, 0);
    EXPECT_EQ(format.vAlign, 0);
    EXPECT_EQ(host.comb->IsFillInField(), TRUE);
    // The cells follow a move of the host rectangle.
    plat::Rect moved{300, 250, 1501, 750};
    host.object.As<IRectStyle>(IID_IRectStyle)->SetRect(&moved);
    // The host's rectangle is changed first and the comb is then told the same distance: 300 - 100
    // = 200 across and 250 - 200 = 50 down. A different distance here would contradict the
    // rectangle already set.
    EXPECT_EQ(host.comb->MoveBy(200, 50), S_OK);
    const std::vector<CombCell> cells = CellsOf(host.comb);
    EXPECT_EQ(cells.front().cellBlock.left, 300);
    EXPECT_EQ(cells.back().cellBlock.right, 1501);
    EXPECT_EQ(cells[1].cellBlock.top, 250);
}

TEST_F(CombInForm, TheRecordRoundTripsThroughASecondComb)
{
    CombHost host = NewCombHost(document.Get(), {0, 0, 800, 500});
    std::vector<CombCell> cells = CellsOf(host.comb);
    // A prefilled cell puts something other than creation defaults into the record, so the
    // comparison of the bytes further down covers the prefill fields too.
    cells[1].prefill = 1;
    std::strcpy(cells[1].prefillText, "-");
    SetCells(host.comb, cells);
    const std::vector<uint8_t> bytes = Store(host.comb);
    // The cells start at 580, right after the count at 572 and the cell size at 576, and each
    // takes 136 bytes: 580 + 2 * 136 = 852 in all.
    ASSERT_EQ(bytes.size(), 580u + 2 * 136);
    // The first four words chain through the record, each leading to the next when its value and
    // its own 4 bytes are added: 0 + 4 + 16 = 20, 20 + 4 + 12 = 36, 36 + 4 + 56 = 96 and 96 + 4 +
    // 472 = 572, where the cell count stands. Growing one block moves everything behind it.
    EXPECT_EQ(StoredCombWord(bytes, 0), 16);
    EXPECT_EQ(StoredCombWord(bytes, 20), 12);
    EXPECT_EQ(StoredCombWord(bytes, 36), 56);
    EXPECT_EQ(StoredCombWord(bytes, 96), 472);
    EXPECT_EQ(StoredCombWord(bytes, 572), 2);
    EXPECT_EQ(StoredCombWord(bytes, 576), 136);

    // The second comb starts with a width of 3000, so the equal bytes and the 800 wide rectangle
    // below can only come from the load. Loading also resizes the host, not just the cells.
    CombHost copy = NewCombHost(document.Get(), {0, 0, 3000, 500});
    {
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        ASSERT_EQ(copy.comb->Serialize(&ar), S_OK);
    }
    EXPECT_EQ(Store(copy.comb), bytes);
    plat::Rect rect;
    copy.object.As<IRectStyle>(IID_IRectStyle)->GetRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{0, 0, 800, 500}));

    // A damaged count fails the load with its offset and keeps the cells.
    std::vector<uint8_t> damaged = bytes;
    // With 136 bytes a cell this count would need about 292 billion bytes, while only 272 follow
    // it. The load has to refuse it before replacing the cells it already has.
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(damaged.data() + 572, &huge, 4);
    plat::MemoryStream stream(damaged);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    EXPECT_THROW(copy.comb->Serialize(&ar), plat::ArchiveException);
    plat::ComPtr<IErrorSource> source;
    ASSERT_EQ(copy.comb->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
    // The message is allocated for the caller, who must give it back with TaskMemFree. It starts
    // as null and the offset as -1, values that no successful report leaves behind.
    char* message = nullptr;
    int64_t offset = -1;
    source->GetLastErrorInfo(&message, &offset);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(std::string(message).find("Comb record"), std::string::npos) << message;
    // The count ends at 576, so an error found while using it is reported there or later.
    EXPECT_GE(offset, 576);
    plat::TaskMemFree(message);
    EXPECT_EQ(CellsOf(copy.comb).size(), 2u);
}

TEST_F(CombInForm, CopiesComeFromCombsOnly)
{
    CombHost source = NewCombHost(document.Get(), {0, 0, 1200, 500});
    CombHost copy = NewCombHost(document.Get(), {0, 0, 400, 500});
    ASSERT_EQ(copy.comb->CopyFrom(source.comb), S_OK);
    EXPECT_EQ(CellsOf(copy.comb).size(), 3u);
    BarCodeHost barCode = NewBarCodeHost(document.Get(), {0, 0, 400, 500});
    // A refused copy must leave the target as it was: the three cells taken from the first source
    // are still there afterwards.
    EXPECT_EQ(copy.comb->CopyFrom(barCode.barCode), E_FAIL);
    EXPECT_EQ(CellsOf(copy.comb).size(), 3u);
}

TEST_F(CombInForm, HandlesAndTrackingFollowTheCells)
{
    // A host of zero width has no cells but still answers 7 handles. Each cell adds one, so the
    // two cells below give 9.
    CombHost empty = NewCombHost(document.Get(), {500, 0, 500, 400});
    EXPECT_EQ(CellsOf(empty.comb).size(), 0u);
    EXPECT_EQ(empty.comb->GetHandleCount(), 7);

    CombHost host = NewCombHost(document.Get(), {0, 0, 1000, 400});
    ASSERT_EQ(Widths(CellsOf(host.comb)), (std::vector<int>{500, 500}));
    EXPECT_EQ(host.comb->GetHandleCount(), 9);
    LONG id = 0, x = 0, y = 0, reserved = 0;
    // GetHandle takes an index from 0 and answers an id of 100 plus that index. Index 8 is the
    // separator at x 500 and index 7 the right side at x 1000, both at half the height of 400. The
    // calls that follow take the id, not the index.
    ASSERT_EQ(host.comb->GetHandle(8, &id, &x, &y, &reserved), S_OK);
    EXPECT_EQ(std::tuple(id, x, y, reserved), std::tuple(108, 500, 200, 1));
    ASSERT_EQ(host.comb->GetHandle(7, &id, &x, &y, &reserved), S_OK);
    EXPECT_EQ(std::tuple(id, x, y), std::tuple(107, 1000, 200));

    uint8_t flags = 0;
    LONG cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    ASSERT_EQ(host.comb->BeginTrack(107, &flags, &cx, &cy, &x1, &y1, &x2, &y2), S_OK);
    // The size is measured from the dragged side to the one that stays, so it is negative here: 0
    // - 1000 = -1000. Dragging on to 1500 makes it -1500. The second point is not used for this
    // handle and is cleared, which is why x2 and y2 start at 9.
    EXPECT_EQ(std::tuple(flags, cx, cy, x1, y1, x2, y2), std::tuple(uint8_t{5}, -1000, 400, 1000, 200, 0, 0));
    EXPECT_TRUE(host.comb->TrackTo(107, 1000, 200, 1500, 200, &flags, &cx, &cy));
    EXPECT_EQ(cx, -1500);
    LONG xOut = 7, yOut = 7;
    // This handle moves up and down only: y takes the 40, while x keeps the 7 it came with instead
    // of taking the 30.
    host.comb->AdjustTrackPoint(104, &xOut, &yOut, 30, 40);
    EXPECT_EQ(std::pair(xOut, yOut), (std::pair<LONG, LONG>(7, 40)));
    // Moving the right side shares the new width among the existing cells, 1500 / 2 = 750 each; no
    // cell is added.
    ASSERT_EQ(host.comb->SetHandlePoint(107, 1500, 200), S_OK);
    EXPECT_EQ(Widths(CellsOf(host.comb)), (std::vector<int>{750, 750}));
    // With this id only the y counts: the bottom goes to 500 and the x of 0 leaves the width at
    // 1500.
    ASSERT_EQ(host.comb->SetHandlePoint(-2000, 0, 500), S_OK);
    plat::Rect rect;
    host.comb->GetBoundingRect(&rect);
    EXPECT_EQ(rect, (plat::Rect{0, 0, 1500, 500}));
    EXPECT_EQ(CellsOf(host.comb).back().cellBlock.bottom, 500);
    // Nine handles have the ids 100 to 108, so 99 lies before the first and 110 behind the last.
    EXPECT_EQ(host.comb->SetHandlePoint(99, 0, 0), E_FAIL);
    EXPECT_EQ(host.comb->SetHandlePoint(110, 0, 0), E_FAIL);

    // Design mode repaints a thin comb 80 units around it.
    plat::Rect invalid;
    ASSERT_EQ(host.comb->GetInvalidateRect(&invalid), S_OK);
    EXPECT_EQ(invalid, (plat::Rect{-80, -80, 1580, 580}));
}

TEST_F(CombInForm, ShortTeethDrawOnlyTheLowerPartOfTheirSides)
{
    CombHost host = NewCombHost(document.Get(), {0, 0, 800, 400});
    std::vector<CombCell> cells = CellsOf(host.comb);
    cells[0].toothHeight = 3;
    // Lines of 10 units are wide enough for the sample points one unit inside the edges, such as x
    // 1 or y 399, to fall on them.
    cells[0].lineWidth = 10;
    cells[1].lineWidth = 10;
    cells[1].prefill = 1;
    std::strcpy(cells[1].prefillText, "X");
    SetCells(host.comb, cells);
    QImage canvas(900, 500, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&canvas);
        // Document point 0, 0 lands on pixel 50, 50, which keeps the outer edges clear of the
        // picture's border. The dark lambda adds the same 50, so change both together.
        dc->SetWindowOrg(-50, -50);
        ASSERT_EQ(host.comb->Draw(dc.get(), nullptr, 0, 0), S_OK);
    }
    KeepPicture(canvas, "comb_teeth.png");
    auto dark = [&](int x, int y) { return qGray(canvas.pixel(x + 50, y + 50)) < 128; };
    EXPECT_FALSE(dark(1, 100));  // upper half of the short tooth: no side
    EXPECT_TRUE(dark(1, 300));   // its lower half
    EXPECT_TRUE(dark(200, 399)); // its bottom line
    EXPECT_FALSE(dark(200, 1));  // no top line
    EXPECT_TRUE(dark(600, 1));   // the full box has its top line
    // The prefill text shows in design mode.
    int inked = 0;
    // This square lies well inside the second cell, which spans 400 to 800 across, so its border
    // lines cannot be counted and whatever is dark comes from the X.
    for (int y = 100; y < 300; ++y)
        for (int x = 500; x < 700; ++x) inked += dark(x, y) ? 1 : 0;
    EXPECT_GT(inked, 0);
}

TEST_F(CombInForm, ExportGoesCellByCellAndLeavesTheHostAsItWas)
{
    CombHost host = NewCombHost(document.Get(), {0, 0, 2000, 400});
    std::vector<CombCell> cells = CellsOf(host.comb);
    ASSERT_EQ(cells.size(), 5u);
    cells[0].toothHeight = 3;
    cells[2].prefill = 1;
    std::strcpy(cells[2].prefillText, "Q");
    SetCells(host.comb, cells);
    plat::ComPtr<ITextObject> text;
    host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    std::string before;
    // The text is kept here to be compared at the end: exporting the Q of a cell must not leave it
    // behind as the host's own text.
    text->GetText(&before);

    // The record lives on the stack and is not freed by its reference count, so a reference the
    // comb kept beyond this scope would dangle.
    CombExportRecord record;
    // The item count is still -1, so this call describes the comb as a whole and answers the
    // number of cells, 5, in the same property that later selects a cell.
    ASSERT_EQ(host.comb->FillExportData(&record, 0, 0, 0), S_OK);
    EXPECT_EQ(record.Long(DISPID_EOD_COMBITEMCOUNT), 5);
    EXPECT_EQ(record.Long(DISPID_EOD_RECTWIDTH), 2000);
    EXPECT_EQ(record.Long(DISPID_EOD_ADDINSOBJECTID), 6);

    // Cells count from 0, so with five of them 4 is the last valid index and 5 must fail.
    record.Set(DISPID_EOD_COMBITEMCOUNT, 5);
    EXPECT_EQ(host.comb->FillExportData(&record, 0, 0, 0), E_FAIL);

    record.Set(DISPID_EOD_COMBITEMCOUNT, 0);
    // Here 1 asks for the cell's rectangle and 2, further down, for its text. Each call puts 6
    // back into this property, so it has to be set again before every cell.
    record.Set(DISPID_EOD_ADDINSOBJECTID, 1);
    ASSERT_EQ(host.comb->FillExportData(&record, 0, 0, 0), S_OK);
    // The short tooth starts halfway down: 400 / 2 = 200.
    EXPECT_EQ(record.Long(DISPID_EOD_RECTTOP), 200);
    EXPECT_EQ(record.Long(DISPID_EOD_RECTHEIGHT), 400);
    EXPECT_EQ(record.Long(DISPID_EOD_RECTBORDERDRAW), 11);
    EXPECT_EQ(record.Long(DISPID_EOD_ADDINSOBJECTID), 6);

    record.Set(DISPID_EOD_COMBITEMCOUNT, 2);
    record.Set(DISPID_EOD_ADDINSOBJECTID, 2);
    ASSERT_EQ(host.comb->FillExportData(&record, 0, 0, 0), S_OK);
    EXPECT_NE(record.String(DISPID_EOD_TEXTRTFSTRING).find("Q"), std::string::npos);
    // Cell 2 begins after two cells of 400 units, at 800.
    EXPECT_EQ(record.Long(DISPID_EOD_RECTLEFT), 800);
    std::string after;
    text->GetText(&after);
    EXPECT_EQ(after, before);
}

TEST_F(CombInForm, EachExportReadsTheHostsTextFormatAnew)
{
    CombHost host = NewCombHost(document.Get(), {0, 0, 1200, 400});
    plat::ComPtr<ITextObject> text;
    host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    TextFormat format;
    ASSERT_EQ(text->GetTextFormat(&format), S_OK);
    // The margins are compared with the value found here, so the test does not depend on what a
    // new host's default margin is.
    const int32_t before = format.marginLeft;
    // The record comes in by reference so that a describing call made on it beforehand and the
    // cell call here share one data object. Setting the item count replaces the -1 or the count of
    // cells with the index wanted.
    const auto textOfCell = [&host](CombExportRecord& record, int32_t cell) {
        record.Set(DISPID_EOD_COMBITEMCOUNT, cell);
        record.Set(DISPID_EOD_ADDINSOBJECTID, 2);
        EXPECT_EQ(host.comb->FillExportData(&record, 0, 0, 0), S_OK);
        return record.Long(DISPID_EOD_TEXTMARGINLEFT);
    };

    CombExportRecord first;
    ASSERT_EQ(host.comb->FillExportData(&first, 0, 0, 0), S_OK);
    EXPECT_EQ(textOfCell(first, 0), before);

    // The margin changes between two exports of the same comb. A format remembered from the first
    // export would still give the old margin for the second record.
    format.marginLeft = before + 55;
    ASSERT_EQ(text->SetTextFormat(&format), S_OK);
    CombExportRecord second;
    ASSERT_EQ(host.comb->FillExportData(&second, 0, 0, 0), S_OK);
    EXPECT_EQ(textOfCell(second, 1), before + 55);

    // A cell asked for on another data object without the describing call reads the host too.
    format.marginLeft = before + 99;
    ASSERT_EQ(text->SetTextFormat(&format), S_OK);
    // This record never had a describing call: textOfCell replaces its -1 with 2 at once. The comb
    // must then read the format and work out the cell's place, 2 * 400 = 800, in that same call.
    CombExportRecord third;
    EXPECT_EQ(textOfCell(third, 2), before + 99);
    EXPECT_EQ(third.Long(DISPID_EOD_RECTLEFT), 800);
}

TEST_F(CombInForm, TheFillInWindowTakesTheValueCellByCell)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 1400, 600}, nullptr));
    document->SetViewWindow(&view);
    CombHost host = NewCombHost(document.Get(), {0, 0, 1200, 400});
    std::vector<CombCell> cells = CellsOf(host.comb);
    // Two characters a cell, with the middle cell prefilled, leaves four places to type in: A and
    // B go to cell 0, C and D to cell 2, and E finds no room. The editor's text holds only what
    // was typed, without the slash.
    for (CombCell& cell : cells) cell.length = 2;
    cells[1].prefill = 1;
    std::strcpy(cells[1].prefillText, "/");
    SetCells(host.comb, cells);

    EXPECT_EQ(host.comb->OnFillInLButtonDown(5, 5, 300), TRUE); // design mode
    document->SetWorkingMode(1);
    // FALSE is the answer when the window was opened, TRUE when it was not. The last argument
    // becomes the child window's id, by which GetDlgItem finds it in the view.
    ASSERT_EQ(host.comb->OnFillInLButtonDown(5, 5, 300), FALSE);
    plat::HWND window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
    ASSERT_NE(window, nullptr);
    for (char32_t key : {U'A', U'B', U'C', U'D', U'E'}) plat::SendMessage(window, plat::WM_CHAR, key, 0);
    auto* fill = static_cast<CCombFillWnd*>(plat::Window::FromHandle(window));
    ASSERT_NE(fill->Editor(), nullptr);
    EXPECT_EQ(fill->Editor()->Text(), "ABCD");
    // Return is no key of the comb's; Backspace takes the last character back.
    plat::SendMessage(window, plat::WM_CHAR, 13, 0);
    plat::SendMessage(window, plat::WM_CHAR, 8, 0);
    EXPECT_EQ(fill->Editor()->Text(), "ABC");
    // Shift+Left selects C in cell 2, and a typed x takes its place.
    plat::GetKeyState(plat::VK_SHIFT); // the key state is watched from here on
    QWidget* widget = fill->GetWidget();
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(widget, &shiftDown);
    QKeyEvent shiftLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    QApplication::sendEvent(widget, &shiftLeft);
    // Shift is let go before the x is typed, so that later keys are not taken as pressed together
    // with it.
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(widget, &shiftUp);
    // The positions count within the current cell: C is the third character of the value but the
    // first of its cell, hence 0 to 1.
    EXPECT_EQ(std::pair(fill->Editor()->SelectionStart(), fill->Editor()->SelectionEnd()), std::pair(0, 1));
    plat::SendMessage(window, plat::WM_CHAR, U'x', 0);
    EXPECT_EQ(fill->Editor()->Text(), "ABx");
    // The field must exist before the window closes, because closing is what writes the value. It
    // may be attached while the window is already open, as here.
    GiveDateColumn(document.Get(), host.object.Get()); // a text column with one record
    auto storedValue = [&] { return DateFieldText(document.Get(), host.object.Get()); };
    plat::DestroyWindow(window);
    EXPECT_EQ(storedValue(), "ABx") << "closing stores the typed value";

    // Opened and closed without a key, the window leaves whatever the field holds by then.
    ASSERT_EQ(host.comb->OnFillInLButtonDown(5, 5, 300), FALSE);
    window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
    ASSERT_NE(window, nullptr);
    // The field changes behind the open window's back. A window that wrote its text on every
    // closing would put ABx over this XY.
    ASSERT_TRUE(host.object->SetFieldValue("XY"));
    plat::DestroyWindow(window);
    EXPECT_EQ(storedValue(), "XY");
    // The document holds a plain pointer to the local view, so it has to be cleared before the
    // view goes away.
    document->SetViewWindow(nullptr);
    view.DestroyWindow();
}

TEST_F(CombInForm, TheCreationTrackerHandsOverItsTwoPoints)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 800, 600}, nullptr));
    document->SetViewWindow(&view);
    document->SetZoom(0, 1.0);
    // One object answers both interfaces: the creation calls go through library, and the band is
    // drawn further down on the same object seen as CCombKind.
    auto object = NewAddIn<IComboTextAddIn>(IID_IComboTextAddIn);
    auto library = object.As<IAddInLibrary>(IID_IAddInLibrary);
    LONG mode = 0;
    ASSERT_EQ(library->BeginCreate(IID_IComboTextAddIn, document.Get(), &mode), S_OK);
    CreationFeedback feedback;
    EXPECT_EQ(library->CreateButtonDown(0, 0, &feedback), 0);
    EXPECT_EQ(feedback.flags & 0xFFFF, 15u);
    EXPECT_EQ(std::pair(feedback.cx, feedback.cy), (std::pair<int32_t, int32_t>(0, 0)));
    // The calls take window pixels and the feedback answers document units, so the start is read
    // from the feedback and not assumed to be 0, 0.
    const int32_t startX = feedback.x, startY = feedback.y;
    ASSERT_EQ(library->CreateMouseMove(100, 40, &feedback), S_OK);
    EXPECT_EQ(feedback.flags & 0xFFFF, 15u);
    // As in handle tracking, the size runs from the moving point back to the fixed one, so
    // dragging to the right makes cx negative.
    EXPECT_EQ(feedback.cx, startX - feedback.x);
    EXPECT_EQ(feedback.cy, startY - feedback.y);
    EXPECT_NE(feedback.cx, 0);
    // The band shows the rectangle and its separators; drawn twice it is gone.
    QImage band(1100, 300, QImage::Format_RGB32);
    band.fill(Qt::white);
    const QImage blank = band;
    {
        auto dc = plat::DeviceContext::ForImage(&band);
        auto* comb = static_cast<CCombKind*>(object.Get());
        comb->DrawCombRubberBand(dc.get());
        // QImage copies share their pixels until one is written to, so once and blank keep their
        // state while drawing on band goes on.
        const QImage once = band;
        comb->DrawCombRubberBand(dc.get());
        EXPECT_NE(once, blank);
        // Halfway across falls on a separator for this drag. Another distance or zoom could give
        // an odd number of cells and put the middle of a cell there.
        EXPECT_NE(once.pixel(feedback.x / 2, feedback.y / 2), qRgb(255, 255, 255)); // a separator
    }
    EXPECT_EQ(band, blank);
    // The block belongs to the caller and holds four 32-bit values, 16 bytes: the start point and
    // then the end point, in the order they were given, not sorted into left, top, right, bottom.
    plat::HGLOBAL points = library->CreateFinish();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(plat::GlobalSize(points), 16u);
    const auto* corners = static_cast<const int32_t*>(plat::GlobalLock(points));
    EXPECT_EQ(std::vector<int32_t>(corners, corners + 4),
              (std::vector<int32_t>{startX, startY, feedback.x, feedback.y}));
    plat::GlobalUnlock(points);
    plat::GlobalFree(points);
    library->EndCreate();

    // Click, move, click: the second click completes the creation.
    mode = 1;
    library->BeginCreate(IID_IComboTextAddIn, document.Get(), &mode);
    EXPECT_EQ(library->CreateButtonDown(0, 0, &feedback), 0);
    // CreateButtonDown answers 0 while the creation goes on and 1 when it is complete. In this
    // mode the second click does that, and CreateFinish still has to be called and its block
    // freed.
    EXPECT_EQ(library->CreateButtonDown(50, 50, &feedback), 1);
    EXPECT_EQ(feedback.flags & 0xFFFF, 0u);
    plat::GlobalFree(library->CreateFinish());
    library->EndCreate();
    document->SetViewWindow(nullptr);
    view.DestroyWindow();
}

TEST_F(CombInForm, TheRubberBandFollowsTheMouseOverTheViewAndLeavesNothingBehind)
{
    LentView view(document.Get());
    // This is a reference to the view's picture, which changes as the band is drawn; states to be
    // compared later need a copy, as shown is.
    QImage& picture = view.picture;
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    for (LONG mode : {0, 1}) {
        // BeginCreate takes the mode by address, so it gets a copy and the loop's own value stays
        // usable in the messages.
        LONG chosen = mode;
        ASSERT_EQ(library->BeginCreate(IID_IComboTextAddIn, document.Get(), &chosen), S_OK);
        CreationFeedback feedback;
        library->CreateButtonDown(20, 30, &feedback);
        const plat::Point start{feedback.x, feedback.y};
        ASSERT_EQ(library->CreateMouseMove(300, 200, &feedback), S_OK);
        const QImage shown = picture;
        // Across the middle of the band: its two sides and every separator creation would make.
        const plat::Rect band = plat::Rect{start.x, start.y, feedback.x, feedback.y}.Normalized();
        const size_t separators = CombCreationSeparators(band).size();
        ASSERT_GT(separators, 1u);
        // Row 115 is midway between the rows 30 and 200 of the two points, clear of the top and
        // bottom lines, so each dark run is one upright line. The number comes from the same
        // function creation uses, plus 2 for the sides.
        EXPECT_EQ(view.DarkRunsInRow(115), static_cast<int>(separators) + 2) << "mode " << mode;
        EXPECT_EQ(view.DarkRunsInRow(250), 0) << "nothing below the band";
        library->CreateMouseMove(300, 200, &feedback); // same point: nothing redrawn
        EXPECT_EQ(picture, shown);
        library->CreateMouseMove(100, 100, &feedback);
        EXPECT_NE(picture, shown);
        // The band now ends at row 100. Row 150 lay inside the old one, so any dark run there
        // would be a line that was not erased.
        EXPECT_EQ(view.DarkRunsInRow(150), 0) << "the old band is gone";
        if (mode == 1) {
            EXPECT_EQ(library->CreateButtonDown(100, 100, &feedback), 1);
        }
        plat::HGLOBAL block = library->CreateFinish();
        EXPECT_EQ(picture, view.blank) << "mode " << mode;
        plat::GlobalFree(block);
        library->EndCreate();
    }

    // A view that lends no context: the creation goes on without a band.
    view.ExpectCreationWithoutContext(library.Get(), IID_IComboTextAddIn);
}

TEST_F(CombInForm, EveryCellCastsItsOwnShadow)
{
    // Two cells of 400 units are drawn without a shifted origin, so document units are pixels here
    // and the sample points can be read off directly.
    CombHost host = NewCombHost(document.Get(), {0, 0, 800, 400});
    std::vector<CombCell> cells = CellsOf(host.comb);
    cells[1].fillColor = kNoBackground; // its shadow is its border only
    SetCells(host.comb, cells);
    QImage canvas(1000, 600, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    EXPECT_EQ(host.comb->DrawShadow(dc.get(), nullptr, 0, 0), E_FAIL); // no shadow position
    host.object->SetShadowStyle(2);
    host.object->SetShadowOffset(8);
    ASSERT_EQ(host.comb->DrawShadow(dc.get(), nullptr, 0, 0), S_OK);
    auto dark = [&](int x, int y) { return qGray(canvas.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(300, 300));  // under the first cell: filled
    EXPECT_FALSE(dark(600, 250)); // the second: border only
    // With an offset of 8 the shadow starts at 8, 8, so 5, 5 lies inside the first cell but
    // outside its shadow.
    EXPECT_FALSE(dark(5, 5));     // the shadow lies down and to the right
}

namespace {

// The fill-in window of host's comb, opened in fill-in mode over view with focus given.
CCombFillWnd* OpenCombFillWindow(IFileComponent* document, CombHost& host, plat::Window& view)
{
    // The document's view window must already be set to view, since the new window is looked up
    // among that view's children. Every failure gives null, and callers must check before they use
    // the result.
    document->SetWorkingMode(1);
    if (host.comb->OnFillInLButtonDown(5, 5, 300) != FALSE) return nullptr;
    plat::HWND window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
    if (!window) return nullptr;
    plat::SendMessage(window, plat::WM_SETFOCUS, 0, 0);
    return static_cast<CCombFillWnd*>(plat::Window::FromHandle(window));
}

// The comb's cell index in the window's client pixels.
plat::Rect CellPixels(IFileComponent* document, IComboTextAddIn* comb, int index)
{
    // The block is copied because the vector from CellsOf is gone at the end of this statement; a
    // reference would dangle.
    const RectBlock block = CellsOf(comb)[static_cast<size_t>(index)].cellBlock;
    LONG x1 = block.left, y1 = block.top, x2 = block.right, y2 = block.bottom;
    // The fill-in window starts at the left of the first cell, so that point is the origin for
    // every cell. Corners and origin are each converted to pixels before subtracting, which keeps
    // the rounding the same as in the view.
    LONG ox = CellsOf(comb)[0].cellBlock.left, oy = block.top;
    document->DocToClient(&x1, &y1);
    document->DocToClient(&x2, &y2);
    document->DocToClient(&ox, &oy);
    return {x1 - ox, y1 - oy, x2 - ox, y2 - oy};
}

// The columns of picture inside cell where the caret stands: a black line over most of the
// cell's height, which no glyph of a one-line text reaches.
std::vector<int> CaretColumns(const QImage& picture, const plat::Rect& cell)
{
    std::vector<int> columns;
    for (int x = std::max(cell.left, 0); x < std::min(cell.right, picture.width()); ++x) {
        int run = 0;
        int longest = 0;
        for (int y = std::max(cell.top, 0); y < std::min(cell.bottom, picture.height()); ++y) {
            // Only pure black counts, with the alpha byte masked off, and any other pixel ends the
            // run. In a cell 80 pixels high a column needs 60 black pixels in a row to pass.
            run = (picture.pixel(x, y) & 0xFFFFFF) == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= cell.Height() * 3 / 4) columns.push_back(x);
    }
    return columns;
}

} // namespace

TEST_F(CombInForm, TheFillInCaretStandsWhereTheAlignedTextAndTheUserPutIt)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 1400, 600}, nullptr));
    document->SetViewWindow(&view);
    ASSERT_EQ(document->SetZoom(0, 1.0), S_OK);
    CombHost host = NewCombHost(document.Get(), {0, 0, 6000, 1500}); // three cells, text centred
    std::vector<CombCell> cells = CellsOf(host.comb);
    for (CombCell& cell : cells) {
        cell.length = 3;
        cell.cellBlock.sides = 0; // no border lines to mistake for the caret
    }
    SetCells(host.comb, cells);
    CCombFillWnd* fill = OpenCombFillWindow(document.Get(), host, view);
    ASSERT_NE(fill, nullptr);
    const plat::Rect cell0 = CellPixels(document.Get(), host.comb, 0);
    const int centre = (cell0.left + cell0.right) / 2;
    // Each call takes a new picture, so the result follows the last key or click. It is -1 unless
    // exactly one column qualifies.
    auto caretX = [&] {
        const std::vector<int> columns = CaretColumns(fill->GetWidget()->grab().toImage(), cell0);
        return columns.size() == 1 ? columns[0] : -1;
    };
    // Before anything is typed the caret stands in the middle of the empty centred cell;
    // after "C" it stands after the centred C, right of the middle.
    EXPECT_NEAR(caretX(), centre, 3);
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_CHAR, U'C', 0);
    const int afterC = caretX();
    EXPECT_GT(afterC, centre + 1);
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_CHAR, U'D', 0);

    // Home and Up go to the cell's start, End and Down to its last character's end.
    struct KeyCase {
        plat::WPARAM key;
        int caret;
    };
    // The caret stands at 2 after C and D, and the expected positions alternate 0, 2, 0, 2, so
    // each key has to move it; one that did nothing would fail.
    for (const KeyCase& c :
         {KeyCase{plat::VK_HOME, 0}, KeyCase{plat::VK_END, 2}, KeyCase{plat::VK_UP, 0}, KeyCase{plat::VK_DOWN, 2}}) {
        plat::SendMessage(fill->GetSafeHwnd(), plat::WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(fill->Editor()->CaretPos(), c.caret) << "key " << c.key;
    }
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_KEYDOWN, plat::VK_HOME, 0);
    EXPECT_LT(caretX(), afterC - 1) << "Home puts the caret before the C";
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_CHAR, U'B', 0);
    EXPECT_EQ(fill->Editor()->Text(), "BCD") << "typing goes where the caret shows";

    // A click in another cell the value reaches takes the caret to that cell's start; a
    // click in the cell being typed puts it at the boundary nearest the click.
    auto click = [&](int x) {
        plat::SendMessage(fill->GetSafeHwnd(), plat::WM_LBUTTONDOWN, 0,
                          plat::MAKELPARAM(x, cell0.top + cell0.Height() / 2));
    };
    const plat::Rect cell1 = CellPixels(document.Get(), host.comb, 1);
    // BCD fills the three places of cell 0, so the value reaches the start of cell 1 although
    // nothing stands in it yet. The caret goes to 0 there, wherever in the cell the click falls.
    click(cell1.left + cell1.Width() / 4);
    EXPECT_EQ(std::pair(fill->Editor()->CurrentCell(), fill->Editor()->CaretPos()), std::pair(1, 0));
    // Where the caret shows at each position of BCD, then clicks there.
    click(centre);
    EXPECT_EQ(std::pair(fill->Editor()->CurrentCell(), fill->Editor()->CaretPos()), std::pair(0, 0));
    std::vector<int> xs;
    // The four keys visit positions 0, 1, 2 and 3 in turn, so xs[pos] is the pixel column where
    // the caret shows at pos.
    for (plat::WPARAM key : {plat::VK_HOME, plat::VK_RIGHT, plat::VK_RIGHT, plat::VK_END}) {
        plat::SendMessage(fill->GetSafeHwnd(), plat::WM_KEYDOWN, key, 0);
        xs.push_back(caretX());
    }
    ASSERT_LT(xs[0], xs[1]);
    for (int pos : {3, 1, 2, 0}) {
        click(xs[static_cast<size_t>(pos)]);
        EXPECT_EQ(fill->Editor()->CaretPos(), pos) << "click at x " << xs[static_cast<size_t>(pos)];
    }
    // The fill-in window is closed while its view is still attached and alive; then the document
    // lets go of the view, and the view goes last.
    plat::DestroyWindow(fill->GetSafeHwnd());
    document->SetViewWindow(nullptr);
    view.DestroyWindow();
}

TEST_F(CombInForm, TheFillInWindowPaintsTheCellsItselfWhenThePainterCannot)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 1400, 600}, nullptr));
    document->SetViewWindow(&view);
    ASSERT_EQ(document->SetZoom(0, 1.0), S_OK);
    CombHost host = NewCombHost(document.Get(), {0, 0, 6000, 1500});
    std::vector<CombCell> cells = CellsOf(host.comb);
    for (CombCell& cell : cells) {
        cell.length = 2;
        cell.fillColor = 0x00FFFF; // yellow
    }
    cells[1].prefill = 1;
    std::strcpy(cells[1].prefillText, "/");
    SetCells(host.comb, cells);
    CCombFillWnd* fill = OpenCombFillWindow(document.Get(), host, view);
    ASSERT_NE(fill, nullptr);
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_CHAR, U'W', 0);
    // This first picture, taken while the comb's painter still works, is the standard the window's
    // own painting is measured against.
    const QImage buffered = fill->GetWidget()->grab().toImage();
    document->SetViewWindow(nullptr); // the comb's painter needs the view: it fails from here
    const QImage own = fill->GetWidget()->grab().toImage();
    ASSERT_EQ(own.size(), buffered.size());
    // Fills, borders and texts: nearly every pixel as the comb's own painter gives it (the
    // text's font is sized in pixels rather than page units, so glyph edges may differ).
    int differing = 0;
    int dark = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            differing += own.pixel(x, y) != buffered.pixel(x, y);
            dark += qGray(own.pixel(x, y)) < 96;
        }
    }
    // Two pixels in a hundred may differ. The dark count next to it rules out two pictures that
    // agree only because both lack borders and texts.
    EXPECT_LT(differing, own.width() * own.height() / 50);
    EXPECT_GT(dark, 0) << "borders and texts";
    const plat::Rect prefilled = CellPixels(document.Get(), host.comb, 1);
    // The cell's colour holds red in its lowest byte, while a QImage pixel holds blue there, so
    // 0x00FFFF reads back as 0xFFFF00. Three pixels in from the corner is past the border line.
    EXPECT_EQ(own.pixel(prefilled.left + 3, prefilled.top + 3) & 0xFFFFFF, 0xFFFF00u) << "the cell's yellow fill";
    plat::DestroyWindow(fill->GetSafeHwnd());
    view.DestroyWindow();
}
