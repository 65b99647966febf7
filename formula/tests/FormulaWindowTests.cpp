/*
 * Tests the formula window with real widgets: drawing, selection, drag and drop, clipboard keys,
 * scrolling and the dialogs that change nodes, together with the palette tree that supplies drag
 * data. The fixture creates a host window with the formula window inside it and shows it. Show
 * attaches a formula and sends the layout message, after which node bounds can be used to aim at
 * nodes. Input arrives as window messages, Qt events or direct calls to the drop methods, and the
 * tests then read the formula's tree, the current node and the touched flag.
 */
#include "formula/CEnterValueDlg.h"
#include "formula/CFormulaTree.h"
#include "formula/CFormulaWnd.h"
#include "formula/CSetupSwitchDlg.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaLayout.h"
#include "formula/FormulaPictures.h"
#include "formula/NodeTransfer.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace formula;
using namespace formula::testing;

namespace {

class FormulaWindowTest : public FormulaFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // windows.
        ASSERT_TRUE(m_host.Create("host", plat::WS_OVERLAPPED, {0, 0, 420, 320}, nullptr));
        ASSERT_TRUE(m_window.CreateIn(m_host.GetSafeHwnd(), {0, 0, 400, 300}));
        plat::ShowWindow(m_host.GetSafeHwnd(), plat::SW_SHOW);
        // Focus and key handling need an active window, which a test run does not get by itself.
        QApplication::setActiveWindow(m_host.GetWidget());
        // The clipboard is shared by the whole process, so content left by an earlier test would
        // spoil the checks for an empty one.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The formula window goes first, because it is a child of the host.
        m_window.DestroyWindow();
        m_host.DestroyWindow();
    }
    void Show(CFormulaBeginEnd& root)
    {
        m_window.SetFormulaRoot(&root);
        // Nodes get their bounds from the layout; without this message the points computed from
        // Bounds() would be meaningless.
        m_window.SendMessage(FEM_LAYOUT);
    }
    static std::unique_ptr<QMimeData> DataOf(CFormulaBase& node)
    {
        // MakeDragData returns a raw pointer that the caller owns.
        return std::unique_ptr<QMimeData>(CFormulaWnd::MakeDragData(node));
    }
    // A point on the node, in client pixels (the window is not scrolled).
    static plat::Point On(const CFormulaBase* node) { return {node->Bounds().left + 1, node->Bounds().top + 1}; }
    void Press(int key, Qt::KeyboardModifiers modifiers)
    {
        // Sent directly to the widget, so the key arrives whatever widget has the focus.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(m_window.GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(m_window.GetWidget(), &release);
    }
    static QByteArray ClipboardBlock()
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // No clipboard data and data without the formula format both give an empty array.
        return data ? data->data(kFormulaDataFormat) : QByteArray();
    }
    static std::string TextOf(CFormulaBase* node)
    {
        std::string text;
        node->GetText(&text);
        return text;
    }

    vlxtest::HookGuard m_hooks;
    plat::Window m_host;
    CFormulaWnd m_window;
};

} // namespace

TEST_F(FormulaWindowTest, WithoutAFormulaItPaintsGreyAndRefusesDrops)
{
    const QImage image = m_window.GetWidget()->grab().toImage();
    // The mask removes the alpha byte, leaving the plain colour to compare.
    EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, 0x808080u);
    Node prototype = CreateOperatorNode(kSubkindIf);
    const auto data = DataOf(*prototype);
    EXPECT_EQ(m_window.OnDragOver(data.get(), 0, {50, 50}), DROPEFFECT_NONE);
    EXPECT_FALSE(m_window.OnDrop(data.get(), DROPEFFECT_MOVE, {50, 50}));
}

