#include "common/ComponentCreation.h"
#include "common/RichTextWnd.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "database/api/IDBStructure.h"
#include "objects/api/IEditObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/tests/FieldTestDocument.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "objects/text/CVlxEditObjCo.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class EditField : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<FieldDocument>::Attach(new FieldDocument());
        ASSERT_TRUE(document->structure);
        field = Create(9);
    }

    // A field on the document over (0, 0, 400, 100).
    plat::ComPtr<CVlxEditObjCo> Create(LONG id)
    {
        auto object = NewObject<CVlxEditObjCo>();
        object->SetKind(kKindEdit);
        object->SetId(id);
        object->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect bounds{0, 0, 400, 100};
        object->SetRect(&bounds);
        return object;
    }

    void SetNumberFormat(bool thousands)
    {
        TextFormat format;
        field->GetTextFormat(&format);
        format.number.numericFlag = 1;
        format.number.fixedDecimalsFlag = 1;
        format.number.decimals = 2;
        format.number.thousandsFlag = thousands ? 1 : 0;
        field->SetTextFormat(&format);
    }

    CRichTextWnd* Editor()
    {
        CRichTextWnd* editor = nullptr;
        field->GetRichTextWnd(&editor);
        return editor;
    }

    bool HasColumn(LONG id)
    {
        DBColumn column;
        return SUCCEEDED(document->structure->GetColumnByKey(id, 0, &column));
    }

    plat::ComPtr<FieldDocument> document;
    plat::ComPtr<CVlxEditObjCo> field;
};

TEST_F(EditField, NewFieldDefaultsAndTheEditBlockIsStoredAsTwoBlocks)
{
    TextFormat format;
    field->GetTextFormat(&format);
    EXPECT_EQ(format.vAlign, kTextAlignBottom);
    EXPECT_EQ(format.legacyMultiLine, 0);
    EXPECT_EQ(format.multiLine, 0);
    EXPECT_EQ(format.charFormatting, 0);
    RectData data;
    field->GetRectData(&data);
    EXPECT_EQ(data.rect.sides, kSideBottom);
    EXPECT_EQ(static_cast<const DataBindingBlock*>(field->GetDataBinding())->fillIn, 1);
    EXPECT_EQ(field->GetFillWindow(), 1);
    EXPECT_TRUE(field->IsDataField());
    EXPECT_TRUE(Editor()->IsPlainTextMode());

    EditBlock block;
    ASSERT_EQ(field->GetEditData(&block), S_OK);
    const int32_t defaults[8] = {1, 20, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(&block, defaults, sizeof defaults), 0);
    EXPECT_EQ(field->GetEditData(nullptr), E_FAIL);
    EXPECT_EQ(field->SetEditData(nullptr), E_FAIL);

    // The base's record, then two length-prefixed 16-byte blocks.
    const std::vector<uint8_t> bytes = StoreRecord(static_cast<IEditObject*>(field.Get()));
    ASSERT_GE(bytes.size(), 40u);
    std::vector<uint8_t> expectedTail;
    auto appendBlock = [&](const int32_t* words) {
        const uint8_t length[4] = {16, 0, 0, 0};
        expectedTail.insert(expectedTail.end(), length, length + 4);
        const auto* raw = reinterpret_cast<const uint8_t*>(words);
        expectedTail.insert(expectedTail.end(), raw, raw + 16);
    };
    appendBlock(defaults);
    appendBlock(defaults + 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 40, bytes.end()), expectedTail);

    // Other words round-trip byte for byte.
    const int32_t changed[8] = {7, 21, -3, 0, 5, 6, 8, 0x7FFFFFFF};
    ASSERT_EQ(field->SetEditData(changed), S_OK);
    const std::vector<uint8_t> stored = StoreRecord(static_cast<IEditObject*>(field.Get()));
    auto loaded = Create(10);
    EXPECT_EQ(LoadRecord(static_cast<IEditObject*>(loaded.Get()), stored), stored.size());
    EditBlock back;
    loaded->GetEditData(&back);
    EXPECT_EQ(std::memcmp(&back, changed, sizeof changed), 0);
    EXPECT_EQ(StoreRecord(static_cast<IEditObject*>(loaded.Get())), stored);
}

TEST_F(EditField, CopyTakesTheEditBlock)
{
    const int32_t changed[8] = {2, 30, 1, 0, 4, 5, 6, 7};
    field->SetEditData(changed);
    auto copy = Create(10);
    ASSERT_EQ(copy->CopyFrom(static_cast<IEditObject*>(field.Get()), FALSE), S_OK);
    EditBlock block;
    copy->GetEditData(&block);
    EXPECT_EQ(std::memcmp(&block, changed, sizeof changed), 0);
}

TEST_F(EditField, OpenEditWindowNeedsFillInModeAndTheEditingWord)
{
    EXPECT_EQ(field->OpenEditWindow(), E_FAIL);
    EXPECT_EQ(field->OpenFillWindow(), FALSE);

    document->workingMode = 1;
    EditBlock block;
    field->GetEditData(&block);
    block.fillInEditing = 0;
    field->SetEditData(&block);
    EXPECT_EQ(field->OpenEditWindow(), S_OK);
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(document->editWindow, nullptr);
}

