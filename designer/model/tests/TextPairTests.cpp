// Labels, edit fields and combo boxes in the designer.
#include "designer/model/VlxPropertySheet.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "common/RichTextWnd.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>
#include <string>

TEST_F(ModelTest, TextMarginsLargerThanTheObjectGrowIt)
{
    // Margins of 100 and 120 do not fit a width of 100. The object grows to 100 + 120 + 50 = 270
    // wide and 10 + 20 + 50 = 80 high, so 50 units remain for the text each way, and its top left
    // corner stays put.
    for (LONG kind : {kKindStatic, kKindEdit, kKindCombo}) {
        CVlxObjectBase* text = document->MakeRect(kind, {100, 100, 200, 150});
        const auto object = QueryObjectInterface<ITextObject>(text, IID_ITextObject);
        TextFormat format;
        object->GetTextFormat(&format);
        format.marginLeft = 100;
        format.marginRight = 120;
        format.marginTop = 10;
        format.marginBottom = 20;
        object->SetTextFormat(&format);
        CVlxPropertySheet sheet;
        EXPECT_EQ(Ex(text)->ApplyPages(&sheet, TRUE), 1);
        plat::Rect r;
        text->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        EXPECT_EQ(r, plat::Rect(100, 100, 100 + 270, 180)) << "kind " << kind;
        // The sheet must learn of the growth, since the size changed without a geometry page
        // asking for it.
        EXPECT_TRUE(sheet.GeometryChanged());
    }
}

TEST_F(ModelTest, TextPagesEachKindTakes)
{
    struct Case {
        LONG kind;
        LONG page;
        BOOL single;
        BOOL takes;
    };
    // Some pages depend on the selection: page 12 is for a single edit field and page 15 for a
    // single combo box, and both are refused when single is FALSE. Page 11 is taken by labels and
    // combo boxes without that condition.
    const Case cases[] = {
        {kKindStatic, 10, FALSE, TRUE}, {kKindStatic, 11, FALSE, TRUE}, {kKindStatic, 9, TRUE, FALSE},
        {kKindStatic, 6, FALSE, TRUE},  {kKindEdit, 9, FALSE, TRUE},    {kKindEdit, 12, TRUE, TRUE},
        {kKindEdit, 12, FALSE, FALSE},  {kKindEdit, 15, TRUE, FALSE},   {kKindCombo, 15, TRUE, TRUE},
        {kKindCombo, 15, FALSE, FALSE}, {kKindCombo, 12, FALSE, FALSE}, {kKindCombo, 11, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        CVlxObjectBase* object = document->Make(c.kind);
        const VlxPageEntry entry{0, c.page, {}};
        EXPECT_EQ(Ex(object)->UsesPageSet(&entry, c.single), c.takes)
            << "kind " << c.kind << " page " << c.page << " single " << c.single;
    }
}

TEST_F(ModelTest, LabelClickOnItsFrameBandOrInFillModeDoesNotEdit)
{
    CVlxObjectBase* label = document->MakeRect(kKindStatic, {100, 100, 600, 400});
    // The click is 10 units inside the left edge at x 100, which still belongs to the frame.
    EXPECT_EQ(label->OnFillClick(110, 250), 1);
    document->workingMode = 1;
    // This point is well inside the label, so it is the working mode that keeps the editor from
    // opening. Both clicks return 1.
    EXPECT_EQ(label->OnFillClick(300, 250), 1);
    EXPECT_TRUE(document->view.Of(FVM_ADDUNDO).empty());
}

TEST_F(ModelTest, LabelEditFilesAPendingPropertyRecord)
{
    CVlxObjectBase* label = document->MakeRect(kKindStatic, {100, 100, 600, 400});
    label->OnFillClick(300, 250);
    const auto undo = document->view.Of(FVM_ADDUNDO);
    ASSERT_EQ(undo.size(), 1u);
    // The low word holds the kind of undo record and the 1 in the high word marks it as pending.
    EXPECT_EQ(undo[0].wParam, (1u << 16) | static_cast<plat::WPARAM>(kUndoModifyProperty));
    ASSERT_EQ(undo[0].objects.size(), 1u);
    EXPECT_EQ(undo[0].objects[0], label);
}

TEST_F(ModelTest, ConvertingCarriesTheTextOver)
{
    CVlxObjectBase* label = document->MakeRect(kKindStatic, {100, 100, 600, 400});
    QueryObjectInterface<ITextObject>(label, IID_ITextObject)->SetText("Name");
    CVlxObjectBase* field = document->Make(kKindEdit);
    // The text has to be set on the label before this call, which copies what the label holds at
    // that moment.
    Ex(field)->CopyAttributesFrom(label);
    std::string text;
    QueryObjectInterface<ITextObject>(field, IID_ITextObject)->GetText(&text);
    EXPECT_EQ(text, "Name");
}

// When the live text mixes sizes and bold, refreshing keeps the stored height and weight
// and still takes what all of the text shares.
TEST_F(ModelTest, MixedSizeAndBoldOfTheEditedTextKeepTheStoredOnes)
{
    // The first word is bold at 10 points and the second plain at 12, as \fs counts half points.
    // Both use colour 1, red, so the colour is all that the two share.
    const std::string mixed =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\f0\\fs20\\cf1\\b Red \\fs24\\b0 red\\par}";
    CVlxObjectBase* label = document->MakeRect(kKindStatic, {100, 100, 600, 400});
    const auto text = QueryObjectInterface<ITextObject>(label, IID_ITextObject);
    TextFormat format;
    text->GetTextFormat(&format);
    format.charFormatting = 1;
    // Height and weight get values that can be recognised afterwards, and the colour starts as
    // black, so taking over the red shows.
    format.font.lfHeight = 36;
    format.font.lfWeight = 700;
    format.textColour = 0;
    text->SetTextFormat(&format);
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, mixed.size());
    // The block is movable, so its address is valid between the lock and the unlock. The text is
    // copied without a closing zero.
    std::memcpy(plat::GlobalLock(block), mixed.data(), mixed.size());
    plat::GlobalUnlock(block);
    text->SetRtfHandle(block);

    // A click well inside the frame opens the editor, without which GetRichTextWnd would have no
    // window to return.
    label->OnFillClick(300, 250);
    CRichTextWnd* editor = nullptr;
    ASSERT_EQ(text->GetRichTextWnd(&editor), S_OK);
    ASSERT_NE(editor, nullptr);
    editor->DestroyWindow();
    Ex(label)->Refresh();

    text->GetTextFormat(&format);
    EXPECT_EQ(format.font.lfHeight, 36);
    EXPECT_EQ(format.font.lfWeight, 700);
    // A COLORREF keeps red in its lowest byte, so pure red is 0x0000FF.
    EXPECT_EQ(format.textColour, 0x0000FFu) << "the colour all of the text shares is taken";
}
