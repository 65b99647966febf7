/*
 * Runs the formula editor dialog through its visible behaviour: pictures, palettes, splitter
 * dragging, stored window layout, help, the about box and label widths. A test builds a formula,
 * opens the editor on it, sends commands or mouse events, and then reads the layout, the widgets
 * or the registry. The settings key is deleted before a test body, so a test that needs a stored
 * value writes it before it opens its dialog. Modal dialogs and message boxes go through hooks,
 * which lets the tests answer them without a user.
 */
#include "formula/CFormulaEditorDlg.h"
#include "formula/CFormulaEditorDlgTracker.h"
#include "formula/CFmlAboutDlg.h"
#include "formula/CFormulaTree.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaModule.h"
#include "formula/FormulaPictures.h"
#include "formula/FormulaVariable.h"
#include "formula/FormulaEditorLayout.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::testing;

namespace {

class FormulaEditorTest : public FormulaFixture {
protected:
    // Deletes what an earlier test or run stored, since closing an editor writes to this same key
    // and the next opening would read it.
    FormulaEditorTest() { plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey); }
    static std::optional<std::string> Stored(const char* name)
    {
        auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey);
        // A missing key and a missing value both come back as an empty optional, so callers check
        // has_value() or compare the optional directly.
        return key ? key->GetString(name) : std::nullopt;
    }

    vlxtest::HookGuard m_hooks;
};

} // namespace

namespace {

QImage IconImage(const QIcon& icon, QSize size = {kPaletteImageSize, kPaletteImageSize})
{
    // Both sides of a comparison pass through here, so they share one pixel format that keeps the
    // alpha channel, and QImage equality depends on the pixels alone.
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(FormulaPictures, ThePaletteImagesAndToolBarButtonsAreDrawnAndDistinct)
{
    const QImage& bitmap = PaletteBitmap();
    // The strip is 192 pixels wide, room for 192 / 16 = 12 pictures of 16 x 16 side by side.
    EXPECT_EQ(bitmap.size(), QSize(192, 16));
    for (int i = 0; i < kPaletteImageCount; ++i) {
        const QImage image = IconImage(PaletteIcon(i));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << i; // magenta is transparent
        // Counts the pixels that are not transparent; more than 10 of the 256 must be drawn, which
        // catches a blank cell in the strip.
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) drawn += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_GT(drawn, 10) << i;
        // Comparing with the earlier pictures only covers each pair once and keeps a picture from
        // being compared with itself.
        for (int j = 0; j < i; ++j) EXPECT_NE(image, IconImage(PaletteIcon(j))) << i << " " << j;
    }
    // The first index past the end gives a null icon.
    EXPECT_TRUE(PaletteIcon(kPaletteImageCount).isNull());

    const int commands[] = {57665, 57635, 57634, 57637, 32780, 32834, 32814, 32781, 32776, 32777, 32778, 32779, 32818};
    std::vector<QImage> seen;
    for (int command : commands) {
        const QImage image = IconImage(ToolBarIcon(command), {16, 15});
        // A null icon would yield an empty image, so the size is settled before the pictures are
        // compared.
        ASSERT_EQ(image.size(), QSize(16, 15)) << command;
        for (const QImage& other : seen) EXPECT_NE(image, other) << command;
        seen.push_back(image);
    }
    // A command without a picture gets a null icon, not a blank one.
    EXPECT_TRUE(ToolBarIcon(57670).isNull());
}

TEST_F(FormulaEditorTest, ToolBarShowsPicturesAndPalettesTheirImages)
{
    auto variable = std::make_unique<CFormulaVariable>();
    variable->SetName("X");
    variable->SetNumber(true);
    // The variable goes into the set before the editor is built, so that the variable palette has
    // an entry to show.
    set.AddVariable(std::move(variable));
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    QAction* exit = editor.ToolBarAction(57665);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(IconImage(exit->icon(), {16, 15}), IconImage(ToolBarIcon(57665), {16, 15}));
    auto* bar = editor.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // The tool bar makes its own button for an action, so the style has to be read from that
    // widget and not from the action.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(exit));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // Pairs a palette with the picture of its top item. The operator palette uses the field group
    // picture for its root.
    const struct {
        int pane;
        int image;
    } roots[] = {{FormulaEditorLayout::kFieldPane, kImageFieldRoot},
                 {FormulaEditorLayout::kOperatorPane, kImageFieldGroup},
                 {FormulaEditorLayout::kFunctionPane, kImageFunctionGroup},
                 {FormulaEditorLayout::kVariablePane, kImageVariableGroup}};
    for (const auto& r : roots) {
        const QTreeWidgetItem* top = editor.Palette(r.pane)->topLevelItem(0);
        ASSERT_NE(top, nullptr) << r.pane;
        EXPECT_EQ(IconImage(top->icon(0)), IconImage(PaletteIcon(r.image))) << r.pane;
    }
    // A variable under its group carries the variable image.
    const QTreeWidgetItem* numbers = editor.Palette(FormulaEditorLayout::kVariablePane)->topLevelItem(0)->child(0);
    // The lines below dereference this item, so a missing group must end the test here.
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->text(0), "Number");
    EXPECT_EQ(IconImage(numbers->icon(0)), IconImage(PaletteIcon(kImageVariableGroup)));
    // X is the only variable in the set and is numeric, so the group holds exactly one child.
    ASSERT_EQ(numbers->childCount(), 1);
    EXPECT_EQ(IconImage(numbers->child(0)->icon(0)), IconImage(PaletteIcon(kImageVariable)));
}