TEST_F(FormulaWindowTest, PaletteIfDropsAboveAReturnAndNotBelowIt)
{
    auto root = Formula("F", Return(Num("1")));
    Show(*root);
    Node prototype = CreateOperatorNode(kSubkindIf);
    const auto data = DataOf(*prototype);
    // One pixel above the first statement is the place for inserting before it; the other point
    // lies well below the final RETURN.
    const plat::Point band{40, root->Child(0)->Bounds().top - 1};
    const plat::Point below{40, root->Child(0)->Bounds().bottom + 60};

    EXPECT_EQ(m_window.OnDragOver(data.get(), 0, below), DROPEFFECT_NONE);
    // Ctrl asks for a copy and no key for a move, also when the data comes from a palette
    // prototype.
    EXPECT_EQ(m_window.OnDragOver(data.get(), plat::MK_CONTROL, band), DROPEFFECT_COPY);
    EXPECT_EQ(m_window.OnDragOver(data.get(), 0, band), DROPEFFECT_MOVE);
    ASSERT_TRUE(m_window.OnDrop(data.get(), DROPEFFECT_MOVE, band));
    ASSERT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->Child(0)->Subkind(), kSubkindIf);
    // The inserted statement becomes the selection.
    EXPECT_EQ(m_window.CurrentNode(), root->Child(0));
    EXPECT_TRUE(m_window.Touched());
    // Laid out again: the RETURN moved below the IF.
    EXPECT_GT(root->Child(1)->Bounds().top, root->Child(0)->Bounds().bottom);

    // Data that is not a formula node is refused at every step.
    QMimeData text;
    // Plain text that reads like an operator is still not a node: the data format decides, not the
    // content.
    text.setText("IF");
    EXPECT_EQ(m_window.OnDragEnter(&text, 0, band), DROPEFFECT_NONE);
    EXPECT_FALSE(m_window.OnDrop(&text, DROPEFFECT_MOVE, band));
}

TEST_F(FormulaWindowTest, ADropThatNeitherMovesNorCopiesChangesNothingYetCountsAsTouched)
{
    auto root = Formula("F", Return(Num("1")));
    Show(*root);
    m_window.SetCurrentNode(root->Child(0));
    Node prototype = CreateOperatorNode(kSubkindIf);
    const auto data = DataOf(*prototype);
    const plat::Point band{40, root->Child(0)->Bounds().top - 1};
    // The drop is reported as handled although the effect names neither a move nor a copy.
    EXPECT_TRUE(m_window.OnDrop(data.get(), DROPEFFECT_LINK, band));
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(m_window.CurrentNode(), root->Child(0));
    EXPECT_TRUE(m_window.Touched());
}

TEST_F(FormulaWindowTest, DeleteKeyCutsAndShiftDeleteOnlyDeletes)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), Num("2"))));
    Show(*root);
    CFormulaBase* sum = root->Child(0)->Child(0);

    m_window.SetCurrentNode(sum->Child(0));
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    // An empty place prints as three spaces, so deleting leaves a placeholder and the sum keeps
    // both of its operands.
    EXPECT_EQ(TextOf(sum->Child(0)), "   ");
    // With Shift held the clipboard must stay untouched; the plain Delete below fills it.
    EXPECT_TRUE(ClipboardBlock().isEmpty());

    m_window.SetCurrentNode(sum->Child(1));
    Press(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(TextOf(sum), "(   +   )");
    const QByteArray block = ClipboardBlock();
    // The next line reads 8 bytes from offset 12, so the block needs at least 12 + 8 = 20.
    ASSERT_GE(block.size(), 20);
    // The first 8 bytes of the block appear again at offset 12.
    EXPECT_EQ(block.left(8), block.mid(12, 8));
    // The block can be turned back into a node of its own, independent of the formula it was cut
    // from.
    EXPECT_EQ(TextOf(GetNodeFromGlobal(block).get()), "2");

    // Ctrl+V pastes it back over the selected placeholder.
    m_window.SetCurrentNode(sum->Child(0));
    Press(Qt::Key_V, Qt::ControlModifier);
    // Only the selected left place is filled; the right operand, cut before, is still empty.
    EXPECT_EQ(TextOf(sum), "(2+   )");
}

