// The main frame's text attribute commands on labels of the real drawing-object component:
// the boxes, the style toggles, the character scale button, growing and shrinking, the
// colour picker's result, the enabling rules and the notifications the frame shows.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "addins/annexlib/api/testing/AnnexlibDouble.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/CTextPercentDlg.h"
#include "designer/pages/PageMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CMainFrameText.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/utility/api/QorUtility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Drives the main frame's text commands through RouteCommand, key events and window messages, and
// reads the result from the labels' TextFormat, the boxes, the cached attributes and the undo
// list. A test makes objects with Label or Make, selects them with Select, which also refreshes
// the cache from the whole selection, and calls UpdateCommandUI where it needs the boxes enabled.
// A command goes to the in-place editor while one is open, otherwise to the selected objects, with
// one undo step for the whole selection. Sizes are in half points: 24 is 12 points.
enum : unsigned {
    kCmdAlignLeft = 32818,
    kCmdBold = 32825,
    kCmdItalic = 32826,
    kCmdBullets = 32829,
    kCmdScaleOther = 32841,
    kCmdScaleButton = 32842,
    kCmdGrow = 32916,
    kCmdShrink = 32917,
};

// An add-in library component that answers only with the defaults of its kinds.
class KindDefaultsLibrary : public AnnexlibDouble {
public:
    // Ignores which kind is asked for and copies defaults at the time of the call, so a test can
    // change pageSets between two UpdateCommandUI calls.
    HRESULT GetObjectDefaults(GUID, GUID, AddInObjectDefaults* out) override
    {
        *out = defaults;
        return S_OK;
    }

    AddInObjectDefaults defaults;
};

class TextAttrFixture : public DesignerAppFixture {
protected:
    // A label whose format font stands for its whole text.
    CVlxObjectBase* Label(LONG halfPoints = 24, LONG weight = 400, int32_t scale = 100)
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = Make(kKindStatic, layer);
        // Starts from the format the new object has and changes four fields, so alignment and the
        // rest keep their defaults when the whole block is written back.
        TextFormat format = Format(object);
        format.charFormatting = 0;
        format.font.lfHeight = halfPoints;
        format.font.lfWeight = weight;
        format.charScale = scale;
        Text(object)->SetTextFormat(&format);
        return object;
    }
    // Puts the objects side by side: the first spans 1000 to 1500 across, the second 1600 to 2100,
    // so they don't overlap. The object must both know its layer and stand in the layer's list,
    // where a test looks for it after loading.
    CVlxObjectBase* Make(LONG kind, CVlxLayerBase* layer = nullptr)
    {
        if (!layer) Doc()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        EXPECT_EQ(Doc()->CreateObjectWithId(&object, kind), S_OK);
        const plat::Rect r(1000 + 600 * m_made, 1000, 1500 + 600 * m_made, 1500);
        ++m_made;
        plat::ComPtr<IRectStyle> style;
        if (SUCCEEDED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) style->SetRect(&r);
        object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        return object;
    }
    static plat::ComPtr<ITextObject> Text(CVlxObjectBase* object)
    {
        return QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    }
    // Returns a copy, so a change needs SetTextFormat. The object must be one that has text.
    static TextFormat Format(CVlxObjectBase* object)
    {
        TextFormat format;
        Text(object)->GetTextFormat(&format);
        return format;
    }
    // Adds to the selection without emptying it; a test that wants a fresh one calls RemoveAll
    // first. The bars are refreshed once, after the last object, so that differing values show as
    // mixed.
    void Select(std::initializer_list<CVlxObjectBase*> objects)
    {
        for (CVlxObjectBase* object : objects) View()->Selection().Add(object, TRUE);
        View()->Selection().UpdateAttributeBars();
    }
    size_t UndoSteps() const { return View()->UndoBuffer().UndoList().size(); }
    // A selected label in a shown frame whose bars are ready to be typed into; the splash of
    // the start would otherwise take the first key or click.
    CVlxObjectBase* SelectedLabelForTyping()
    {
        CVlxObjectBase* label = Label();
        Select({label});
        Main()->UpdateCommandUI();
        CSplashWnd::HideSplashScreen();
        Main()->activateWindow();
        return label;
    }
    // Return in a box, as the user presses it there.
    static void Enter(QComboBox* box, const char* text)
    {
        box->setEditText(QString::fromUtf8(text));
        // setEditText leaves the line edit unmodified, while typing marks it, so the mark is set
        // by hand. The key then goes straight to the frame's filter, without the box having the
        // focus.
        box->lineEdit()->setModified(true);
        Main()->FilterKeyDown(box->lineEdit(), plat::VK_RETURN);
    }
    static plat::LRESULT Send(UINT message, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0)
    {
        return plat::SendMessage(Main()->Handle(), message, wParam, lParam);
    }

    int m_made = 0;
};