TEST_F(FormulaEditorTest, AFreshProfileOpensAt640By480WithFourEqualPalettes)
{
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    EXPECT_EQ(editor.size(), QSize(640, 480));
    EXPECT_EQ(editor.windowTitle(), "Calcora - Total");
    // A quarter of 640 is 160: the first three right edges are 160 - 2, 320 - 2 and 480 - 2, and
    // the last pane runs to 640.
    const int rights[] = {158, 318, 478, 640};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor.Layout().m_panes[size_t(FormulaEditorLayout::kFieldPane + i)].right, rights[i]);
    EXPECT_EQ(editor.Palette(FormulaEditorLayout::kOperatorPane)->topLevelItem(0)->text(0), "Operators");

    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane)
        editor.ShowPane(pane, false);
    // Once the palettes are gone the formula pane fills the area they shared.
    EXPECT_EQ(editor.Layout().m_panes[FormulaEditorLayout::kFormulaPane], editor.PaneArea());
    EXPECT_FALSE(editor.ToolBarAction(32818)->isEnabled());
    EXPECT_FALSE(editor.ToolBarAction(32777)->isChecked());
    // The tool bar button shows a palette again.
    editor.ToolBarAction(32777)->trigger();
    EXPECT_TRUE(editor.ToolBarAction(32818)->isEnabled());
    EXPECT_TRUE(editor.ToolBarAction(32777)->isChecked());
    EXPECT_TRUE(editor.Palette(FormulaEditorLayout::kOperatorPane)->isVisible());
    // A second trigger hides the palette again, so the button works as a toggle and the editor
    // closes with its four palettes hidden.
    editor.ToolBarAction(32777)->trigger();

    // Closing an untouched formula asks nothing and stores the layout.
    vlxtest::TakeShownMessages();
    editor.reject();
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    // The result is Accepted although the dialog was closed through reject().
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_TRUE(Stored("Formula").has_value());
    // One character for visibility plus 16 for the rectangle. The field palette was hidden above,
    // hence its '0'.
    EXPECT_EQ(Stored("Formula")->size(), 17u);
    EXPECT_EQ(Stored("Field")->front(), '0');
}

