// The designer's list and edit controls.
#include "common/VlxLayerBase.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/CHoverListBox.h"
#include "designer/pages/CTwoLevelCheckListBox.h"
#include "designer/pages/NumberEdits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Puts the designer's list and edit controls on real Qt widgets and checks what they show, hold
// and report. The tests share a recording parent window; each creates its control in it, then
// feeds it key events or window messages. Results are read from the widget's text, from the
// control's own state, or from the WM_COMMAND and SPM_CLOSE messages the parent has recorded. Type
// sends a key straight to a widget whether or not it has the focus, while losing the focus is
// imitated by sending WM_KILLFOCUS to the control's handle.
void Type(QWidget* widget, Qt::Key key, const QString& text = {})
{
    // The counter lives across calls and tests, so no two presses carry the same timestamp and
    // none can pass for a repeat of the one before.
    static quint64 time = 1;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    press.setTimestamp(time++);
    QCoreApplication::sendEvent(widget, &press);
}

class DesignerControls : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no control is created
    // in a parent that does not exist.
    void SetUp() override { ASSERT_TRUE(parent.Create("bar", plat::WS_VISIBLE, plat::Rect(0, 0, 300, 200), nullptr)); }
    // The controls are locals of the test bodies, so they are gone before their parent window is
    // destroyed.
    void TearDown() override { parent.DestroyWindow(); }

    RecordingWindow parent;
};

