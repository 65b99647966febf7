#include "database/api/IDBStructure.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/tests/FieldTestDocument.h"
#include "objects/tests/LegacyModelRecord.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/text/CVlxComboObjCo.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Runtime.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Combo : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<FieldDocument>::Attach(new FieldDocument());
        ASSERT_TRUE(document->structure);
        combo = Create(9);
    }

    // A combo box made by the server's runtime, on the document, over (0, 0, 400, 100).
    plat::ComPtr<IComboObject> Create(LONG id)
    {
        plat::ComPtr<IComboObject> object;
        EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxComboObjCo, IID_IComboObject, object.PutVoid()), S_OK);
        Core(object.Get())->SetKind(kKindCombo);
        Core(object.Get())->SetId(id);
        Core(object.Get())->SetDocument(static_cast<IFileComponent*>(document.Get()));
        plat::ComPtr<IRectStyle> style;
        object->QueryInterface(IID_IRectStyle, style.PutVoid());
        const plat::Rect bounds{0, 0, 400, 100};
        style->SetRect(&bounds);
        return object;
    }

    template <class I>
    static plat::ComPtr<I> As(IUnknown* object, const IID& iid)
    {
        plat::ComPtr<I> result;
        object->QueryInterface(iid, result.PutVoid());
        return result;
    }
    static plat::ComPtr<IObjComponent> Core(IUnknown* object) { return As<IObjComponent>(object, IID_IObjComponent); }
    static plat::ComPtr<IDrawObject> Drawing(IUnknown* object) { return As<IDrawObject>(object, IID_IDrawObject); }
    static plat::ComPtr<ITextObject> Text(IUnknown* object) { return As<ITextObject>(object, IID_ITextObject); }

    static ComboItemList& Items(IComboObject* object)
    {
        ComboItemList* items = nullptr;
        EXPECT_EQ(object->GetItemList(&items), S_OK);
        return *items;
    }
    static ComboBlock Block(IComboObject* object)
    {
        ComboBlock block;
        object->GetComboData(&block);
        return block;
    }
    static void SetBlock(IComboObject* object, int32_t itemsOnce, int32_t repeatedItems)
    {
        const ComboBlock block{1, itemsOnce, repeatedItems, 0};
        object->SetComboData(&block);
    }

    bool HasColumn(LONG id)
    {
        DBColumn column;
        return SUCCEEDED(document->structure->GetColumnByKey(id, 0, &column));
    }

    plat::ComPtr<FieldDocument> document;
    plat::ComPtr<IComboObject> combo;
};

// What the combo box writes after its 16-byte block: the length prefix and the block come
// first, so the items start 20 bytes after the text object's record.
Bytes AfterTheBlock(const Bytes& record, size_t baseSize)
{
    return Bytes(record.begin() + static_cast<std::ptrdiff_t>(baseSize) + 20, record.end());
}

TEST_F(Combo, NewComboBoxDefaults)
{
    const ComboBlock block = Block(combo.Get());
    EXPECT_EQ(std::vector<int32_t>({block.word0, block.itemsOnce, block.repeatedItems, block.word3}),
              std::vector<int32_t>({1, 0, 0, 0}));
    TextFormat format;
    Text(combo.Get())->GetTextFormat(&format);
    EXPECT_EQ(format.vAlign, kTextAlignBottom);
    EXPECT_EQ(format.legacyMultiLine, 0);
    RectData data;
    As<IRectStyle>(combo.Get(), IID_IRectStyle)->GetRectData(&data);
    EXPECT_EQ(data.rect.sides, kSideBottom);
    EXPECT_EQ(static_cast<const DataBindingBlock*>(Core(combo.Get())->GetDataBinding())->fillIn, 1);
    EXPECT_TRUE(Drawing(combo.Get())->GetFillWindow());
    EXPECT_TRUE(Drawing(combo.Get())->IsDataField());
    EXPECT_TRUE(Items(combo.Get()).empty());
    ComboChosenRow* chosen = nullptr;
    ASSERT_EQ(combo->GetAutoFillTable(&chosen), S_OK);
    EXPECT_TRUE(chosen->empty());
    void* model = reinterpret_cast<void*>(1);
    Text(combo.Get())->GetTextModel(&model);
    EXPECT_EQ(*static_cast<void**>(model), nullptr);

    EXPECT_EQ(combo->GetComboData(nullptr), E_FAIL);
    EXPECT_EQ(combo->SetComboData(nullptr), E_FAIL);
    EXPECT_EQ(combo->GetItemList(nullptr), E_FAIL);
    EXPECT_EQ(combo->GetAutoFillTable(nullptr), E_FAIL);
}