// The editor opens with the value as stored; the close callback writes the typed text once,
// and an editor closed unchanged writes nothing.
TEST_F(EditField, TypedTextIsWrittenOnceWhenTheEditorCloses)
{
    document->workingMode = 1;
    plat::ShowWindow(document->viewHost.GetSafeHwnd(), plat::SW_SHOW);

    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    ASSERT_NE(Editor()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(document->editWindow, Editor()->GetSafeHwnd());
    EXPECT_EQ(document->focus[0], 9);
    EXPECT_EQ(document->focus[1], 0);
    EXPECT_EQ(Editor()->GetControl()->GetText(), "");
    QWidget* control = Editor()->GetControl()->GetWidget();
    ASSERT_NE(control, nullptr);
    for (const char ch : std::string("12")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(ch)));
        QCoreApplication::sendEvent(control, &press);
    }
    Editor()->DestroyWindow();
    EXPECT_EQ(document->writes, 1);
    EXPECT_EQ(document->texts[0], "12");

    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    EXPECT_EQ(Editor()->GetControl()->GetText(), "12");
    Editor()->DestroyWindow();
    EXPECT_EQ(document->writes, 1);

    // A field released while its editor is open keeps what was typed.
    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    Editor()->GetControl()->SetSel(2, 2);
    Editor()->GetControl()->ReplaceSel("3", true);
    field.Reset();
    EXPECT_EQ(document->writes, 2);
    EXPECT_EQ(document->texts[0], "123");
}

// In a table cell the editor opens one row offset below the cell's design position and is
// registered under the table's identifier.
TEST_F(EditField, EditorInATableCellMovesDownByTheRowOffset)
{
    document->workingMode = 1;
    auto editorTop = [&] {
        plat::Rect editor;
        plat::Rect view;
        plat::GetWindowRect(Editor()->GetSafeHwnd(), &editor);
        plat::GetWindowRect(document->viewHost.GetSafeHwnd(), &view);
        return editor.top - view.top;
    };
    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    const LONG designTop = editorTop();
    Editor()->DestroyWindow();

    field->SetParentTableId(5);
    field->SetRowOffset(300);
    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    EXPECT_EQ(editorTop() - designTop, 300);
    EXPECT_EQ(document->focus[0], 5);
    EXPECT_EQ(document->focus[1], 9);
    Editor()->DestroyWindow();
}

// A number is drawn in the field's number format and edited as stored.
TEST_F(EditField, ValueIsDrawnFormattedAndEditedAsStored)
{
    document->texts[0] = "1234.5";
    SetNumberFormat(true);
    EXPECT_EQ(field->ShownValue(), "1,234.50");

    // Drawing reads the value again and formats it through the document.
    document->formatted.clear();
    ShapeCanvas canvas(420, 120);
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(document->formatted, std::vector<std::string>{"1234.5"});
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);

    document->workingMode = 1;
    ASSERT_EQ(field->OpenEditWindow(), S_OK);
    EXPECT_EQ(Editor()->GetControl()->GetText(), "1234.5");
    Editor()->DestroyWindow();
    EXPECT_EQ(document->writes, 0);

    // A format that does not apply leaves the value as read; no value shows nothing.
    SetNumberFormat(false);
    EXPECT_EQ(field->ShownValue(), "1234.5");
    document->texts.clear();
    EXPECT_EQ(field->ShownValue(), "");
}

// Without a value only the frame's bottom line is drawn; a value is drawn above it.
TEST_F(EditField, EmptyValueDrawsOnlyTheFrame)
{
    ShapeCanvas canvas(420, 120);
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_FALSE(canvas.Blank());
    EXPECT_EQ(InkAboveTheLine(canvas), 0);
    document->texts[0] = "Filled";
    canvas.Clear();
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_GT(InkAboveTheLine(canvas), 10);
    // The renderer is made for the one draw.
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);
}

// Printing draws the value through the object's own text; the field's text becomes it.
TEST_F(EditField, PrintedValueBecomesTheObjectText)
{
    document->texts[0] = "Printed";
    // The forms' mapping, 1,270 units per inch, on a 96-dots-per-inch page.
    const plat::Rect bounds{0, 0, 4000, 1000};
    field->SetRect(&bounds);
    TextFormat format;
    field->GetTextFormat(&format);
    format.vAlign = kTextAlignTop;
    field->SetTextFormat(&format);
    ShapeCanvas canvas(320, 90);
    canvas.Clear(true);
    canvas.dc->SetMapMode(plat::MM_ANISOTROPIC);
    canvas.dc->SetWindowExt(1270, 1270);
    canvas.dc->SetViewportExt(96, 96);
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    std::string text;
    ASSERT_EQ(field->GetText(&text), S_OK);
    EXPECT_EQ(text, "Printed");
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);
    canvas.dc.reset();
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 320; ++x) ink += qGray(canvas.image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 10);
}

