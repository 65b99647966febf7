/*
 * Tests the check box object against an in-memory document: switching and grouping, boxes in table
 * cells, geometry, storage, drawing and the fill-in window. A toggle reads and writes texts
 * through the document, keyed by object identifier and record, and finds the other boxes of its
 * group through the document's single layer. Tests therefore set up boxes with Add or AddTable,
 * which put them on that layer, and then preset or check values through Text. Drawing and the
 * fill-in window also depend on the document's working mode, where 1 is fill-in.
 */
#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/CVlxCheckBoxObjCo.h"
#include "objects/CheckBoxFillWindow.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TableTestDocument.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// A document that keeps field texts per object and record, lays its objects on one layer
// of the current page, creates tables and their cell objects and paints fills with the
// utility component.
class CheckBoxDocument : public TableTestDocument {
public:
    CheckBoxDocument() { layers.push_back(&layer); }
    // The layer's list holds raw pointers to proxies that the fixture owns and has destroyed by
    // now; emptying it leaves no stale pointers for the layer's own destruction.
    ~CheckBoxDocument() override { layer.GetObjectList()->clear(); }

    // Hands the caller a copy from the task allocator. A pair without a text reads as an empty
    // string, because operator[] creates the entry.
    HRESULT GetFieldText(IUnknown* object, LONG record, char** text) override
    {
        if (!text) return E_FAIL;
        const std::string value = texts[{IdOf(object), record}];
        *text = static_cast<char*>(plat::TaskMemAlloc(value.size() + 1));
        // The extra byte copies the terminating zero.
        std::memcpy(*text, value.c_str(), value.size() + 1);
        return S_OK;
    }
    HRESULT SetFieldText(IUnknown* object, LONG record, const char* text) override
    {
        // Null is stored as an empty text.
        texts[{IdOf(object), record}] = text ? text : "";
        return S_OK;
    }
    HRESULT GetLayerList(VlxLayerList** out, LONG) override
    {
        // The same list is returned whatever page is asked for, since the document has just one
        // layer.
        if (!out) return E_FAIL;
        *out = &layers;
        return S_OK;
    }
    // Texts are keyed by this identifier, so boxes in one test need distinct ones. An object that
    // does not answer IObjComponent gets -1; the pointer itself must not be null.
    static LONG IdOf(IUnknown* object)
    {
        plat::ComPtr<IObjComponent> core;
        object->QueryInterface(IID_IObjComponent, core.PutVoid());
        return core ? core->GetId() : -1;
    }

    std::map<std::pair<LONG, LONG>, std::string> texts;
    CVlxLayerBase layer;
    VlxLayerList layers;
};

class CheckBox : public ::testing::Test {
protected:
    void SetUp() override { document = plat::ComPtr<CheckBoxDocument>::Attach(new CheckBoxDocument()); }

    // A check box with the identifier and group on the document's layer.
    plat::ComPtr<CVlxCheckBoxObjCo> Add(LONG id, const char* group, int32_t offValue = 0)
    {
        // Builds a box and makes it reachable: the identifier selects its texts, the document
        // stores them, and the proxy on the layer lets other boxes of the group find it.
        auto box = NewObject<CVlxCheckBoxObjCo>();
        box->SetKind(kKindCheckBox);
        box->SetId(id);
        box->SetDocument(static_cast<IFileComponent*>(document.Get()));
        CheckBoxBlock block;
        // A shorter name is padded with zeros by strncpy. The last byte is not written, so a name
        // that fills the field relies on the block starting out zeroed there.
        std::strncpy(block.groupName, group, sizeof(block.groupName) - 1);
        block.offValue = offValue;
        box->SetCheckBoxData(&block);
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(static_cast<IObjComponent*>(box.Get()));
        document->layer.GetObjectList()->push_back(proxy);
        // The fixture owns the proxy while the layer's list keeps a plain pointer to it.
        proxies.emplace_back(proxy);
        return box;
    }

    // Returns a reference into the map, creating an empty text if needed, so tests can both preset
    // and check a value. Map references stay valid when other entries are added.
    std::string& Text(LONG id, LONG record = 0) { return document->texts[{id, record}]; }