TEST_F(FormulaWindowTest, ClipboardDataThatIsNoNodePastesNothing)
{
    auto root = Formula("F", Return(std::make_unique<CFormulaBase>()));
    Show(*root);
    auto* junk = new QMimeData;
    // The length is given explicitly, because the zero bytes would end a plain C string after the
    // first byte.
    junk->setData(kFormulaDataFormat, QByteArray("\x02\x00\x00\x00\x01", 5));
    // The clipboard takes ownership of the data, which is why it is allocated with new and not
    // deleted here.
    QApplication::clipboard()->setMimeData(junk);
    m_window.SetCurrentNode(root->Child(0)->Child(0));
    m_window.SendMessage(plat::WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_TRUE(root->Child(0)->Child(0)->IsPlaceholder());
    // A refused paste leaves the touched flag alone, unlike the drop with no usable effect above.
    EXPECT_FALSE(m_window.Touched());
}

TEST_F(FormulaWindowTest, FailedSyntaxCheckSelectsTheFailingNodeAndSaysWhy)
{
    // The first RETURN is complete and only the second has a gap, so the check has to get past the
    // first to find the failure.
    auto root = Formula("F", Return(Num("1")), Return(Op(kAdd, Num("1"), std::make_unique<CFormulaBase>())));
    Show(*root);
    vlxtest::TakeShownMessages();
    m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_SYNTAX_CHECK);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Calcora");
    // The selection lands on the sum that lacks an operand, not on the empty place inside it.
    EXPECT_EQ(m_window.CurrentNode(), root->Child(1)->Child(0));
    EXPECT_FALSE(root->SyntaxChecked());
    EXPECT_TRUE(m_window.Touched());
}