TEST_F(TextAttrFixture, FontSizeBoxAppliesHalfPointsAndShowsTheCanonicalText)
{
    CVlxObjectBase* label = Label();
    Select({label});
    QComboBox* box = Main()->FontSizeBox();
    struct Case {
        uint32_t locale;
        const char* typed;
        int32_t halfPoints;
        const char* shown;
    };
    // The cases run on one label, so the refused last one must keep the 25 of the case before. A
    // typed size is doubled: 12.5 gives 25, and 125 gives 250, still below the limit of 128
    // points.
    const Case cases[] = {
        {1033, "12.5", 25, "12.5"},
        {1033, "12,5", 250, "125"}, // the comma is dropped where it is no decimal point
        {1031, "12,5", 25, "12,5"},
        {1033, "abc", 25, "abc"}, // refused: nothing changes
    };
    for (const Case& c : cases) {
        vlxtest::ScopedLocale locale(c.locale);
        Enter(box, c.typed);
        EXPECT_EQ(Format(label).font.lfHeight, c.halfPoints) << c.typed << " under " << c.locale;
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown)) << c.typed << " under " << c.locale;
        vlxtest::TakeShownMessages();
    }
    // Every accepted size is one undo step.
    EXPECT_EQ(UndoSteps(), 3u);
}

TEST_F(TextAttrFixture, LineSpacingBoxWritesTheRuleAndShowsItsText)
{
    CVlxObjectBase* label = Label();
    Select({label});
    QComboBox* box = Main()->LineSpacingBox();
    Enter(box, "a18");
    // The top byte holds the rule, 3 for at least, and the rest the amount in twentieths of a
    // point: 18 x 20 = 360.
    EXPECT_EQ(Format(label).lineSpacing, 3u << 24 | 360u);
    EXPECT_EQ(box->currentText(), QStringLiteral("18 pt(At least)"));
    // An entered text must not stay marked as modified, or it would still look like typing not yet
    // applied.
    EXPECT_FALSE(box->lineEdit()->isModified());
    if (const char* path = std::getenv("VLX_GRAB_FILE")) {
        Main()->resize(1100, 500);
        Main()->UpdateCommandUI();
        QApplication::processEvents();
        Main()->grab().save(QString::fromUtf8(path) + ".text.png");
    }
    Enter(box, "l1.5");
    EXPECT_EQ(Format(label).lineSpacing, 1u << 24 | 240u);
    EXPECT_EQ(box->currentIndex(), 1);
    // The property sheet's spacing edit posts the command to the frame's window.
    box->setEditText(QStringLiteral("a20"));
    // The box's text was set without a key; the command alone, with the box's id and code 1, makes
    // the frame read it: 20 x 20 = 400.
    Send(plat::WM_COMMAND, plat::MAKEWPARAM(ID_LINE_SPACING_BOX, 1));
    EXPECT_EQ(Format(label).lineSpacing, 3u << 24 | 400u);
    const size_t steps = UndoSteps();
    // The leading a names a rule, but no number follows, so the stored spacing and the undo list
    // stay as they are.
    Enter(box, "abc");
    EXPECT_EQ(Format(label).lineSpacing, 3u << 24 | 400u);
    EXPECT_EQ(UndoSteps(), steps) << "a text without a number records nothing";
}