    // A table on the document's layer whose data row is split into columns, each showing
    // a check box of the given group in place of its edit field.
    plat::ComPtr<ITableObject> AddTable(LONG id, const std::vector<std::pair<LONG, const char*>>& boxes)
    {
        plat::ComPtr<ITableObject> table = NewTable(document.Get(), id);
        table->SplitCell(table->GetFieldRoot(), static_cast<LONG>(boxes.size()), TRUE, TRUE);
        // The walk starts at the root of the split row, and each step moves on to the next
        // column's cell, so boxes are assigned from first to last.
        CVlxTableCell* cell = table->GetFieldRoot();
        for (const auto& [boxId, group] : boxes) {
            cell = table->GetNextLabelCell(cell, TRUE);
            CVlxObjectBase* object = nullptr;
            EXPECT_EQ(document->CreateObject(&object, kKindCheckBox), S_OK);
            object->Core()->SetId(boxId);
            // Ties the box to its table, as it sits in a cell and not directly on the layer.
            object->Core()->SetParentTableId(id);
            plat::ComPtr<ICheckBoxObject> box;
            object->Core()->QueryInterface(IID_ICheckBoxObject, box.PutVoid());
            CheckBoxBlock block;
            std::strncpy(block.groupName, group, sizeof(block.groupName) - 1);
            // Differs from the 0 that Add uses by default, so a test can tell from the text
            // whether a cell box or a loose box was switched off.
            block.offValue = 3;
            box->SetCheckBoxData(&block);
            // The box goes into the table's object list, where it can be found by identifier, and
            // into the cell that shows it; both are needed.
            table->GetCellObjectList()->push_back(object);
            table->SetCellObject(cell, object);
        }
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(table.Get());
        document->layer.GetObjectList()->push_back(proxy);
        proxies.emplace_back(proxy);
        return table;
    }

    plat::ComPtr<CheckBoxDocument> document;
    // Declared after the document so that it is destroyed first, which the document's destructor
    // allows for.
    std::vector<std::unique_ptr<CVlxObjectBase>> proxies;
};

TEST_F(CheckBox, ToggleWritesOnThenOffAndTrimmedTextCountsAsOn)
{
    auto box = Add(1, "");
    ASSERT_EQ(box->ToggleValue(), S_OK);
    EXPECT_EQ(Text(1), "1");
    ASSERT_EQ(box->ToggleValue(), S_OK);
    EXPECT_EQ(Text(1), "0");

    // White space at both ends is ignored, then the whole remaining text must match: " 1 " is on,
    // while "10" is off although it begins with 1.
    const std::pair<const char*, bool> cases[] = {
        {" 1 ", true}, {"\t1\n", true}, {"", false}, {"10", false}, {"0", false}};
    for (const auto& [text, on] : cases) {
        Text(1) = text;
        EXPECT_EQ(box->IsOn(0), on) << '"' << text << '"';
    }
}

TEST_F(CheckBox, GroupsIgnoreCaseAndLeaveUngroupedBoxesAlone)
{
    auto first = Add(1, "A");
    // The off-value 5 differs from the first box's 0, which shows that a box switched off by its
    // group gets its own off-value and not that of the box clicked.
    auto second = Add(2, "a", 5);
    auto loner = Add(3, "");
    auto other = Add(4, "B");
    // The other three start switched on, so any unwanted write would show.
    Text(2) = "1";
    Text(3) = "1";
    Text(4) = "1";

    ASSERT_EQ(first->ToggleValue(), S_OK);
    EXPECT_EQ(Text(1), "1");
    EXPECT_EQ(Text(2), "5"); // its own off-value
    EXPECT_EQ(Text(3), "1");
    EXPECT_EQ(Text(4), "1");

    // Switching off touches nobody else.
    Text(2) = "1";
    ASSERT_EQ(first->ToggleValue(), S_OK);
    EXPECT_EQ(Text(1), "0");
    EXPECT_EQ(Text(2), "1");
}