TEST_F(DesignerControls, RecordSetEditTakesDigitsAndShowsTheCurrentSetWhenLeft)
{
    CRecordSetEdit edit;
    QLineEdit* box = edit.CreateEdit(parent.GetWidget(), 200);
    // The current set counts from 0 and the box shows it from 1, so 4 appears as "5" once the
    // focus leaves.
    edit.m_current = 4;
    Type(box, Qt::Key_1, "1");
    Type(box, Qt::Key_2, "2");
    Type(box, Qt::Key_A, "a");
    EXPECT_EQ(box->text(), "12");
    // Delete edits (X11 hands it the DEL character, which is no typed character).
    box->setCursorPosition(0);
    Type(box, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(box->text(), "2");
    // The "2" still in the box was not committed, so losing the focus replaces it with the current
    // set.
    plat::SendMessage(edit.GetSafeHwnd(), plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(box->text(), "5");
}

TEST_F(DesignerControls, EditFieldOfAComboTakesTheFocusAndEachKeyOnce)
{
    QWidget* window = parent.GetWidget();
    auto* box = new QComboBox(window);
    box->setEditable(true);
    // Without this, Return could add the typed text to the list, and the index checks below count
    // on exactly two items.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("10%"), QStringLiteral("150%")});
    // Adding items to an empty combo box selects the first one. Clearing the selection afterwards
    // leaves the field empty, so the typed "150%" is not joined to "10%".
    box->setCurrentIndex(-1);
    box->show();
    CToolBarEdit edit;
    ASSERT_TRUE(edit.SubclassEdit(box->lineEdit(), 205));
    // A field that is already subclassed is refused, so it is not hooked twice.
    EXPECT_FALSE(edit.SubclassEdit(box->lineEdit(), 205));
    int returns = 0;
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, [&returns] { ++returns; });

    // Focus given to the box lands in its edit field, which sees the keys itself.
    window->activateWindow();
    box->setFocus();
    QApplication::processEvents();
    // An ordinary editable combo box keeps the focus and passes keys on to its field. Here the
    // field must hold the focus itself, or a key could be handled by both.
    ASSERT_EQ(window->focusWidget(), box->lineEdit());
    QTest::keyClicks(window->focusWidget(), "150%");
    EXPECT_EQ(box->currentText(), "150%");
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    // The box's list keys still work, and nothing is completed as it is typed.
    EXPECT_EQ(box->currentIndex(), 1);
    // Return matched the typed text to item 1, so Up has a current item to step back from and
    // lands on item 0.
    QTest::keyClick(window->focusWidget(), Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "10%");
    box->lineEdit()->clear();
    // "15" is the start of "150%", so inline completion would show up here as the longer text.
    QTest::keyClicks(window->focusWidget(), "15");
    EXPECT_EQ(box->currentText(), "15");
}

TEST_F(DesignerControls, ZoomEditShowsTheViewsZoomWhenLeft)
{
    CZoomEdit edit;
    QLineEdit* box = edit.CreateEdit(parent.GetWidget(), 201);
    Type(box, Qt::Key_8, "8");
    Type(box, Qt::Key_X, "x");
    Type(box, Qt::Key_Percent, "%");
    EXPECT_EQ(box->text(), "8%");
    plat::SendMessage(edit.GetSafeHwnd(), plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(box->text(), "8%"); // no form view: the text stays
    // With 0 as first argument ZoomPercent takes the last factor, 1.5, giving 150; with 1 it takes
    // the middle one, 2.0, giving 200.
    edit.m_activeZoom = [] { return std::optional<int>(ZoomPercent(0, 2.0, 1.5)); };
    plat::SendMessage(edit.GetSafeHwnd(), plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(box->text(), "150%");
    EXPECT_EQ(ZoomPercent(1, 2.0, 1.5), 200);
}

TEST_F(DesignerControls, FacesOfOneFamilySortBySmallerFontTypeFirst)
{
    CFontNameCombo combo;
    combo.CreateCombo(parent.GetWidget(), 202, parent.GetSafeHwnd());
    FaceRecord face;
    InitFontAttrInfo(&face);
    EXPECT_EQ(face.charSet, 1);
    std::strcpy(face.faceName, "Liberation Sans");
    face.fontType = 4;
    combo.AddFace(face);
    face.fontType = 2;
    combo.AddFace(face);
    // Added last but listed first: the name decides the order, and the font type counts just
    // between equal names, where 2 comes before 4 although it was added later.
    std::strcpy(face.faceName, "Aardvark");
    combo.AddFace(face);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_STREQ(combo.Face(0).faceName, "Aardvark");
    EXPECT_EQ(combo.Face(1).fontType, 2);
    EXPECT_EQ(combo.Face(2).fontType, 4);
    FillFontNames(combo);
    EXPECT_GT(combo.GetCount(), 0);
}

TEST_F(DesignerControls, FaceComboReportsAKeyedFaceOnReturnAndTakesItBackOnEscape)
{
    CFontNameCombo combo;
    QComboBox* box = combo.CreateCombo(parent.GetWidget(), 202, parent.GetSafeHwnd());
    for (const char* name : {"Courier New", "Liberation Mono", "Liberation Sans", "Liberation Serif"}) {
        FaceRecord face;
        InitFontAttrInfo(&face);
        std::strcpy(face.faceName, name);
        face.fontType = 4;
        combo.AddFace(face);
    }
    box->setCurrentIndex(0);
    box->show();
    const auto reports = [this] { return parent.Of(plat::WM_COMMAND); };

    // Letters and spaces find a face by the start of its name; "x" matches none and is
    // not taken, so "e" goes on from "liberation s".
    QTest::keyClicks(box, "liberation sx");
    EXPECT_EQ(box->currentText(), "Liberation Sans");
    QTest::keyClicks(box, "e");
    EXPECT_EQ(box->currentText(), "Liberation Serif");
    EXPECT_TRUE(reports().empty());
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(reports().size(), 1u);
    // The low word carries the control's id and the high word the notification code, as a Windows
    // combo box tells its parent.
    EXPECT_EQ(reports()[0].wParam, plat::MAKEWPARAM(202, plat::CBN_SELCHANGE));
    EXPECT_EQ(reports()[0].lParam, plat::HandleToParam(combo.GetSafeHwnd()));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(reports().size(), 1u) << "nothing new to report";

    // The arrows move without reporting; Escape, or leaving the box, shows the reported
    // face again; moving back to it reports nothing.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "Liberation Sans");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->currentText(), "Liberation Serif");
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(box->currentText(), "Courier New");
    plat::SendMessage(combo.GetSafeHwnd(), plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(box->currentText(), "Liberation Serif");
    // Up and Down pass through Sans and end on Serif, the face already reported, so Return has no
    // change to send.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(reports().size(), 1u);

    // A face picked in the list is reported at once.
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "Liberation Mono");
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(DesignerControls, HoverListShowsEntriesReversedAndHighlightsUpToTheSelection)
{
    // The list gets the address of this vector, so it is declared before the control and outlives
    // it.
    const std::vector<std::string> entries = {"first", "second", "third"};
    CHoverListBox hover;
    QListWidget* list = hover.CreateList(parent.GetWidget(), 203, &entries);
    list->setCurrentRow(1);
    // Row 0 shows the last entry, so row r stands for entry size - 1 - r. With row 1 selected,
    // rows 0 and 1 are highlighted and row 2 is not.
    EXPECT_EQ(hover.EntryOf(0), "third");
    EXPECT_TRUE(hover.IsHighlighted(0));
    EXPECT_TRUE(hover.IsHighlighted(1));
    EXPECT_FALSE(hover.IsHighlighted(2));
}

TEST_F(DesignerControls, LayerCheckListAppliesOnReturnOnlyAndSpaceToggles)
{
    CVlxLayerBase layers[2];
    VlxLayerList list{&layers[0], &layers[1]};
    LONG current = 0;
    CTwoLevelCheckListBox checks;
    QListWidget* box = checks.CreateList(parent.GetWidget(), 204, &list, &current);
    box->setCurrentRow(1);
    // Space changes the check mark in the list alone; the layer's record still says visible until
    // Return.
    Type(box, Qt::Key_Space, " ");
    EXPECT_EQ(box->item(1)->checkState(), Qt::Unchecked);
    // Pending messages are delivered first, so an empty record really means that no close was
    // requested.
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.Of(SPM_CLOSE).empty());

    Type(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.Of(SPM_CLOSE).size(), 1u);
    EXPECT_EQ(layers[1].GetRecord()->visible, 1);
    EXPECT_EQ(current, 0);

    // The same list is still open after Escape with its mark cleared, so Return now writes both
    // results: layer 1 hidden and row 1 as the current layer.
    Type(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.Of(SPM_CLOSE).size(), 2u);
    EXPECT_EQ(layers[1].GetRecord()->visible, 0);
    EXPECT_EQ(current, 1);
}

} // namespace