TEST_F(TextAttrFixture, LineSpacingTypedIntoTheFocusedBoxAppliesWhenLeftOrEntered)
{
    CVlxObjectBase* label = SelectedLabelForTyping();
    QComboBox* box = Main()->LineSpacingBox();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    QWidget* focus = QApplication::focusWidget();
    // The keys below go to the focus widget, so the test stops here if the box did not pass the
    // focus to its line edit.
    ASSERT_EQ(focus, box->lineEdit());
    box->lineEdit()->selectAll();
    QTest::keyClicks(focus, "a20");
    const size_t steps = UndoSteps();
    View()->SetFocus();
    Settle();
    EXPECT_EQ(Format(label).lineSpacing, 3u << 24 | 400u);
    EXPECT_EQ(box->currentText(), QStringLiteral("20 pt(At least)"));
    EXPECT_EQ(UndoSteps(), steps + 1);

    // Return applies at once, and once; leaving the box then has nothing new to apply.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(focus, "14");
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    // Without a letter the number means exactly, rule 4: 14 x 20 = 280.
    EXPECT_EQ(Format(label).lineSpacing, 4u << 24 | 280u);
    EXPECT_EQ(box->currentText(), QStringLiteral("14 pt(Exactly)"));
    View()->SetFocus();
    Settle();
    // Two steps in all: one for leaving with a20, one for Return with 14, none for leaving after
    // it.
    EXPECT_EQ(UndoSteps(), steps + 2);
}

TEST_F(TextAttrFixture, SizeTypedIntoTheFocusedBoxStaysThereAndAppliesOnceOnReturn)
{
    CVlxObjectBase* label = SelectedLabelForTyping();
    QComboBox* box = Main()->FontSizeBox();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    Settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, box->lineEdit());
    const size_t steps = UndoSteps();
    vlxtest::TakeShownMessages();
    const auto type = [&](const char* keys) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(focus, keys);
    };

    // Out of range: refused with the limits, nothing applied.
    for (const char* typed : {"200", "0"}) {
        type(typed);
        QTest::keyClick(focus, Qt::Key_Return);
    }
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Please enter a number from 1 to 128.");
    EXPECT_EQ(UndoSteps(), steps);

    // Delete edits the box's text and leaves the selected label alone.
    type("28");
    QTest::keyClick(focus, Qt::Key_Home);
    QTest::keyClick(focus, Qt::Key_Delete);
    Settle();
    // Home and Delete take the 2 from 28. Were Delete handled as the frame's command, the label
    // would be gone and the selection empty.
    EXPECT_EQ(box->currentText(), "8");
    EXPECT_FALSE(View()->Selection().IsEmpty());
    EXPECT_EQ(UndoSteps(), steps);

    // Return applies a listed size once (the box would otherwise report it as chosen too).
    QTest::keyClicks(focus, "1");
    // The caret still stands at the start, so the 1 lands before the 8 and makes 18, stored as 36.
    EXPECT_EQ(box->currentText(), "18");
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Format(label).font.lfHeight, 36);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

TEST_F(TextAttrFixture, FaceChosenInTheFontNameBoxAppliesToTheSelectionOnce)
{
    CVlxObjectBase* label = SelectedLabelForTyping();
    QComboBox* box = Main()->FontNameBox();
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->currentText(), QString::fromUtf8(Format(label).font.lfFaceName));
    const size_t steps = UndoSteps();

    // Picked in the list: applied at once.
    const int serif = box->findText(QStringLiteral("Liberation Serif"));
    // findText gives -1 for a face that is not listed, so the test needs the Liberation fonts on
    // the machine.
    ASSERT_GE(serif, 0);
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(serif, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    Settle();
    EXPECT_STREQ(Format(label).font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(UndoSteps(), steps + 1);

    // Typed into the closed box: shown as it is typed, applied once on Return.
    Main()->activateWindow();
    box->setFocus();
    Settle();
    // Here the box itself holds the focus, not a line edit as in the size and spacing boxes, so
    // the keys go to the box.
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, "liberation mono");
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Mono"));
    EXPECT_STREQ(Format(label).font.lfFaceName, "Liberation Serif") << "nothing applied while typing";
    EXPECT_EQ(UndoSteps(), steps + 1);
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
    EXPECT_STREQ(Format(label).font.lfFaceName, "Liberation Mono");
    EXPECT_EQ(Format(label).fontType, 4);
    EXPECT_EQ(UndoSteps(), steps + 2);

    // Typed and left without Return: the box shows the label's face again.
    QTest::keyClicks(box, "liberation sans");
    View()->SetFocus();
    Settle();
    // Unlike the line spacing box, this one drops unentered text when it is left and returns to
    // the label's face.
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Mono"));
    EXPECT_STREQ(Format(label).font.lfFaceName, "Liberation Mono");
    EXPECT_EQ(UndoSteps(), steps + 2);
}