// A check box in a table cell is one column field for every row: switching a group on
// writes the off-value of the cell boxes of that group at the record switched, which for
// a cell box is its row.
TEST_F(CheckBox, GroupsReachCheckBoxesInTableCellsAtTheSameRecord)
{
    auto loose = Add(1, "A");
    plat::ComPtr<ITableObject> table = AddTable(500, {{7, "a"}, {8, "B"}, {9, "A"}});
    // Rows 0 and 2 both start on, so a write that reached the wrong row would be seen.
    for (LONG id : {7, 8, 9})
        for (LONG record : {0, 2}) Text(id, record) = "1";

    // The loose box works at record 0, so boxes 7 and 9 get their off-value 3 in row 0. Box 8 is
    // in group B, and row 2 is left alone.
    ASSERT_EQ(loose->ToggleValue(), S_OK);
    EXPECT_EQ(Text(1), "1");
    EXPECT_EQ(Text(7), "3");
    EXPECT_EQ(Text(9), "3");
    EXPECT_EQ(Text(8), "1") << "another group";
    EXPECT_EQ(Text(7, 2), "1") << "another row";

    // The third column's box switched on in row 2 switches its group off in row 2 only.
    Text(1, 2) = "1";
    IObjComponent* rowBox = table->GetCellObjectById(9)->Core();
    // One cell object serves every row; the row set here becomes the record that the toggle reads
    // and writes.
    rowBox->SetCellRow(2);
    plat::ComPtr<ICheckBoxObject> toggle;
    rowBox->QueryInterface(IID_ICheckBoxObject, toggle.PutVoid());
    // Row 2 still held "1" from the loop above, and a toggle from there would switch the box off
    // instead of on.
    Text(9, 2) = "0";
    ASSERT_EQ(toggle->ToggleValue(), S_OK);
    EXPECT_EQ(Text(9, 2), "1");
    EXPECT_EQ(Text(7, 2), "3");
    // The loose box gets its own off-value 0, not the 3 of the cell boxes.
    EXPECT_EQ(Text(1, 2), "0");
    EXPECT_EQ(Text(8, 2), "1");
    EXPECT_EQ(Text(7, 0), "3") << "row 0 as the first switch left it";
}

TEST_F(CheckBox, NewBoxIsAFillableFieldWithoutBorder)
{
    auto box = Add(1, "");
    EXPECT_EQ(box->GetFillWindow(), 1);
    EXPECT_TRUE(box->IsDataField());
    EXPECT_EQ(box->Data().rect.sides, 0u);
    // Add stored a block in which just the group and off-value were set, so the sizes read back
    // are the defaults of CheckBoxBlock.
    CheckBoxBlock block;
    ASSERT_EQ(box->GetCheckBoxData(&block), S_OK);
    EXPECT_EQ(block.boxSize, 120);
    EXPECT_EQ(block.line.width, 13);
    EXPECT_EQ(box->GetCheckBoxData(nullptr), E_FAIL);
    EXPECT_EQ(box->SetCheckBoxData(nullptr), E_FAIL);
}

TEST_F(CheckBox, BoxIsCentredAndNeverLargerThanTheObject)
{
    auto box = Add(1, "");
    const plat::Rect area{100, 200, 400, 300};
    box->SetRect(&area);
    // The area is 300 wide and 100 high and the box size is 120. Across, 120 fits and is centred
    // on 250, giving 190 to 310; down, it is cut to the full 100, giving 200 to 300. The box need
    // not be square.
    EXPECT_EQ(box->BoxRect(), (plat::Rect{190, 200, 310, 300}));

    CheckBoxBlock block;
    box->GetCheckBoxData(&block);
    // Larger than both sides, so the box fills the whole area.
    block.boxSize = 1000;
    box->SetCheckBoxData(&block);
    EXPECT_EQ(box->BoxRect(), area);
}

TEST_F(CheckBox, RecordRoundTripsAndTruncatedRecordChangesNothing)
{
    auto box = Add(7, "Group");
    CheckBoxBlock block;
    box->GetCheckBoxData(&block);
    // Values changed from those Add stored, so that the round trip carries more than defaults.
    block.markStyle = kCheckMarkTick;
    block.onValue = 3;
    box->SetCheckBoxData(&block);
    const std::vector<uint8_t> bytes = StoreRecord(static_cast<IObjComponent*>(box.Get()));
    // The three blocks close the record: 52, 16 and 12 bytes, each after its length.
    ASSERT_GE(bytes.size(), 92u);
    uint32_t lengths[3];
    std::memcpy(&lengths[0], &bytes[bytes.size() - 92], 4);
    std::memcpy(&lengths[1], &bytes[bytes.size() - 36], 4);
    std::memcpy(&lengths[2], &bytes[bytes.size() - 16], 4);
    EXPECT_EQ(lengths[0], 52u);
    EXPECT_EQ(lengths[1], 16u);
    EXPECT_EQ(lengths[2], 12u);

    auto copy = NewObject<CVlxCheckBoxObjCo>();
    LoadRecord(static_cast<IObjComponent*>(copy.Get()), bytes);
    // Comparing the stored bytes covers each stored field without naming it.
    EXPECT_EQ(StoreRecord(static_cast<IObjComponent*>(copy.Get())), bytes);

    auto fresh = NewObject<CVlxCheckBoxObjCo>();
    const std::vector<uint8_t> before = StoreRecord(static_cast<IObjComponent*>(fresh.Get()));
    // Cuts into the last block, leaving 7 of its 12 bytes. Everything before it is still readable,
    // so a loader that applied values as it read them would fail the comparison below.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 5);
    EXPECT_THROW(LoadRecord(static_cast<IObjComponent*>(fresh.Get()), cut), plat::ArchiveException);
    EXPECT_EQ(StoreRecord(static_cast<IObjComponent*>(fresh.Get())), before);
}

