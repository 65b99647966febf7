// The open and save dialogs as a user meets them: the real Qt dialog, answered from the keyboard.
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

using namespace plat;

namespace {

// The real dialogs run (no hook answers them). Qt keeps the dialog's last folder and view in the
// user's settings; these tests keep theirs in their own folder and start from nothing saved.
class FileDialogInUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(vlxtest::MakeTempDir()));
        SetModalHook({});
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    vlxtest::HookGuard m_guard;
};

// A folder whose names share beginnings, so that typing one opens the completion list.
std::string MakeFormsFolder()
{
    const std::string dir = vlxtest::MakeTempDir();
    for (const char* name : {"form.vlx", "form.vlx.bak", "form2.vlx", "subtotals.txt"})
        vlxtest::WriteFileBytes(dir + "/" + name, std::string_view("x"));
    QDir(QString::fromStdString(dir)).mkdir(QStringLiteral("sub"));
    return dir;
}

// Runs the real dialog; step is called on every turn of its event loop, as the user at it.
int RunAsUser(FileDialog& dialog, const std::function<void(QFileDialog&)>& step)
{
    dialog.prepare = [step](QFileDialog& box) {
        auto* timer = new QTimer(&box);
        QObject::connect(timer, &QTimer::timeout, &box, [&box, step] { step(box); });
        timer->start(0);
    };
    return dialog.DoModal();
}

bool FolderShown(QFileDialog& box)
{
    auto* view = box.findChild<QListView*>(QStringLiteral("listView"));
    return box.isVisible() && view && view->model()->rowCount(view->rootIndex()) > 0;
}

// What the user saw after pressing Return in the name box.
struct TypedReturn {
    bool listWasOpen = false; // the completion list showed when Return was pressed
    bool stayedOpen = false;  // the dialog stayed (the user then cancelled it)
    std::string folder;       // the folder it showed then
    bool otherWindow = false; // something else came up over it
};

// Once the folder shows, types text into the name box, waits for the completion list and
// presses Return once; a dialog that stays open is cancelled. The dialog is the active window
// while the user types, or (active false) none is, as when it was shown without activation
// (which the offscreen platform does at times): the keys still reach its name box.
TypedReturn TypeAndPressReturn(FileDialog& dialog, const std::string& text, bool active, int& result)
{
    TypedReturn seen;
    enum class Step { Activate, Type, Return, Look } next = Step::Activate;
    QDeadlineTimer deadline;
    result = RunAsUser(dialog, [&](QFileDialog& box) {
        auto* edit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        switch (next) {
        case Step::Activate:
            if (!FolderShown(box)) return;
            box.activateWindow();
            deadline.setRemainingTime(10000);
            next = Step::Type;
            return;
        case Step::Type:
            if (!box.isActiveWindow()) {
                if (deadline.hasExpired()) {
                    ADD_FAILURE() << "the dialog never became the active window";
                    box.reject();
                }
                return;
            }
            edit->setFocus();
            edit->selectAll();
            if (!active) QApplication::setActiveWindow(nullptr);
            for (const char c : text) QTest::keyClick(box.windowHandle(), c);
            deadline.setRemainingTime(10000);
            next = Step::Return;
            return;
        case Step::Return:
            // Qt closes the list on each key that reaches a box without the focus, so it is
            // awaited only in an active dialog.
            seen.listWasOpen = edit->completer()->popup()->isVisible();
            if (active && !seen.listWasOpen && !deadline.hasExpired()) return;
            next = Step::Look;
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
            return;
        case Step::Look:
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &box) {
                seen.otherWindow = true;
                modal->close();
                return;
            }
            seen.stayedOpen = true;
            seen.folder = box.directory().absolutePath().toStdString();
            box.reject();
            return;
        }
    });
    return seen;
}