TEST_F(FormulaEditorTest, ClosingAFormulaWithAnEmptyPlaceAsksAboutSyntaxErrors)
{
    // The bare CFormulaBase is the empty place: RETURN has an operand slot, but nothing is filled
    // in.
    auto root = Formula("Total", Return(std::make_unique<CFormulaBase>()));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    // Touch the formula: a syntax check marks it.
    editor.FormulaWindow().SendMessage(plat::WM_COMMAND, 32781);
    // The syntax check reports its failure in a message box; taking it here keeps it apart from
    // the question asked on closing.
    vlxtest::TakeShownMessages();

    // The first answer is Cancel, which must leave the dialog open; the hook set further down
    // replaces this one and answers OK.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return int(plat::IDCANCEL); });
    EXPECT_FALSE(editor.CloseEditor());
    EXPECT_TRUE(editor.isVisible());

    std::vector<std::string> asked;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& request) {
        asked.push_back(request.text);
        return int(plat::IDOK);
    });
    EXPECT_TRUE(editor.CloseEditor());
    // Comparing the whole list also proves that the question came only once.
    EXPECT_EQ(asked, (std::vector<std::string>{"There are syntax errors in this formula, save it anyway?"}));
    // The user's consent to save does not turn a failed check into a passed one.
    EXPECT_FALSE(root->SyntaxChecked());
}

TEST_F(FormulaEditorTest, DraggingASplitterShowsAnInvertedRectangleAndMovesThePanesOnRelease)
{
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    // Kept to show later that a cancelled drag leaves the pane exactly as it was.
    const plat::Rect before = editor.Layout().m_panes[FormulaEditorLayout::kFieldPane];
    ASSERT_EQ(before.right, 158);
    // Taken before the button goes down, because the tracker's picture is compared with this
    // untouched image pixel by pixel.
    const QImage screen = editor.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Every other pixel of the rectangle is inverted, the rest is left as it was: a 2 x 2
    // block holds two of each.
    auto halftoned = [&](QPoint at) {
        int inverted = 0;
        int kept = 0;
        for (const QPoint p : {at, at + QPoint(1, 0), at + QPoint(0, 1), at + QPoint(1, 1)}) {
            // The mask drops the alpha byte so that only colour is compared. White 0xFFFFFF
            // inverts to 0x000000 and grey 0x808080 to 0x7F7F7F; no colour equals its own inverse,
            // so a pixel can never count for both sums.
            const QRgb shown = editor.Tracker().Picture().pixel(p) & 0xFFFFFF;
            inverted += shown == (~screen.pixel(p) & 0xFFFFFF);
            kept += shown == (screen.pixel(p) & 0xFFFFFF);
        }
        return inverted == 2 && kept == 2;
    };
    auto restored = [&](QPoint at) { return editor.Tracker().Picture().pixel(at) == screen.pixel(at); };
    auto mouse = [&editor](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        // Qt reports the buttons still held after the event, so a release carries none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, editor.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    };

    // Hovering a splitter shows the splitter cursor.
    mouse(QEvent::MouseMove, Qt::NoButton, QPoint(159, 100));
    EXPECT_EQ(editor.cursor().shape(), Qt::BitmapCursor);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(159, 100));
    // The checks that follow read the tracker's picture, so they need a drag that has really
    // begun.
    ASSERT_EQ(editor.DraggedSplitter(), 1);
    EXPECT_TRUE(halftoned({159, 100}));
    mouse(QEvent::MouseMove, Qt::NoButton, QPoint(229, 100));
    // The old place is drawn again, which restores it.
    EXPECT_TRUE(restored({159, 100}) && restored({160, 100}) && restored({159, 101}));
    EXPECT_TRUE(halftoned({229, 100}));

    // Another button cancels the drag; nothing moves.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(229, 100));
    EXPECT_EQ(editor.DraggedSplitter(), FormulaEditorLayout::kNoSplitter);
    EXPECT_FALSE(editor.Tracker().isVisible());
    EXPECT_EQ(editor.Layout().m_panes[FormulaEditorLayout::kFieldPane], before);

    // Starts over from the original place, since the cancelled drag left the splitter there.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(159, 100));
    mouse(QEvent::MouseMove, Qt::NoButton, QPoint(229, 100));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(229, 100));
    // The splitter moved 229 - 159 = 70 pixels, and 158 + 70 = 228.
    EXPECT_EQ(editor.Layout().m_panes[FormulaEditorLayout::kFieldPane].right, 228);
    // QRect::right() is the last pixel inside, so adding 1 gives the edge: the palette ends 2
    // pixels before its pane.
    EXPECT_EQ(editor.Palette(FormulaEditorLayout::kFieldPane)->geometry().right() + 1, 226);
    editor.reject();
}