// A merge prints record after record through one field: each value, and each change of the
// field's format or of its text's paragraphs on the way, must print as a fresh field prints
// it, and leave the same text.
TEST_F(EditField, PrintingValueAfterValueMatchesAFreshField)
{
    const plat::Rect bounds{0, 0, 4000, 1000};
    const auto print = [&](CVlxEditObjCo& object, QImage* image) {
        object.SetRect(&bounds);
        // A 300-dots-per-inch page, so the printer renderer measures at that resolution.
        ShapeCanvas canvas(945, 240);
        canvas.image.setDotsPerMeterX(11811);
        canvas.image.setDotsPerMeterY(11811);
        canvas.Clear(true);
        canvas.dc->SetMapMode(plat::MM_ANISOTROPIC);
        canvas.dc->SetWindowExt(1270, 1270);
        canvas.dc->SetViewportExt(300, 300);
        ASSERT_EQ(object.Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
        canvas.dc.reset();
        *image = canvas.image;
    };
    const auto setFormat = [](CVlxEditObjCo& object, bool changed) {
        TextFormat format;
        object.GetTextFormat(&format);
        format.vAlign = kTextAlignTop;
        format.hAlign = changed ? kTextAlignRight : kTextAlignLeft;
        object.SetTextFormat(&format);
        CRichTextWnd* editor = nullptr;
        object.GetRichTextWnd(&editor);
        plat::CharFormat2 character;
        editor->GetDefaultFormat(&character);
        character.yHeight = changed ? 280 : 200;
        character.dwEffects = changed ? DWORD{plat::CFE_BOLD} : DWORD{0};
        editor->SetDefaultFormat(&character);
    };
    setFormat(*field.Get(), false);
    const std::vector<const char*> values = {"Record 1, column 1", "Record 2, column 1", "0", "par", "a\\b{c}",
                                             "Record 3", "caf\xc3\xa9", "Record 4", "Record 5", "last",
                                             // Names beyond Latin letters: German, Russian, Chinese, Arabic.
                                             "M\xc3\xbcller", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2",
                                             "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e",
                                             "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf"};
    // From the sixth record on the text has its paragraph indented.
    const std::string indented = rtftest::Rtf("Indented", 20, "\\li1200");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i == 8) setFormat(*field.Get(), true);
        if (i == 5) field->SetRtfHandle(rtftest::BlockOf(indented));
        document->texts[0] = values[i];
        QImage chained;
        print(*field.Get(), &chained);
        const plat::ComPtr<CVlxEditObjCo> fresh = Create(10);
        setFormat(*fresh.Get(), i >= 8);
        if (i >= 5) fresh->SetRtfHandle(rtftest::BlockOf(indented));
        QImage alone;
        print(*fresh.Get(), &alone);
        EXPECT_EQ(chained, alone) << values[i];
        int ink = 0;
        for (int y = 0; y < chained.height() - 20; ++y)
            for (int x = 0; x < chained.width(); ++x) ink += qGray(chained.pixel(x, y)) < 128;
        EXPECT_GT(ink, 100) << values[i]; // the value, above the frame's line
        EXPECT_EQ(rtftest::BytesOf(*field->GetRtfHandle()), rtftest::BytesOf(*fresh->GetRtfHandle())) << values[i];
    }
}

// Fill areas are highlighted inside the text margins of a fill-in field, on screen only.
TEST_F(EditField, HighlightUsesTheMarginsOnScreenOnly)
{
    document->highlight = TRUE;
    TextFormat format;
    field->GetTextFormat(&format);
    format.marginLeft = 1;
    format.marginTop = 2;
    format.marginRight = 3;
    format.marginBottom = 4;
    field->SetTextFormat(&format);
    ShapeCanvas canvas(420, 120);
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 10, 5), S_OK);
    EXPECT_EQ(document->highlights, (std::vector<std::vector<LONG>>{{10, 5, 410, 105, 1, 2, 3, 4}}));

    canvas.Clear(true);
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    DataBindingBlock binding;
    std::memcpy(&binding, field->GetDataBinding(), sizeof binding);
    binding.fillIn = 0;
    field->SetDataBinding(&binding);
    canvas.Clear();
    ASSERT_EQ(field->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(document->highlights.size(), 1u);
}

// The column is added in design mode only and deleted when the field goes, but never by a
// detached copy (an undo buffer's) of the live field.
TEST_F(EditField, DetachedCopyNeverDeletesTheLiveColumn)
{
    document->workingMode = 1;
    EXPECT_EQ(field->RegisterField(), S_OK);
    EXPECT_FALSE(HasColumn(9));
    document->workingMode = 0;
    EXPECT_EQ(field->RegisterField(), S_OK);
    ASSERT_TRUE(HasColumn(9));

    auto copy = Create(9);
    ASSERT_EQ(copy->CopyFrom(static_cast<IEditObject*>(field.Get()), TRUE), S_OK);
    copy->SetDetached(TRUE);
    EXPECT_EQ(copy->UnregisterField(), E_FAIL);
    copy.Reset();
    EXPECT_TRUE(HasColumn(9));

    field.Reset();
    EXPECT_FALSE(HasColumn(9));
}

} // namespace