TEST_F(FileDialogInUse, ReturnTakesATypedFullPathWhileCompletionsShow)
{
    const std::string dir = MakeFormsFolder();
    struct Case {
        const char* what;
        FileDialog::Mode mode;
        std::string typed;
        std::string extension;
        int result;
        std::string path;   // chosen, when the dialog closes
        std::string folder; // shown, when it stays open
    };
    const Case cases[] = {
        {"an existing file opens", FileDialog::Mode::Open, dir + "/form.vlx", "", IDOK, dir + "/form.vlx", ""},
        {"a new name in an existing folder is saved", FileDialog::Mode::Save, dir + "/form", "pdf", IDOK,
         dir + "/form.pdf", ""},
        {"a folder is entered", FileDialog::Mode::Open, dir + "/sub", "", IDCANCEL, "", dir + "/sub"},
    };
    for (const bool active : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (active ? "" : ", the dialog not the active window"));
            FileDialog dialog(c.mode);
            dialog.initialFolder = dir;
            dialog.defaultExtension = c.extension;
            int result = 0;
            const TypedReturn seen = TypeAndPressReturn(dialog, c.typed, active, result);
            if (active) {
                EXPECT_TRUE(seen.listWasOpen);
            }
            EXPECT_FALSE(seen.otherWindow);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(seen.stayedOpen, c.result != IDOK);
            if (c.result == IDOK) {
                EXPECT_EQ(dialog.path, c.path);
            } else {
                EXPECT_EQ(seen.folder, c.folder);
            }
        }
    }
}

// The columns of the detail view show their headers and the usual contents whole, side by side
// in the view, when the Open dialog first shows, even after a session that left them narrow
// (Qt keeps the columns of the last dialog in the user's settings).
TEST_F(FileDialogInUse, OpenDialogColumnsShowTheirContentsWhole)
{
    FileDialog narrowed(FileDialog::Mode::Open);
    RunAsUser(narrowed, [](QFileDialog& box) {
        if (!box.isVisible()) return;
        QHeaderView& header = *box.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
        for (int column = 0; column < header.count(); ++column) {
            header.setSectionResizeMode(column, QHeaderView::Interactive);
            header.resizeSection(column, 30);
        }
        box.reject();
    });

    const std::string dir = vlxtest::MakeTempDir();
    vlxtest::WriteFileBytes(dir + "/Quarterly statement 2026.vlx", std::string(1234567, 'x'));
    vlxtest::WriteFileBytes(dir + "/notes.txt", std::string_view("x"));
    // A month and an hour whose names are wider than those of a date in December's evening.
    vlxtest::WriteFileBytes(dir + "/minutes.txt", std::string_view("x"));
    QFile minutes(QString::fromStdString(dir + "/minutes.txt"));
    ASSERT_TRUE(minutes.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        minutes.setFileTime(QDateTime(QDate(2026, 5, 28), QTime(10, 58, 58)), QFileDevice::FileModificationTime));
    minutes.close();
    QDir(QString::fromStdString(dir)).mkdir(QStringLiteral("Archive"));
    FileDialog dialog(FileDialog::Mode::Open);
    dialog.initialFolder = dir;
    dialog.filter = "Vellumix Form File (*.vlx)|*.vlx|All Files (*.*)|*.*||";
    dialog.filterIndex = 2;
    bool checked = false;
    RunAsUser(dialog, [&](QFileDialog& box) {
        auto* view = box.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QModelIndex root = view->rootIndex();
        QAbstractItemModel& model = *view->model();
        // Sizes and dates come in after the names.
        if (!box.isVisible() || model.rowCount(root) < 4) return;
        for (int row = 0; row < 4; ++row)
            if (model.index(row, 3, root).data().toString().isEmpty()) return;
        checked = true;
        box.reject();

        const QHeaderView& header = *view->header();
        EXPECT_LE(header.length(), view->viewport()->width()) << "columns run past the view";
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry())) << "the dialog leaves the screen";
        const QFontMetrics metrics(view->font());
        const int padding = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(header.model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
            for (int row = 0; row < model.rowCount(root); ++row) {
                const QString text = model.index(row, column, root).data().toString();
                EXPECT_LE(metrics.horizontalAdvance(text) + padding + (column == 0 ? icon : 0),
                          header.sectionSize(column))
                    << text.toStdString();
            }
        }
    });
    EXPECT_TRUE(checked);
}

} // namespace
