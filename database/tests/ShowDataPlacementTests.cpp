/*
 * Checks where the Show data dialog opens, what it saves on closing, and how Escape reaches it.
 * The placement lives in five registry values of the current user: LoadShowDataPlacement reads
 * them, FitShowDataRect moves a rectangle into the work area, and closing the dialog writes them
 * back. The values outlast a single test, so tests that depend on them store or delete them first.
 * The last two tests run the real modal dialog and act on it from a timer.
 */
#include "database/CDataGridWnd.h"
#include "database/CRecordNavigator.h"
#include "database/CShowDataDlg.h"
#include "database/DBDialogs.h"
#include "database/ShowDataPlacement.h"
#include "database/tests/TestDatabase.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ledgerly;
using dbtest::Database;

namespace {

constexpr const char* kOptionsKey = "Software\\Karvatek Inc\\ShowDBDlg\\Options";

// A negative left edge passes through an unsigned value: -50 is stored as 4294967246 and becomes
// -50 again when it is read as a signed number.
void StorePlacement(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t maximized)
{
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptionsKey);
    ASSERT_TRUE(key);
    key->SetDword("left", uint32_t(left));
    key->SetDword("top", uint32_t(top));
    key->SetDword("width", uint32_t(width));
    key->SetDword("height", uint32_t(height));
    key->SetDword("Maximized", maximized);
}

} // namespace

TEST(ShowDataPlacement, RectanglesAreMovedIntoTheWorkArea)
{
    const plat::Rect work{0, 0, 800, 600};
    // Rectangles are moved, not resized. The first is 400 wide and moves right by 50; the second
    // moves left and up by 100, so that it ends at 800 and 600.
    const struct {
        plat::Rect in, out;
    } cases[] = {
        {{-50, 10, 350, 310}, {0, 10, 400, 310}},
        {{600, 500, 900, 700}, {500, 400, 800, 600}},
        {{100, 100, 300, 300}, {100, 100, 300, 300}},
        // Larger than the work area: its left and top edges stay on the screen.
        {{0, 0, 1000, 700}, {0, 0, 1000, 700}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitShowDataRect(c.in, work), c.out) << c.in.left << "," << c.in.top;
}

TEST(ShowDataPlacement, NeedsAllFiveValues)
{
    plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, "Software\\Karvatek Inc\\ShowDBDlg");
    EXPECT_FALSE(LoadShowDataPlacement().has_value());
    StorePlacement(-50, 20, 300, 200, 0);
    // Four of the five values remain, and that is already refused: no default replaces a missing
    // one.
    plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey)->DeleteValue("Maximized");
    EXPECT_FALSE(LoadShowDataPlacement().has_value());
    StorePlacement(-50, 20, 300, 200, 0);
    const auto placement = LoadShowDataPlacement();
    ASSERT_TRUE(placement.has_value());
    // Loading returns the stored position as it is, even off the screen. It is fitted when the
    // dialog opens, as the next test shows.
    EXPECT_EQ(placement->left, -50);
    EXPECT_FALSE(placement->maximized);
}

TEST(ShowDataPlacement, TheDialogOpensWhereItWasClosedWithinTheScreen)
{
    Database db;
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}});
    StorePlacement(-50, 30, 320, 240, 0);
    {
        CShowDataDlg dialog(*db.object);
        dialog.show();
        EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 30));
        EXPECT_EQ(dialog.frameGeometry().size(), QSize(320, 240));
        // Moves away from the opening position, so the values read below must come from closing
        // and not from StorePlacement.
        dialog.move(40, 50);
        dialog.reject();
    }
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetDword("left"), 40u);
    EXPECT_EQ(key->GetDword("top"), 50u);
    EXPECT_EQ(key->GetDword("width"), 320u);
    EXPECT_EQ(key->GetDword("height"), 240u);
    EXPECT_EQ(key->GetDword("Maximized"), 0u);

    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // At 320 wide, this position would reach 219 pixels past the right edge, so the dialog has to
    // open further left.
    StorePlacement(work.right() - 100, 0, 320, 240, 0);
    CShowDataDlg dialog(*db.object);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().right(), work.right());
}

TEST(ShowDataPlacement, WithoutAHookTheRequestRunsTheDialogAndClosingSavesWhereItWas)
{
    vlxtest::HookGuard hooks;
    // An empty hook lets modal dialogs run for real instead of being answered by a test.
    plat::SetModalHook({});
    // With the old values gone, the placement read at the end can come from this run alone.
    plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, "Software\\Karvatek Inc\\ShowDBDlg");
    Database db;
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}});
    // RunShowData blocks until the dialog closes. The timer has to be queued before it, so that it
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CShowDataDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->Grid(), nullptr);
        dialog->move(60, 70);
        dialog->reject();
    });
    DBDialogs::RunShowData(*db.object);
    const auto placement = LoadShowDataPlacement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->left, 60);
    EXPECT_EQ(placement->top, 70);
}

TEST(ShowDataPlacement, EscapeClosesTheDialogFromTheGridAndFromTheRecordNumber)
{
    vlxtest::HookGuard hooks;
    plat::SetModalHook({});
    Database db;
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}});
    for (const bool inNumber : {false, true}) {
        bool closedByEscape = false;
        QTimer::singleShot(0, [&closedByEscape, inNumber] {
            auto* dialog = dynamic_cast<CShowDataDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->Grid(), nullptr);
            QWidget* target = dialog->Grid()->GetWidget();
            // The record number's edit takes keys itself, so Escape must close the dialog from
            // there as well as from the grid.
            if (inNumber) target = dialog->Grid()->Navigator()->NumberEdit().Edit();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            QApplication::sendEvent(target, &escape);
            // sendEvent returns after the key has been handled, so the dialog's visibility already
            // shows the result.
            closedByEscape = !dialog->isVisible();
            // If Escape did not work, the dialog is closed here; otherwise RunShowData would not
            // return and the test would hang instead of failing.
            if (!closedByEscape) dialog->reject();
        });
        DBDialogs::RunShowData(*db.object);
        EXPECT_TRUE(closedByEscape) << (inNumber ? "record number" : "grid");
    }
}