TEST_F(TextAttrFixture, BoldOnMixedLabelsMakesBothPlainAndIsSaved)
{
    CVlxObjectBase* bold = Label(24, 700);
    CVlxObjectBase* plain = Label(24, 400);
    Select({bold, plain});
    // 2 stands for a mixed selection. The command takes mixed as on, so both labels become plain
    // and not bold.
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nBold, 2);
    Main()->RouteCommand(kCmdBold);
    EXPECT_EQ(Format(bold).font.lfWeight, 400);
    EXPECT_EQ(Format(plain).font.lfWeight, 400);
    EXPECT_EQ(UndoSteps(), 1u);

    // Saved and opened again, both keep weight 400 at byte 92 of their format block.
    const LONG ids[] = {bold->Core()->GetId(), plain->Core()->GetId()};
    // The objects go with the document when it closes, so the ids are noted above to find them
    // again after loading.
    View()->Selection().RemoveAll(FALSE);
    const std::string path = vlxtest::MakeTempDir() + "/bold.vlx";
    ASSERT_TRUE(m_child->Document()->DoSave(path, true));
    m_child->close();
    Settle();
    ASSERT_NE(s_app->OpenDocumentFile(path), nullptr);
    // Must be set before the document is read again, since the frame it pointed to was closed.
    m_child = Main()->ActiveChildFrame();
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    ASSERT_NE(layer, nullptr);
    for (const LONG id : ids) {
        const VlxObjectList& objects = *layer->GetObjectList();
        const auto found = std::find_if(objects.begin(), objects.end(),
                                        [id](CVlxObjectBase* object) { return object->Core()->GetId() == id; });
        ASSERT_NE(found, objects.end());
        CVlxObjectBase* object = *found;
        uint8_t block[sizeof(TextFormat)];
        // Read as raw bytes, so the check holds the weight to offset 92 and not just to a member
        // name; memcpy reads it from there without regard to alignment.
        Text(object)->GetTextFormat(block);
        int32_t weight = 0;
        std::memcpy(&weight, block + 92, sizeof weight);
        EXPECT_EQ(weight, 400);
    }
}

TEST_F(TextAttrFixture, ScaleButtonStepsEachLabelFromItsOwnScale)
{
    CVlxObjectBase* wide = Label(24, 400, 200);
    CVlxObjectBase* narrow = Label(24, 400, 95);
    Select({wide, narrow});
    Main()->RouteCommand(kCmdScaleButton);
    // The button goes to the next scale in its series: after 200 it starts over at 33, and 95 goes
    // up to 100. The labels differ, yet neither takes the other's value.
    EXPECT_EQ(Format(wide).charScale, 33);
    EXPECT_EQ(Format(wide).font.lfWidth, 33);
    EXPECT_EQ(Format(narrow).charScale, 100);
    EXPECT_EQ(Format(narrow).font.lfWidth, 100);
}

TEST_F(TextAttrFixture, GrowAndShrinkStopAtTheLimits)
{
    CVlxObjectBase* large = Label(144);
    Select({large});
    Main()->RouteCommand(kCmdGrow);
    EXPECT_EQ(Format(large).font.lfHeight, 146) << "72 points grow to 73";

    View()->Selection().RemoveAll(FALSE);
    CVlxObjectBase* tiny = Label(2);
    Select({tiny});
    // Making the label may have marked the document as changed; cleared here, the flag speaks for
    // the shrink command alone.
    m_child->Document()->SetModifiedFlag(false);
    Main()->RouteCommand(kCmdShrink);
    EXPECT_EQ(Format(tiny).font.lfHeight, 2) << "1 point stays";
    EXPECT_FALSE(m_child->Document()->IsModified()) << "nothing was applied";
}