TEST_F(FormulaEditorTest, ClosingStoresTheCentredWindowAndAFullScreenRectangleOpensMaximised)
{
    // The expected position is worked out from the real screen, so the test does not depend on one
    // resolution.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto root = Formula("Total", Return(Num("1")));
    {
        // The inner block destroys this editor before a second one opens with a changed stored
        // rectangle.
        CFormulaEditorDlg editor(set, *root);
        editor.show();
        EXPECT_FALSE(editor.isMaximized());
        editor.reject();
    }
    // Centred on the work area, whatever its size.
    const plat::Rect centred{plat::Point{(screen.width() - 640) / 2, (screen.height() - 480) / 2},
                             plat::Size{640, 480}};
    // On a work area of 1920 x 1080, for example, the window would stand at ((1920 - 640) / 2,
    // (1080 - 480) / 2) = (640, 300).
    EXPECT_EQ(Stored("Border"), FormulaEditorLayout::FormatRect(centred));
    const std::string formula = Stored("Formula").value_or("");
    EXPECT_EQ(formula.size(), 17u);
    // The formula pane is visible, so its stored value starts with '1'.
    EXPECT_EQ(formula.front(), '1');

    // A rectangle wider and taller than the work area is fitted to it, so it covers it.
    plat::RegistryKey::Create(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey)
        ->SetString("Border", "-0100810-0100900");
    // Built after the Border value is written, because the stored rectangle decides how this
    // window opens.
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    EXPECT_TRUE(editor.isMaximized());
    editor.reject();
}

TEST_F(FormulaEditorTest, HelpOpensThePageOfTheFocusedPaneFromTheFallbackWhenThePrimaryLacksIt)
{
    // The primary folder stays empty and the pages exist only in the fallback, so a page that
    // opens proves the second lookup.
    const std::string primary = vlxtest::MakeTempDir();
    const std::string fallback = vlxtest::MakeTempDir();
    for (const char* topic : {"401", "406", "408", "409", "410"})
        std::ofstream(fallback + "/" + topic + ".html") << "help";
    // These paths belong to the module and not to the fixture, so they outlive the dialog and are
    // cleared once the help checks are done.
    Module().helpPath = primary;
    Module().fallbackHelpPath = fallback;
    std::vector<std::string> opened;
    plat::SetModalHook([&opened](const plat::ModalRequest& request) {
        // What request.dialog points to depends on the kind: for a help topic it is the path as a
        // string. Only the file name is kept, since the temporary folder differs from run to run.
        if (request.kind == "help-topic")
            opened.push_back(std::filesystem::path(*static_cast<std::string*>(request.dialog)).filename());
        return int(plat::IDOK);
    });
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    // Qt gives keyboard focus only to widgets in the active window, and the page is chosen by the
    // focused pane.
    QApplication::setActiveWindow(&editor);
    // The null entry stands for no focus at all, which opens the general page.
    const struct {
        QWidget* focus;
        const char* page;
    } cases[] = {{editor.FormulaWindow().GetWidget(), "410.html"},
                 {editor.Palette(FormulaEditorLayout::kVariablePane), "409.html"},
                 {editor.Palette(FormulaEditorLayout::kOperatorPane), "408.html"},
                 {editor.Palette(FormulaEditorLayout::kFieldPane), "406.html"},
                 {nullptr, "401.html"}};
    for (const auto& c : cases) {
        if (c.focus) c.focus->setFocus();
        else if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
        // Emptied for each case, so the comparison sees only the page opened by the command that
        // follows.
        opened.clear();
        editor.OnCommand(ID_HELP);
        EXPECT_EQ(opened, std::vector<std::string>{c.page}) << c.page;
    }
    // Without a page in either folder nothing opens.
    editor.Palette(FormulaEditorLayout::kFunctionPane)->setFocus();
    // The function palette's page was left out of the files written above, so both lookups fail.
    opened.clear();
    editor.OnCommand(ID_HELP);
    EXPECT_TRUE(opened.empty());
    Module().helpPath.clear();
    Module().fallbackHelpPath.clear();

    // About shows the component's box with its one button.
    std::string aboutTitle;
    // Replaces the help hook. The kind is tested before the cast, because another kind would carry
    // a different object.
    plat::SetModalHook([&aboutTitle](const plat::ModalRequest& request) {
        if (request.kind != "CFmlAboutDlg") return int(plat::IDCANCEL);
        auto& about = *static_cast<CFmlAboutDlg*>(request.dialog);
        aboutTitle = about.windowTitle().toStdString();
        EXPECT_EQ(about.findChildren<QPushButton*>().size(), 1);
        return int(plat::IDOK);
    });
    editor.OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(aboutTitle, "Calcora");
    editor.reject();
}