// The first items once more when word 1 is 0 (empty strings past the list's end), then the
// count and the whole list.
TEST_F(Combo, RecordRepeatsTheFirstItemsBeforeTheCountedList)
{
    const size_t baseSize = StoreRecord(combo.Get()).size() - 24; // an empty list: block and count
    struct Case {
        int32_t itemsOnce;
        int32_t repeatedItems;
        Bytes tail;
    };
    const Case cases[] = {
        {0, 2, {0x01, 0x41, 0x01, 0x42, 0x03, 0, 0, 0, 0x01, 0x41, 0x01, 0x42, 0x01, 0x43}},
        {1, 2, {0x03, 0, 0, 0, 0x01, 0x41, 0x01, 0x42, 0x01, 0x43}},
        {0, 4, {0x01, 0x41, 0x01, 0x42, 0x01, 0x43, 0x00, 0x03, 0, 0, 0, 0x01, 0x41, 0x01, 0x42, 0x01, 0x43}},
        {0, -1, {0x03, 0, 0, 0, 0x01, 0x41, 0x01, 0x42, 0x01, 0x43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemsOnce << ", " << c.repeatedItems);
        SetBlock(combo.Get(), c.itemsOnce, c.repeatedItems);
        Items(combo.Get()) = {"A", "B", "C"};
        const Bytes record = StoreRecord(combo.Get());
        EXPECT_EQ(AfterTheBlock(record, baseSize), c.tail);

        auto loaded = Create(10);
        Items(loaded.Get()) = {"X"};
        EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
        EXPECT_EQ(Items(loaded.Get()), (ComboItemList{"A", "B", "C"}));
        EXPECT_EQ(Block(loaded.Get()).repeatedItems, c.repeatedItems);
        EXPECT_EQ(StoreRecord(loaded.Get()), record);
    }
}

// Only the counted list is read back: a first group that differs from it is passed over.
TEST_F(Combo, OnlyTheCountedListIsLoaded)
{
    SetBlock(combo.Get(), 0, 2);
    Items(combo.Get()) = {"A", "B", "C"};
    Bytes record = StoreRecord(combo.Get());
    const size_t first = record.size() - 14;
    record[first + 1] = 'X';
    record[first + 3] = 'Y';
    auto loaded = Create(10);
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    EXPECT_EQ(Items(loaded.Get()), (ComboItemList{"A", "B", "C"}));
}

TEST_F(Combo, CopyLeavesExactlyTheSourceItems)
{
    const ComboBlock block{2, 1, 5, 7};
    combo->SetComboData(&block);
    Items(combo.Get()) = {"A", "B"};
    auto copy = Create(10);
    Items(copy.Get()) = {"X", "Y", "Z"};
    ASSERT_EQ(Drawing(copy.Get())->CopyFrom(combo.Get(), FALSE), S_OK);
    EXPECT_EQ(Items(copy.Get()), (ComboItemList{"A", "B"}));
    const ComboBlock copied = Block(copy.Get());
    EXPECT_EQ(std::memcmp(&block, &copied, sizeof block), 0);
    EXPECT_EQ(Core(copy.Get())->GetId(), 10);
}

// A count the record cannot hold fails the load at the count, before anything is read for
// it, and leaves the combo box as it was.
TEST_F(Combo, CraftedCountsFailTheLoadAtTheirOffset)
{
    SetBlock(combo.Get(), 0, 2);
    Items(combo.Get()) = {"A", "B", "C"};
    const Bytes record = StoreRecord(combo.Get());
    const size_t countAt = record.size() - 10;
    const size_t repeatedAt = record.size() - 14 - 8; // word 2 of the block
    struct Case {
        size_t at;
        uint32_t value;
    };
    for (const Case& c : {Case{countAt, 7}, Case{countAt, 0xFFFFFFFF}, Case{repeatedAt, 0x7FFFFFFF}}) {
        SCOPED_TRACE(testing::Message() << c.at << ": " << c.value);
        Bytes crafted = record;
        std::memcpy(crafted.data() + c.at, &c.value, sizeof c.value);
        auto loaded = Create(10);
        Items(loaded.Get()) = {"kept"};
        try {
            LoadRecord(loaded.Get(), crafted);
            ADD_FAILURE() << "loaded";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.Offset(), c.at);
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.value)), std::string::npos) << e.what();
        }
        EXPECT_EQ(Items(loaded.Get()), ComboItemList{"kept"});
        EXPECT_EQ(Block(loaded.Get()).repeatedItems, 0);
    }
}