TEST_F(TextAttrFixture, EnablingFollowsTheTextOfTheSelection)
{
    CVlxObjectBase* label = Label();
    CVlxObjectBase* rect = Make(kKindRect);
    EXPECT_FALSE(Main()->HandlesCommand(kCmdBold)) << "nothing selected";
    Select({label});
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->HandlesCommand(kCmdBold));
    EXPECT_TRUE(Main()->HandlesCommand(kCmdAlignLeft));
    EXPECT_EQ(Main()->TextAttributes()->Checked(kCmdAlignLeft), true) << "a new label is left aligned";
    EXPECT_TRUE(Main()->FontSizeBox()->isEnabled());
    EXPECT_EQ(Main()->FontNameBox()->currentText(), QString::fromUtf8(Format(label).font.lfFaceName))
        << "the label's face is listed and shown";

    // The label was not removed, so it and the rectangle are both selected; one object without
    // text is enough to disable the commands.
    Select({rect});
    Main()->UpdateCommandUI();
    for (const unsigned command :
         std::initializer_list<unsigned>{kCmdBold, kCmdAlignLeft, kCmdBullets, kCmdGrow, ID_FONT_SIZE_BOX})
        EXPECT_FALSE(Main()->HandlesCommand(command)) << command;
    EXPECT_FALSE(Main()->FontSizeBox()->isEnabled());
    EXPECT_TRUE(Main()->FontSizeBox()->currentText().isEmpty());

    const size_t steps = UndoSteps();
    // Routed directly, past any greyed button, so the refusal must come from the frame.
    Main()->RouteCommand(kCmdItalic);
    EXPECT_EQ(UndoSteps(), steps) << "a disabled command does nothing";
}

TEST_F(TextAttrFixture, AnAddInTextKindWithoutCharacterPagesTakesOnlyTheParagraphCommands)
{
    KindDefaultsLibrary library;
    library.defaults.pageSets = 0x1; // paragraph pages, no character pages
    Main()->TextAttributes()->SetAddInLibrary(&library);
    // The frame keeps a pointer to the local library. This object is declared after it and
    // destroyed before it, so the pointer is taken back even when an ASSERT ends the test early.
    struct Restore {
        ~Restore() { Main()->TextAttributes()->SetAddInLibrary(nullptr); }
    } restore;
    CVlxObjectBase* addIn = Make(kKindExternalText);
    const auto external = QueryObjectInterface<IExternalObject>(addIn, IID_IExternalObject);
    ASSERT_TRUE(external);
    // The host lends the text only to an add-in whose kind declares text: a circle text's.
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = IID_IDBTextAddIn;
    external->SetAddInIdentity(&identity);
    ASSERT_EQ(external->CreateAddIn(), S_OK);
    ASSERT_TRUE(Text(addIn)) << "the add-in text host lends its text";

    Select({addIn});
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->HandlesCommand(kCmdAlignLeft));
    EXPECT_TRUE(Main()->HandlesCommand(kCmdBullets));
    for (const unsigned command : std::initializer_list<unsigned>{kCmdBold, kCmdItalic, kCmdGrow, ID_FONT_SIZE_BOX})
        EXPECT_FALSE(Main()->HandlesCommand(command)) << command;
    EXPECT_FALSE(Main()->FontSizeBox()->isEnabled());

    // With both bits the kind takes every text command; without bit 0 none of the paragraph's.
    library.defaults.pageSets = 0x3;
    // Bit 0 stands for the paragraph commands and bit 1 for the character ones; with 0x2 growing
    // stays enabled while alignment is refused.
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->HandlesCommand(kCmdGrow));
    EXPECT_TRUE(Main()->HandlesCommand(kCmdAlignLeft));
    library.defaults.pageSets = 0x2;
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->HandlesCommand(kCmdGrow));
    EXPECT_FALSE(Main()->HandlesCommand(kCmdAlignLeft));
}