TEST_F(CheckBox, MarkIsDrawnOnlyInFillInModeWhenOn)
{
    auto box = Add(1, "");
    const plat::Rect area{0, 0, 60, 60};
    box->SetRect(&area);
    CheckBoxBlock block;
    box->GetCheckBoxData(&block);
    // A box of 40 centred in 60 gives the rectangle (10, 10, 50, 50) on which the pixel positions
    // rest. No shadow and a line of width 1 keep other drawing away from those pixels.
    block.boxSize = 40;
    block.shadowStyle = 0;
    block.line.width = 1;
    box->SetCheckBoxData(&block);
    // The box is on in both modes, so the mode alone decides whether the mark appears.
    Text(1) = "1";

    // The mark sits in the box (10, 10, 50, 50) shrunk by 10: the cross through its middle,
    // the tick's point at its bottom middle.
    struct Mark {
        int32_t style;
        int x;
        int y;
    };
    for (const Mark mark : {Mark{kCheckMarkCross, 30, 30}, Mark{kCheckMarkTick, 30, 38}}) {
        block.markStyle = mark.style;
        box->SetCheckBoxData(&block);
        for (const int16_t mode : {int16_t{0}, int16_t{1}}) {
            document->workingMode = mode;
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                auto dc = plat::DeviceContext::ForImage(&image);
                ASSERT_EQ(box->Draw(dc.get(), nullptr, 0, 0), S_OK);
            }
            EXPECT_EQ(image.pixel(10, 30) & 0xFFFFFF, 0x000000u) << "box outline, mode " << mode;
            EXPECT_EQ(image.pixel(mark.x, mark.y) & 0xFFFFFF, mode == 1 ? 0x000000u : 0xFFFFFFu)
                << "mark " << mark.style << ", mode " << mode;
            // Outside the box, so the background must be untouched.
            EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
        }
    }
}

TEST_F(CheckBox, FillWindowOpensOverTheBoxOnlyInFillInModeAndToggles)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", 0, plat::Rect{0, 0, 400, 400}, nullptr));
    document->view = &view;
    auto box = Add(9, "");
    const plat::Rect area{100, 100, 300, 300};
    box->SetRect(&area);

    // The working mode has not been set to fill-in yet, so both ways of opening must refuse.
    EXPECT_EQ(box->OpenCheckWindow(), E_FAIL);
    EXPECT_FALSE(box->OpenFillWindow());

    document->workingMode = 1;
    ASSERT_EQ(box->OpenCheckWindow(), S_OK);
    CheckBoxFillWindow* window = box->FillWindow();
    ASSERT_TRUE(window->GetSafeHwnd());
    EXPECT_EQ(document->editWindow, window->GetSafeHwnd());
    // The document is told which field has the focus: the object's identifier, then the record.
    EXPECT_EQ(document->focus[0], 9);
    EXPECT_EQ(document->focus[1], 0);
    EXPECT_EQ(window->GetDlgCtrlID(), 9);
    // The window covers the box of 120, not the object's full width of 200.
    EXPECT_EQ(window->GetClientRect().Width(), 120);

    window->SendMessage(plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(Text(9), "1");
    // 32 is the space key, which toggles just as a click does.
    window->SendMessage(plat::WM_KEYDOWN, 32, 0);
    EXPECT_EQ(Text(9), "0");
    // The fill-in window is taken down while the view and the document still exist.
    window->DestroyWindow();
    view.DestroyWindow();
}

} // namespace