// Older documents carry a paragraph model after the list: the combo box keeps it as read and
// shows no stored text.
TEST_F(Combo, RecordOfAnOlderVersionKeepsItsParagraphModel)
{
    Items(combo.Get()) = {"A"};
    Bytes record = StoreRecord(combo.Get());
    const Bytes model = LegacyModelRecord();
    record.insert(record.end(), model.begin(), model.end());
    document->docVersion = 0x20001;
    auto loaded = Create(10);
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    EXPECT_EQ(Items(loaded.Get()), ComboItemList{"A"});
    void* holder = nullptr;
    Text(loaded.Get())->GetTextModel(&holder);
    const auto* paragraph = *static_cast<TextParagraph**>(holder);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->text, "Old text");
    std::string text = "x";
    Text(loaded.Get())->GetText(&text);
    EXPECT_EQ(text, "");

    // Stored again, no model follows the list.
    document->docVersion = 0x20003;
    EXPECT_EQ(StoreRecord(loaded.Get()).size(), record.size() - model.size());
}

// The value is drawn only while the form is filled in, from the record on display.
TEST_F(Combo, ValueIsDrawnInFillInModeOnly)
{
    document->texts[0] = "Chosen";
    ShapeCanvas canvas(420, 120);
    EXPECT_EQ(Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_FALSE(canvas.Blank());
    EXPECT_EQ(InkAboveTheLine(canvas), 0);

    document->workingMode = 1;
    canvas.Clear();
    EXPECT_EQ(Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_GT(InkAboveTheLine(canvas), 10);

    document->texts.clear();
    canvas.Clear();
    EXPECT_EQ(Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(InkAboveTheLine(canvas), 0);

    // Margins that leave no text rectangle end the drawing after the frame.
    document->texts[0] = "Chosen";
    TextFormat format;
    Text(combo.Get())->GetTextFormat(&format);
    format.marginTop = 60;
    format.marginBottom = 60;
    Text(combo.Get())->SetTextFormat(&format);
    canvas.Clear();
    EXPECT_EQ(Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(InkAboveTheLine(canvas), 0);
}

// The combo box is always a fill-in field: fill areas are highlighted whatever its binding
// says, but never on a printing context.
TEST_F(Combo, HighlightIgnoresTheFillInFlag)
{
    document->highlight = TRUE;
    DataBindingBlock binding;
    std::memcpy(&binding, Core(combo.Get())->GetDataBinding(), sizeof binding);
    binding.fillIn = 0;
    Core(combo.Get())->SetDataBinding(&binding);
    ShapeCanvas canvas(420, 120);
    Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 10, 5);
    EXPECT_EQ(document->highlights.size(), 1u);
    canvas.Clear(true);
    Drawing(combo.Get())->Draw(canvas.dc.get(), nullptr, 0, 0);
    EXPECT_EQ(document->highlights.size(), 1u);
}

// The column is added in design mode and deleted when the field goes, never by a detached
// copy of the live field.
TEST_F(Combo, ReleaseDeletesTheColumnUnlessDetached)
{
    ASSERT_EQ(Drawing(combo.Get())->RegisterField(), S_OK);
    ASSERT_TRUE(HasColumn(9));
    auto copy = Create(9);
    Drawing(copy.Get())->CopyFrom(combo.Get(), TRUE);
    Core(copy.Get())->SetDetached(TRUE);
    copy.Reset();
    EXPECT_TRUE(HasColumn(9));
    combo.Reset();
    EXPECT_FALSE(HasColumn(9));
}

// The fill-in window opens over the field with the value of the record on display, is
// registered as the document's edit window and focus field, and its closing text becomes
// the field's value when it changed.
TEST_F(Combo, FillWindowWritesTheChangedTextWhenItCloses)
{
    EXPECT_FALSE(Drawing(combo.Get())->OpenFillWindow());
    EXPECT_EQ(document->editWindow, nullptr);

    document->workingMode = 1;
    document->texts[0] = "Pear";
    plat::ShowWindow(document->viewHost.GetSafeHwnd(), plat::SW_SHOW);
    auto typeAtTheEnd = [&](const char* text) {
        CRichTextWnd* editor = nullptr;
        Text(combo.Get())->GetRichTextWnd(&editor);
        ASSERT_NE(editor->GetSafeHwnd(), nullptr);
        const long end = static_cast<long>(editor->GetControl()->GetText().size());
        editor->GetControl()->SetSel(end, end);
        editor->GetControl()->ReplaceSel(text, true);
    };
    auto close = [&] {
        ASSERT_TRUE(plat::DestroyWindow(document->editWindow));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    ASSERT_TRUE(Drawing(combo.Get())->OpenFillWindow());
    ASSERT_NE(document->editWindow, nullptr);
    EXPECT_EQ(plat::GetWindowText(document->editWindow), "WndComboBox");
    EXPECT_EQ(plat::GetParent(document->editWindow), document->viewHost.GetSafeHwnd());
    EXPECT_EQ(std::vector<LONG>(document->focus, document->focus + 2), (std::vector<LONG>{9, 0}));
    std::string text;
    Text(combo.Get())->GetText(&text);
    EXPECT_EQ(text, "Pear");
    // A click drops the designer's items down. The field takes any text: the typing below
    // makes texts that are not among them.
    Items(combo.Get()) = {"Apple", "Pear", "Plum"};
    const ComboBlock anyText{0, 0, 0, 0};
    combo->SetComboData(&anyText);
    CComboFieldWnd& window = static_cast<CVlxComboObjCo*>(combo.Get())->FillWindow();
    window.SendMessage(plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(window.List().Table().GetRowCount(), 3);
    window.SendMessage(plat::WM_LBUTTONDOWN, 0, 0);
    typeAtTheEnd("s");
    close();
    EXPECT_EQ(document->writes, 1);
    EXPECT_EQ(document->texts[0], "Pears");

    // Closed unchanged: nothing is written.
    ASSERT_TRUE(Drawing(combo.Get())->OpenFillWindow());
    close();
    EXPECT_EQ(document->writes, 1);

    // In a table cell the window is registered under the table's identifier.
    Core(combo.Get())->SetParentTableId(5);
    ASSERT_TRUE(Drawing(combo.Get())->OpenFillWindow());
    EXPECT_EQ(std::vector<LONG>(document->focus, document->focus + 2), (std::vector<LONG>{5, 9}));
    close();

    // A field released while its window is open keeps what was typed.
    Core(combo.Get())->SetParentTableId(0);
    ASSERT_TRUE(Drawing(combo.Get())->OpenFillWindow());
    typeAtTheEnd("!");
    combo.Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(document->writes, 2);
    EXPECT_EQ(document->texts[0], "Pears!");
}

// A window that cannot be made registers nothing.
TEST_F(Combo, NoViewNoFillWindow)
{
    document->workingMode = 1;
    document->view = nullptr;
    EXPECT_FALSE(Drawing(combo.Get())->OpenFillWindow());
    EXPECT_EQ(document->editWindow, nullptr);
}

} // namespace