TEST_F(TextAttrFixture, NotificationsShowMixedValuesAsEmptyBoxes)
{
    QComboBox* sizes = Main()->FontSizeBox();
    EXPECT_EQ(Send(TEN_FONTSIZE, 21), 1);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10.5"));
    // 21 half points is 10.5, which the list lacks: the text is shown but no entry is selected. 24
    // is the listed 12, and 0, the report for mixed sizes, empties the box.
    EXPECT_EQ(sizes->currentIndex(), -1);
    Send(TEN_FONTSIZE, 24);
    EXPECT_EQ(sizes->currentIndex(), sizes->findText(QStringLiteral("12")));
    Send(TEN_FONTSIZE, 0);
    EXPECT_TRUE(sizes->currentText().isEmpty());

    QComboBox* names = Main()->FontNameBox();
    ASSERT_GT(names->count(), 0);
    // A copy, so the character set can be changed below. Its address travels in wParam, which
    // works because Send returns after the message is handled.
    FaceRecord face = Main()->FontNameCombo()->Face(0);
    Send(TEN_FACE, reinterpret_cast<plat::WPARAM>(&face));
    EXPECT_EQ(names->currentIndex(), 0);
    face.charSet = 77; // the name alone still finds it
    Send(TEN_FACE, reinterpret_cast<plat::WPARAM>(&face));
    EXPECT_EQ(names->currentIndex(), 0);
    const FaceRecord mixed{};
    Send(TEN_FACE, reinterpret_cast<plat::WPARAM>(&mixed));
    EXPECT_EQ(names->currentIndex(), -1);

    QComboBox* spacing = Main()->LineSpacingBox();
    Send(TEN_LINESPACING, 5u << 24 | 40u);
    // Rule 5 with 40 has an entry in the list; rule 4 with 360 is spelt out in points, 360 / 20 =
    // 18.
    EXPECT_EQ(spacing->currentIndex(), 2);
    Send(TEN_LINESPACING, 4u << 24 | 360u);
    EXPECT_EQ(spacing->currentText(), QStringLiteral("18 pt(Exactly)"));

    EXPECT_EQ(Send(TEN_BOLD, 1), 1);
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nBold, 1);
}

TEST_F(TextAttrFixture, PickerResultColoursTheSelectionUnlessCancelled)
{
    CVlxObjectBase* first = Label();
    CVlxObjectBase* second = Label();
    Select({first, second});
    const uint32_t before = Format(first).textColour;
    // wParam 0 says the picker was cancelled, so the colour in lParam is ignored. As a COLORREF,
    // 0x0000FF is red.
    EXPECT_EQ(Send(PKN_RESULT, 0, 0x0000FF), 0);
    EXPECT_EQ(Format(first).textColour, before);
    EXPECT_EQ(UndoSteps(), 0u);

    // The picker opened a pending step; the chosen colour commits it.
    VlxObjectList selected{first, second};
    // The test opens the step in the picker's place. The result must commit this one and not add
    // its own, or the count would be 2.
    View()->AddUndoRecord(kUndoModifyProperty, &selected, TRUE);
    EXPECT_EQ(Send(PKN_RESULT, 1, 0x0000FF), 1);
    EXPECT_EQ(Format(first).textColour, 0x0000FFu);
    EXPECT_EQ(Format(second).textColour, 0x0000FFu);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_crLastColor, 0x0000FFu);

    // The button applies the last colour to another selection, as one step.
    View()->Selection().RemoveAll(FALSE);
    CVlxObjectBase* third = Label();
    Select({third});
    // No step is pending this time, so the button has to record its own, which makes 2.
    Main()->RouteCommand(32845);
    QApplication::processEvents();
    EXPECT_EQ(Format(third).textColour, 0x0000FFu);
    EXPECT_EQ(UndoSteps(), 2u);
    EXPECT_EQ(Send(PKN_RESULT, 1, static_cast<plat::LPARAM>(0xFFFFFFFFu)), 0) << "no colour";
}