namespace {

// The text rectangle the style gives an item's label in its row, less the margins it keeps
// on both sides of the text.
QRect LabelRect(const QTreeWidget& tree, const QTreeWidgetItem* item)
{
    // Rebuilds the option the view would hand to the style, so that the text rectangle is the one
    // used for painting.
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = tree.visualItemRect(item);
    // Without these flags the style would leave no room for the icon or the text, and the
    // rectangle would be wrong.
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = item->text(0);
    option.icon = item->icon(0);
    option.decorationSize = tree.iconSize();
    option.font = tree.font();
    option.fontMetrics = tree.fontMetrics();
    const QRect text = tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
    // Qt's common style keeps the focus frame margin plus one pixel on both sides of the text.
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    return text.adjusted(margin, 0, -margin, 0);
}

// The part of a label the style would cut short in its row.
QString ShownLabel(const QTreeWidget& tree, const QTreeWidgetItem* item)
{
    // elidedText returns the text unchanged when it fits, so any difference from the item's text
    // means the label is cut.
    return tree.fontMetrics().elidedText(item->text(0), Qt::ElideRight, LabelRect(tree, item).width());
}

// How far a label reaches beyond the visible part of its palette (0 when it lies inside).
int HiddenPart(const QTreeWidget& tree, const QTreeWidgetItem* item)
{
    const QRect label = LabelRect(tree, item);
    // Item rectangles are in viewport coordinates, so this end can be held against the viewport's
    // width. A label starting at 40 and 100 wide ends at 140; in a viewport of 120 it hides 20.
    const int end = label.left() + tree.fontMetrics().horizontalAdvance(item->text(0));
    return std::max(0, end - tree.viewport()->width());
}

} // namespace

TEST_F(FormulaEditorTest, EveryPaletteLabelShowsWholeAtTheDefaultSize)
{
    // Comes before the editor is built, because the opening width depends on the labels the
    // palettes hold.
    set.ResetDesign();
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    // A first opening widens the editor for its labels, within the screen.
    EXPECT_GT(editor.width(), FormulaEditorLayout::kMinWidth);
    EXPECT_LE(editor.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_EQ(editor.height(), FormulaEditorLayout::kMinHeight);
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane)
        editor.Palette(pane)->expandAll();
    // Lets pending layout work finish before the item rectangles are read; items under a closed
    // folder would have had none.
    QApplication::processEvents();
    int checked = 0;
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane) {
        const CFormulaTree& tree = *editor.Palette(pane);
        // The iterator accepts only a non-const tree, hence the cast; the loop just reads the
        // items. The count goes up with each item visited.
        for (QTreeWidgetItemIterator it(const_cast<CFormulaTree*>(&tree)); *it; ++it, ++checked) {
            EXPECT_EQ(ShownLabel(tree, *it), (*it)->text(0)) << "pane " << pane;
            EXPECT_EQ(HiddenPart(tree, *it), 0) << "pane " << pane << ": " << (*it)->text(0).toStdString();
        }
    }
    // Keeps the test from passing on empty palettes, where the loop would have nothing to compare.
    EXPECT_GT(checked, 50) << "the operator and function palettes are filled";
    editor.reject();
}