TEST_F(FormulaWindowTest, ClickSelectsTheDeepestNodeAndTheSelectionDarkensWithFocus)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), Num("2"))));
    Show(*root);
    CFormulaBase* operand = root->Child(0)->Child(0)->Child(1);
    const plat::Point at = On(operand);
    // The two coordinates travel as 16-bit halves of one value, x in the low word and y in the
    // high word.
    m_window.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(uint16_t(at.x), uint16_t(at.y)));
    m_window.SendMessage(plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(uint16_t(at.x), uint16_t(at.y)));
    // The pixel checks below use this node's bounds as the highlight, so the selection must be
    // settled first.
    ASSERT_EQ(m_window.CurrentNode(), operand);
    ASSERT_EQ(plat::GetFocus(), m_window.GetSafeHwnd());

    // Inside the highlight every other pixel is darkened while the window has the focus.
    const plat::Rect b = operand->Bounds();
    const QImage focused = m_window.GetWidget()->grab().toImage();
    int changed = 0;
    // Compares neighbouring pixels in one row near the lower edge. In a node 20 wide that makes 18
    // comparisons, of which at least 10 must differ; an even highlight would give far fewer.
    for (int x = b.left + 1; x < b.right - 1; ++x)
        if ((focused.pixel(x, b.bottom - 2) & 0xFFFFFF) != (focused.pixel(x + 1, b.bottom - 2) & 0xFFFFFF)) ++changed;
    EXPECT_GE(changed, b.Width() / 2);
    // A point far from the formula stays white.
    EXPECT_EQ(focused.pixel(390, 290) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(FormulaWindowTest, DraggingInTheLowerBorderBandScrollsOneLine)
{
    auto root = Formula("F");
    // Thirty statements are more than the window can show, so there is something to scroll.
    for (int i = 0; i < 30; ++i) root->AppendChild(Return(Num(std::to_string(i))));
    Show(*root);
    Node prototype = CreateOperatorNode(kSubkindIf);
    const plat::Rect client = m_window.GetClientRect();
    // A point in the middle of the window is outside the border band and scrolls nothing.
    EXPECT_EQ(m_window.OnDragScroll(0, {100, 100}), DROPEFFECT_NONE);
    m_window.OnDragScroll(0, {100, client.bottom - 5});
    EXPECT_EQ(plat::GetScrollPos(m_window.GetSafeHwnd(), plat::SB_VERT), 1);
    // A second call at the same point moves one more line, so holding the pointer in the band
    // keeps scrolling.
    m_window.OnDragScroll(0, {100, client.bottom - 5});
    EXPECT_EQ(plat::GetScrollPos(m_window.GetSafeHwnd(), plat::SB_VERT), 2);
    // Drop targets follow the scrolled contents.
    const int lh = Metrics().lineHeight;
    const CFormulaBase* statement = root->Child(5);
    // Bounds stay in unscrolled coordinates while the pointer is in client ones, so two lines are
    // subtracted. With a line height of 20, a statement whose top is 100 is hit at 100 + 1 - 40 =
    // 61.
    EXPECT_EQ(m_window.FindDropTarget({statement->Bounds().left + 1, statement->Bounds().top + 1 - 2 * lh}), statement);
}

namespace {

// Runs the real dialog of the kind, lets fill set its controls, then presses OK; a refused
// OK is counted and the dialog cancelled.
struct DialogDriver {
    std::string kind;
    std::function<void(CHelpDialog&)> fill;
    int refusedOk = 0;

    void Install()
    {
        // The hook keeps a pointer to this driver, so the driver has to live as long as dialogs
        // may be run.
        plat::SetModalHook([this](const plat::ModalRequest& request) {
            // Dialogs of any other kind are cancelled without being touched, which also keeps the
            // cast below valid.
            if (request.kind != kind) return int(plat::IDCANCEL);
            auto& dialog = *static_cast<CHelpDialog*>(request.dialog);
            // Shown without a modal loop, so the code after the click runs at once and can see
            // whether the dialog closed.
            dialog.show();
            fill(dialog);
            static_cast<QPushButton*>(dialog.Control(plat::IDOK))->click();
            // A dialog still on screen after OK has rejected its input; it must be cancelled here,
            // or the caller would wait for an answer it never gets.
            if (dialog.isVisible()) {
                ++refusedOk;
                dialog.reject();
                return int(plat::IDCANCEL);
            }
            return dialog.result() == QDialog::Accepted ? int(plat::IDOK) : int(plat::IDCANCEL);
        });
    }
};

} // namespace

TEST_F(FormulaWindowTest, EnterValueTurnsAPlaceholderIntoATrimmedNumber)
{
    auto root = Formula("F", Return(std::make_unique<CFormulaBase>()));
    Show(*root);
    DialogDriver driver{"CEnterValueDlg", [](CHelpDialog& dialog) {
                            // Both the blanks and the final zero have to go: " 12.50 " becomes
                            // "12.5".
                            static_cast<QLineEdit*>(dialog.Control(CEnterValueDlg::kValueId))->setText(" 12.50 ");
                            static_cast<QCheckBox*>(dialog.Control(CEnterValueDlg::kNumberId))->setChecked(true);
                        }};
    driver.Install();
    m_window.SetCurrentNode(root->Child(0)->Child(0));
    const plat::Point at = On(root->Child(0)->Child(0));
    // A double click on the empty place opens the dialog, just as the menu command would.
    m_window.SendMessage(plat::WM_LBUTTONDBLCLK, 0, plat::MAKELPARAM(uint16_t(at.x), uint16_t(at.y)));
    // Fetched again from the tree, because the placeholder that stood there has been replaced by a
    // new node.
    auto* constant = dynamic_cast<CFormulaConst*>(root->Child(0)->Child(0));
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->Value(), "12.5");
    EXPECT_TRUE(constant->IsNumber());
    EXPECT_EQ(m_window.CurrentNode(), constant);
    EXPECT_FALSE(root->SyntaxChecked());

    // A statement's place takes no constant: nothing runs.
    m_window.SetCurrentNode(root->Child(0));
    m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_ENTER_VALUE);
    // The driver is still installed, so had the dialog run, it would have entered its value here;
    // the unchanged text shows that it did not.
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(TextOf(root->Child(0)), "RETURN (12.5)");
}

