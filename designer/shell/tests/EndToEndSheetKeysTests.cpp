// The property sheet that Alt+Enter opens takes the keyboard at once, as a user types into
// it: a key typed first works the first control of the page it opens on, and a mnemonic of
// the page with the value typed after it reach that page. This holds with the menu bar
// holding the keyboard when Alt+Enter is pressed, and with a window system that leaves its
// focus on the main window when the sheet comes up. Once the sheet closes, the arrow keys
// move the selection again.
#include "common/VlxLayerBase.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertySheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace end_to_end_sheet_keys {

class EndToEndSheetKeys : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateTableObject(1000, 1000, 6000, 4000);
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        View()->Selection().RemoveAll(FALSE);
        View()->Selection().Add(layer->GetObjectList()->front(), TRUE);
        Settle();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }
    // A key goes where a keyboard sends it: to the window the window system has focused,
    // whose focus widget gets it unless a modal window blocks that window.
    static void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, key, modifiers);
        QApplication::processEvents();
    }
    // Taps Alt, which gives the menu bar the keyboard, then opens the sheet with Alt+Enter
    // and runs user in it once it is up. With keepMain the window system leaves its focus on
    // the main window then, as one may for a window shown on a key press.
    static void InSheetFromAltEnter(bool keepMain, const std::function<void(QDialog&)>& user)
    {
        bool ran = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
            auto* dialog = qobject_cast<QDialog*>(static_cast<plat::CPropertySheet*>(request.dialog)->GetWidget());
            if (!dialog) return plat::IDCANCEL;
            if (keepMain) QTimer::singleShot(0, dialog, [] { Main()->activateWindow(); });
            QTimer::singleShot(0, dialog, [&, dialog] {
                QApplication::processEvents();
                user(*dialog);
                ran = true;
                dialog->done(QDialog::Rejected);
            });
            dialog->exec();
            return plat::IDCANCEL;
        });
        ReadyForKeys();
        Click(Qt::Key_Alt);
        ASSERT_TRUE(qobject_cast<QMenuBar*>(Focus())) << "Alt did not give the menu bar the keyboard";
        Click(Qt::Key_Return, Qt::AltModifier);
        EXPECT_TRUE(ran) << "Alt+Enter opened no sheet";
    }
    // The form's one object, the table.
    CVlxObjectBase* Table() const
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        return layer->GetObjectList()->front();
    }
    static LONG TopOf(CVlxObjectBase* object)
    {
        LONG left = 0, top = 0, right = 0, bottom = 0;
        object->Core()->GetPosition(&left, &top, &right, &bottom);
        return top;
    }
    template <typename T>
    static T* Control(QDialog& dialog, const char* text)
    {
        for (T* control : dialog.findChildren<T*>())
            if (control->text() == QLatin1String(text)) return control;
        return nullptr;
    }
};

TEST_F(EndToEndSheetKeys, TheSheetOpenedByAltEnterTakesTheKeysTypedIntoIt)
{
    for (const bool keepMain : {false, true}) {
        SCOPED_TRACE(keepMain ? "the window system keeps the main window focused" : "the sheet comes up focused");
        InSheetFromAltEnter(keepMain, [](QDialog& sheet) {
            // The table's first page: its first control is the check box, and Alt+R leads to
            // the number of rows.
            QCheckBox* noLabels = Control<QCheckBox>(sheet, "&No label row");
            const QLabel* rows = Control<QLabel>(sheet, "&Rows:");
            ASSERT_TRUE(noLabels && rows && rows->buddy());
            const bool checked = noLabels->isChecked();
            Click(Qt::Key_Space);
            EXPECT_NE(noLabels->isChecked(), checked) << "Space did not reach the page's first control";
            Click(Qt::Key_R, Qt::AltModifier);
            Click(Qt::Key_7);
            EXPECT_EQ(qobject_cast<QLineEdit*>(rows->buddy())->text().toStdString(), "7")
                << "Alt+R and the value typed did not reach the page";
        });
    }
}

// Closing the sheet gives the main window back its focus widget: the menu bar, which Alt
// gave the keyboard and which left its keyboard mode when the sheet came up.
TEST_F(EndToEndSheetKeys, ArrowKeysMoveTheSelectionAfterTheSheetClosesOverTheMenuBar)
{
    InSheetFromAltEnter(false, [](QDialog&) {});
    // The window system gives the main window its focus back.
    ReadyForKeys();
    CVlxObjectBase* table = Table();
    ASSERT_EQ(View()->Selection().GetCount(), 1);
    const LONG before = TopOf(table);
    for (int i = 0; i < 3; ++i) Click(Qt::Key_Down);
    EXPECT_GT(TopOf(table), before) << "the arrow keys did not reach the form";
}

} // namespace end_to_end_sheet_keys
