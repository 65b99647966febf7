// Where the keyboard goes and what the user's values reach when a form is tried out in the
// running designer: F5 into the fill-in test and back, typing, and exporting what was typed.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "platform/core/DialogHook.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <string>

namespace end_to_end_focus {

// Presses keys in a designer holding a two-field form, then checks which widget has the focus,
// what text it shows and what an export writes. SetUp leaves the keyboard in the view, since the
// tests press F5 without clicking anywhere first. The zoom box is checked in both modes,
// FillZoomBox while filling in and ZoomBox back in design. Export is triggered through its action,
// and a modal hook answers the save dialog.
constexpr unsigned kExport = 32853;

class EndToEndFocus : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateEditObject(500, 500, 3500, 1000);
        View()->CreateEditObject(4000, 500, 7000, 1000);
        Settle();
        View()->SetFocus();
        Settle();
    }
    bool ViewHasFocus() const
    {
        QWidget* view = View()->GetWidget();
        // A child of the view counts as the view having the keyboard; with no focus widget at all
        // the answer is false.
        return Focus() && (Focus() == view || view->isAncestorOf(Focus()));
    }
};

TEST_F(EndToEndFocus, F5TypesIntoTheFirstFieldAndF5AgainGivesTheKeysBackToTheView)
{
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    EXPECT_NE(Focus(), Main()->FillZoomBox()->lineEdit());
    // A zoom box without the keyboard shows no selection that would suggest it has it.
    EXPECT_FALSE(Main()->FillZoomBox()->lineEdit()->hasSelectedText());
    // No click comes before this, so the text arrives only if F5 itself opened the first field.
    Type("Alpha");
    EXPECT_EQ(FocusText(), "Alpha");
    EXPECT_FALSE(Main()->FillZoomBox()->currentText().contains(QStringLiteral("Alpha")));
    Key(Qt::Key_Tab);
    Type("Beta");
    EXPECT_EQ(FocusText(), "Beta");

    Key(Qt::Key_F5);
    EXPECT_TRUE(ViewHasFocus()) << "focus in " << (Focus() ? Focus()->metaObject()->className() : "nothing");
    EXPECT_NE(Focus(), Main()->ZoomBox()->lineEdit());
    EXPECT_FALSE(Main()->ZoomBox()->lineEdit()->hasSelectedText());
}

TEST_F(EndToEndFocus, ExportInTheFillInTestWritesTheTypedValuesAndTheTestGoesOn)
{
    Key(Qt::Key_F5);
    Type("Harbour");
    Key(Qt::Key_Tab);
    Type("Lantern");
    Main()->UpdateCommandUI();
    QAction* exportAction = Main()->Action(kExport);
    ASSERT_TRUE(exportAction->isEnabled());
    // Looks one level deep, at the direct items of each top menu. An item without command data
    // reads as 0 and so never matches.
    bool inMenu = false;
    for (QAction* top : Main()->menuBar()->actions())
        if (top->menu())
            for (QAction* item : top->menu()->actions()) inMenu = inMenu || item->data().toUInt() == kExport;
    EXPECT_TRUE(inMenu) << "the fill-in menus offer Export";

    const std::string path = vlxtest::MakeTempDir() + "/filled.htm";
    const vlxtest::HookGuard restore;
    // Only the save dialog is answered; any other modal request is cancelled, and an export
    // stopped that way fails below when the file is opened.
    plat::SetModalHook([path](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-save") return plat::IDCANCEL;
        auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
        dialog->path = path;
        dialog->filterIndex = 1;
        return plat::IDOK;
    });
    exportAction->trigger();
    Settle();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string html = file.readAll().toStdString();
    EXPECT_NE(html.find("Harbour"), std::string::npos) << html;
    // No Tab has left the second field yet, so this value must be exported while its editor still
    // has the focus.
    EXPECT_NE(html.find("Lantern"), std::string::npos) << html;

    // The test goes on with the values in their fields and the keys where they were.
    EXPECT_EQ(m_child->WorkMode(), kModeFill);
    EXPECT_EQ(FocusText(), "Lantern");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), "Harbour");
}

TEST_F(EndToEndFocus, MenuItemsShowACheckMarkOnlyWhenChecked)
{
    Main()->UpdateCommandUI();
    int checked = 0;
    for (QAction* top : Main()->menuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator() || item->menu()) continue;
            // Qt can draw a checkable but unchecked item as an empty box, so an unchecked item
            // must not be checkable at all.
            if (item->isChecked()) ++checked;
            else EXPECT_FALSE(item->isCheckable()) << item->text().toStdString() << " shows an empty box";
        }
    }
    // Without this count the loop would also pass if no item were ever checked.
    EXPECT_GT(checked, 0) << "the rulers and the select tool are checked in a new form";
}

} // namespace end_to_end_focus