TEST_F(FormulaWindowTest, SwitchSetupTakesCountsFromOneToSixtyFourAndAppliesThem)
{
    auto root = Formula("F", Op(kSubkindSwitch, Num("1")));
    Show(*root);
    CFormulaBase* choice = root->Child(0);
    QString typed;
    // typed is captured by reference, so changing it before a command changes what the next dialog
    // receives.
    DialogDriver driver{"CSetupSwitchDlg", [&typed](CHelpDialog& dialog) {
                            auto* box = static_cast<QSpinBox*>(dialog.Control(CSetupSwitchDlg::kCountId));
                            EXPECT_EQ(box->minimum(), 1);
                            EXPECT_EQ(box->maximum(), 64);
                            box->selectAll();
                            // Clears the box first; with an empty typed string it then stays
                            // empty, which is one of the refused inputs.
                            QTest::keyClick(box, Qt::Key_Backspace);
                            // Real key strokes go through the box's validation, whereas setValue
                            // would quietly clamp the number to the range.
                            QTest::keyClicks(box, typed);
                        }};
    driver.Install();
    m_window.SetCurrentNode(choice);
    // What the up-down cannot take yet is refused at OK, with the range.
    for (const char* refused : {"0", ""}) {
        typed = refused;
        vlxtest::TakeShownMessages();
        m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_SWITCH_SETUP);
        const auto shown = vlxtest::TakeShownMessages();
        // The next line reads the first message, so exactly one must be there.
        ASSERT_EQ(shown.size(), 1u) << refused;
        EXPECT_EQ(shown[0].text, "Please enter an integer between 1 and 64.");
    }
    EXPECT_EQ(driver.refusedOk, 2);
    // The switch has its selector and one case, and two refused attempts changed neither.
    EXPECT_EQ(choice->ChildCount(), 2u);

    typed = "3";
    m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_SWITCH_SETUP);
    // The selector plus three cases make four children, the last of them at index 3.
    ASSERT_EQ(choice->ChildCount(), 4u);
    EXPECT_EQ(choice->Child(3)->Subkind(), kSubkindCase);
    // The up-down takes no digit that would pass 64: 65 stays 6.
    typed = "65";
    m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_SWITCH_SETUP);
    // The 5 is dropped, leaving 6 cases and the selector: 7 children.
    EXPECT_EQ(choice->ChildCount(), 7u);
    typed = "1";
    m_window.SendMessage(plat::WM_COMMAND, ID_FORMULA_SWITCH_SETUP);
    // A smaller count removes the surplus cases and keeps the selector and the first case.
    EXPECT_EQ(choice->ChildCount(), 2u);
    EXPECT_TRUE(m_window.Touched());
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(FormulaWindowTest, QtDragEventsReachTheDropTarget)
{
    auto root = Formula("F", Return(Num("1")), Return(Num("2")));
    Show(*root);
    // The data comes from a statement already in the formula, so the difference between copy and
    // move shows in the number of children.
    const auto data = DataOf(*root->Child(1));
    const QPointF band(40, root->Child(0)->Bounds().top - 1);
    QWidget* widget = m_window.GetWidget();

    QDragEnterEvent enter(band.toPoint(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::ControlModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Ctrl in the event turns the proposed action into a copy.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(band, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
    // A drop event made by hand starts with its proposed action; the one agreed at the enter is
    // set explicitly, as it would be in a real drag.
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The original stays where it was and its copy goes above the first statement, making three.
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(TextOf(root->Child(0)), "RETURN (2)");

    // Below the final RETURN nothing is accepted.
    QDragMoveEvent below(QPoint(40, root->Bounds().bottom + 40), Qt::MoveAction, data.get(), Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(widget, &below);
    EXPECT_FALSE(below.isAccepted());
}

TEST_F(FormulaWindowTest, PalettesDragCopiesOfLeavesAndIgnoreDrops)
{
    CFormulaTree palette(1002);
    Node prototype = CreateOperatorNode(kSubkindIf);
    QTreeWidgetItem* folder = palette.AddFolder(nullptr, "Logical", kImageFieldGroup);
    QTreeWidgetItem* leaf = palette.AddNode(folder, prototype.get(), "IF...ENDIF", kImageOperator);
    int changes = 0;
    // The callback counts selection changes; it captures a local, so it is valid only within this
    // test.
    palette.SetStateChanged([&changes] { ++changes; });

    // A folder carries no node, and no item at all is treated the same way.
    EXPECT_EQ(CFormulaTree::DragDataOf(folder), nullptr);
    EXPECT_EQ(CFormulaTree::DragDataOf(nullptr), nullptr);
    std::unique_ptr<QMimeData> data(CFormulaTree::DragDataOf(leaf));
    ASSERT_NE(data, nullptr);
    Node copy = GetNodeFromGlobal(data->data(kFormulaDataFormat));
    ASSERT_NE(copy, nullptr);
    // The drag data rebuilds a separate node, so a drop cannot take the palette's own prototype
    // into a formula.
    EXPECT_NE(copy.get(), prototype.get());
    EXPECT_EQ(copy->Subkind(), kSubkindIf);

    palette.setCurrentItem(leaf);
    EXPECT_EQ(changes, 1);

    palette.resize(200, 200);
    QDragEnterEvent over(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // In Qt's scrolling views the viewport receives the drag events, not the tree widget itself.
    QApplication::sendEvent(palette.viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::MoveAction);
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(palette.viewport(), &drop);
    // The palette accepts the enter but not the drop, so its own contents never change through
    // dragging.
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(folder->childCount(), 1);
}

// A real drag enters the window at its edge, where nothing can be dropped yet, and moves
// on to its target: the window must take the drag at the enter so that Qt goes on sending
// it the moves and the drop.
TEST_F(FormulaWindowTest, ADragThatEntersAtTheEdgeDropsOnThePlaceholderItReaches)
{
    auto root = Formula("F", Return(std::make_unique<CFormulaBase>()));
    Show(*root);
    const Node field = Field(1, 0, "Price");
    const auto data = DataOf(*field);
    QWidget* widget = m_window.GetWidget();
    // The lower left corner of the window, away from the only placeholder.
    const QPoint edge(1, widget->height() - 1);
    const plat::Point target = On(root->Child(0)->Child(0));

    QDragEnterEvent enter(edge, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "formula data is taken at the enter";
    bool overTarget = false;
    for (int step = 1; step <= 5; ++step) {
        // Five equal steps in whole pixels; multiplying before dividing makes the last one land
        // exactly on the target. From x = 1 to 41 they are 9, 17, 25, 33 and 41.
        const QPoint at(edge.x() + (target.x - edge.x()) * step / 5, edge.y() + (target.y - edge.y()) * step / 5);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        // Overwritten at each step, so only the last move, over the placeholder, decides the
        // result.
        overTarget = move.isAccepted() && move.dropAction() == Qt::MoveAction;
    }
    EXPECT_TRUE(overTarget) << "the last move, over the placeholder, may drop";
    QDropEvent drop(QPointF(target.x, target.y), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(widget, &drop);

    EXPECT_TRUE(drop.isAccepted());
    // The field replaces the placeholder and prints as its name in braces.
    EXPECT_EQ(TextOf(root->Child(0)), "RETURN ({Price})");
}

TEST_F(FormulaWindowTest, PaletteLabelsAreAsWideAsTheirText)
{
    CFormulaTree palette(1002);
    Node prototype = CreateOperatorNode(0x20004);
    QTreeWidgetItem* folder = palette.AddFolder(nullptr, "Math", kImageFieldGroup);
    const QString label = "DIVIDE (x / y)";
    QTreeWidgetItem* leaf = palette.AddNode(folder, prototype.get(), label, kImageOperator);
    folder->setExpanded(true);
    // The palette is made narrow on purpose, so that a row limited to its width would cut the
    // label.
    palette.resize(90, 200);
    palette.show();
    // The tree lays out its rows while events are processed, so the rectangle is read only after
    // this.
    QApplication::processEvents();

    const QRect shown = palette.visualItemRect(leaf);
    // The least a row needs, counted from its own left edge: the icon and then the whole text.
    // Margins are left out, hence the comparison with "at least".
    const int textRight = shown.left() + palette.iconSize().width() + palette.fontMetrics().horizontalAdvance(label);
    EXPECT_GE(shown.right(), textRight) << "the label is not cut to the palette's width";
}