TEST_F(TextAttrFixture, ThePickersOwnLoopColoursTheSelectionOrCancels)
{
    CVlxObjectBase* label = Label();
    Select({label});
    const COLORREF before = Format(label).textColour;
    const size_t steps = UndoSteps();
    // Opens the picker, whose loop runs until it closes: act runs once on the popup (it
    // holds the capture), after which the loss of the capture closes it.
    const auto runPicker = [](const std::function<void(plat::HWND)>& act) {
        // MFM_SHOWCOLORPICKER returns when the picker has closed, so the user's part has to run
        // from a timer inside the picker's loop.
        QTimer driver;
        driver.setInterval(0);
        bool acted = false;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            const plat::HWND popup = plat::GetCapture();
            // Until the popup is up, or after act has closed it, nothing holds the capture and the
            // tick passes.
            if (!popup) return;
            if (acted) {
                // The picker is still open after act, so this ends its loop; otherwise Send would
                // not return.
                plat::ReleaseCapture();
                return;
            }
            // Set before the call, so a tick during act can't run it a second time.
            acted = true;
            act(popup);
        });
        driver.start();
        EXPECT_EQ(Send(MFM_SHOWCOLORPICKER), 1);
        driver.stop();
        EXPECT_TRUE(acted);
        Settle();
    };

    runPicker([](plat::HWND) { plat::ReleaseCapture(); });
    EXPECT_EQ(Format(label).textColour, before);
    EXPECT_EQ(UndoSteps(), steps) << "a cancelled picker records nothing";

    runPicker([](plat::HWND popup) {
        // The test doesn't assume which colour lies at 70, 50: it reads the last colour from the
        // cache and compares the label with it.
        plat::SendMessage(popup, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(70, 50));
        plat::SendMessage(popup, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(70, 50));
    });
    const COLORREF picked = Main()->TextAttributes()->Cache().m_crLastColor;
    ASSERT_NE(picked, static_cast<COLORREF>(-1));
    EXPECT_EQ(Format(label).textColour, picked);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(TextAttrFixture, ASingleTableActsOnItsSelectedCellsOnly)
{
    View()->CreateTableObject(1000, 3000, 6000, 4000);
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    // A new object goes to the end of the layer's list, so the last one is the table.
    CVlxObjectBase* table = layer->GetObjectList()->back();
    const VlxObjectList cells = *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList();
    ASSERT_GE(cells.size(), 3u);
    View()->Selection().RemoveAll(FALSE);
    View()->Selection().Add(table, TRUE);
    table->SelectedCells() = {cells[0], cells[1]};
    View()->Selection().UpdateAttributeBars();
    Main()->UpdateCommandUI();
    ASSERT_TRUE(Main()->HandlesCommand(kCmdGrow));
    const int32_t size = Format(cells[0]).font.lfHeight;
    const int32_t untouched = Format(cells[2]).font.lfHeight;
    const size_t steps = UndoSteps();
    Main()->RouteCommand(kCmdGrow);
    EXPECT_EQ(Format(cells[0]).font.lfHeight, size + 2);
    EXPECT_EQ(Format(cells[1]).font.lfHeight, Format(cells[0]).font.lfHeight);
    EXPECT_EQ(Format(cells[2]).font.lfHeight, untouched);
    EXPECT_EQ(UndoSteps(), steps + 1);

    table->SelectedCells().clear();
    // HandlesCommand looks at the selected cells when asked, so no UpdateCommandUI is needed after
    // clearing them.
    EXPECT_FALSE(Main()->HandlesCommand(kCmdGrow)) << "a table without selected cells";
}

TEST_F(TextAttrFixture, OtherScaleDialogAppliesOnlyWhenConfirmed)
{
    CVlxObjectBase* label = Label();
    Select({label});
    UINT offered = 0;
    int answer = plat::IDCANCEL;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        auto* dialog = static_cast<CTextPercentDlg*>(request.dialog);
        offered = dialog->m_percent;
        // Written for either answer, so the first run proves that a cancelled dialog's value is
        // thrown away.
        dialog->m_percent = 150;
        return answer;
    });
    Main()->RouteCommand(kCmdScaleOther);
    EXPECT_EQ(offered, 100u) << "the dialog starts from the cached scale";
    EXPECT_EQ(Format(label).charScale, 100);
    EXPECT_EQ(UndoSteps(), 0u);
    // The hook holds answer by reference, so this changes what the same hook returns next.
    answer = plat::IDOK;
    Main()->RouteCommand(kCmdScaleOther);
    // The hook refers to locals of this test and must be gone before they are.
    plat::SetModalHook(nullptr);
    EXPECT_EQ(Format(label).charScale, 150);
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nCharScale, 150);
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(TextAttrFixture, ClosingEditorAndRefreshReachTheActiveView)
{
    CVlxObjectBase* label = Label(24, 700);
    Select({label});
    // Puts a wrong value into the cache; the refresh must bring back 1 from the label's weight of
    // 700.
    Send(TEN_BOLD, 0);
    EXPECT_EQ(Send(MFM_UPDATEATTRBARS), 1);
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nBold, 1) << "the selection reported again";
    VlxObjectList selected{label};
    View()->AddUndoRecord(kUndoModifyProperty, &selected, TRUE);
    EXPECT_EQ(Send(TEN_CLOSED), 1);
    EXPECT_EQ(UndoSteps(), 1u) << "the pending step is committed";
}

// An in-place editor that records the frame's messages and answers each with answer.
class InPlaceEditorRecorder : public plat::Window {
public:
    std::vector<std::pair<UINT, plat::WPARAM>> received;
    // 1 means the editor accepted the command, 0 that it refused.
    plat::LRESULT answer = 1;

    InPlaceEditorRecorder() { Create("editor", 0, plat::Rect(0, 0, 10, 10), nullptr); }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // Takes the editor commands, which lie between these two numbers, and leaves the rest,
        // such as creation messages, to the default handling.
        if (message < TEM_SETSELFACE || message > TEM_SETLINESPACING) return DefWindowProc(message, wParam, lParam);
        received.emplace_back(message, wParam);
        return answer;
    }
};

TEST_F(TextAttrFixture, InPlaceCommandsGoToTheEditorAndRecordNoStep)
{
    CVlxObjectBase* label = Label(24, 700);
    Select({label});
    InPlaceEditorRecorder editor;
    Doc()->SetEditWindow(editor.GetSafeHwnd());
    // The frame needs both the edit window, which gets the messages, and the edited object, whose
    // alignment is written when the editor accepts it.
    View()->SetEditedObject(label);
    Send(TEN_CHARSCALE, 100); // the editor reports the scale at its caret
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->HandlesCommand(kCmdBold));

    struct Case {
        unsigned command;
        const char* sizeText;
        std::pair<UINT, plat::WPARAM> message;
    };
    // The values follow from the cache and the box: bold 1 turns into 0, scale 100 goes to the
    // next step 150, and the typed 12.5 is sent as 25.
    const Case cases[] = {
        {kCmdBold, nullptr, {TEM_SETBOLD, 0}}, // the label was bold
        {kCmdGrow, nullptr, {TEM_STEPFONTSIZE, TRUE}},
        {kCmdShrink, nullptr, {TEM_STEPFONTSIZE, FALSE}},
        {kCmdScaleButton, nullptr, {TEM_SETCHARSCALE, 150}},
        {ID_FONT_SIZE_BOX, "12.5", {TEM_SETFONTSIZE, 25}},
        {kCmdAlignLeft + 1, nullptr, {TEM_SETHALIGN, 0}},
    };
    for (const Case& c : cases) {
        editor.received.clear();
        if (c.sizeText) Main()->FontSizeBox()->setEditText(QString::fromUtf8(c.sizeText));
        Main()->RouteCommand(c.command);
        ASSERT_EQ(editor.received.size(), 1u) << c.command;
        EXPECT_EQ(editor.received.front(), c.message) << c.command;
    }
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nBold, 0);
    EXPECT_EQ(Format(label).hAlign, kTextAlignCentre) << "the accepted alignment is written to the object";
    EXPECT_EQ(UndoSteps(), 0u) << "the editor keeps its own steps";

    // A refused alignment changes neither the object nor the cache.
    editor.answer = 0;
    Main()->RouteCommand(kCmdAlignLeft + 3);
    EXPECT_EQ(Format(label).hAlign, kTextAlignCentre);
    EXPECT_EQ(Main()->TextAttributes()->Cache().m_nHorzAlign, kTextAlignCentre);

    // The editor is a local window; the document must let go of its handle before it is destroyed.
    Doc()->SetEditWindow(nullptr);
    View()->SetEditedObject(nullptr);
}

} // namespace
