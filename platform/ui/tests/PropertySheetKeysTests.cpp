// A running sheet as a user meets it: Return in any control of a page presses OK, Escape cancels, a page
// placed without a layout is not clipped, Apply waits for a change and the sheet cannot be
// hidden by minimising it.
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

using namespace plat;

namespace {

// A page with one edit that marks the page changed as its text changes, filled when built.
class EditPage : public CPropertyPage {
public:
    EditPage(UINT id, int rows) : CPropertyPage(id, "Page " + std::to_string(id)), m_rows(rows) {}
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_check = nullptr;
    QComboBox* m_combo = nullptr;
    int m_applied = 0;

    BOOL OnInitDialog() override
    {
        auto* layout = new QVBoxLayout(GetWidget());
        m_edit = new QLineEdit(GetWidget());
        QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] { SetModified(TRUE); });
        m_edit->setText("filled");
        layout->addWidget(m_edit);
        m_check = new QCheckBox("&Option", GetWidget());
        layout->addWidget(m_check);
        m_combo = new QComboBox(GetWidget());
        m_combo->addItems({"one", "two"});
        layout->addWidget(m_combo);
        for (int row = 1; row < m_rows; ++row) layout->addWidget(new QLabel("row", GetWidget()));
        return TRUE;
    }
    BOOL OnApply() override
    {
        ++m_applied;
        return CPropertyPage::OnApply();
    }

private:
    int m_rows;
};

// A page whose controls stand at fixed places, below the room a sheet first gives a page.
class PlacedPage : public CPropertyPage {
public:
    explicit PlacedPage(UINT id) : CPropertyPage(id, "Placed") {}
    QLabel* m_bottom = nullptr;

    BOOL OnInitDialog() override
    {
        m_bottom = new QLabel("the last line", GetWidget());
        m_bottom->setGeometry(10, 420, 200, 20);
        return TRUE;
    }
};

QPushButton* Button(QWidget* dialog, const char* text)
{
    for (QPushButton* push : dialog->findChildren<QPushButton*>())
        if (push->text() == QLatin1String(text)) return push;
    return nullptr;
}

// Runs sheet shown and active as a user sees it; act returns what the hook answers when the
// sheet is still open afterwards.
int RunShown(CPropertySheet& sheet, const std::function<void(CPropertySheet&, QDialog*)>& act)
{
    SetModalHook([&](const ModalRequest& request) -> int {
        auto& running = *static_cast<CPropertySheet*>(request.dialog);
        auto* dialog = static_cast<QDialog*>(WidgetFromHandle(running.GetSafeHwnd()));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        act(running, dialog);
        if (!dialog->isVisible()) return dialog->result();
        running.PressButton(PSBTN_CANCEL);
        return IDCANCEL;
    });
    return sheet.DoModal();
}

} // namespace

TEST(PropertySheetKeys, ReturnAndEnterInAnyControlPressOkAndEscapeCancels)
{
    vlxtest::HookGuard guard;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    };
    using Control = QWidget* (*)(EditPage&);
    const std::pair<const char*, Control> controls[] = {
        {"edit", [](EditPage& page) -> QWidget* { return page.m_edit; }},
        {"check box", [](EditPage& page) -> QWidget* { return page.m_check; }},
        {"closed list", [](EditPage& page) -> QWidget* { return page.m_combo; }},
    };
    for (const auto& entry : controls) {
        const char* name = entry.first;
        const Control control = entry.second;
        for (const Case& press :
             {Case{Qt::Key_Return, Qt::NoModifier, IDOK}, Case{Qt::Key_Enter, Qt::KeypadModifier, IDOK},
              Case{Qt::Key_Escape, Qt::NoModifier, IDCANCEL}}) {
            EditPage page(170, 1);
            CPropertySheet sheet("Keys");
            sheet.AddPage(&page);
            const int answer = RunShown(sheet, [&](CPropertySheet&, QDialog*) {
                control(page)->setFocus();
                QTest::keyClick(control(page), press.key, press.modifiers);
                EXPECT_FALSE(page.m_check->isChecked()) << name << " key " << press.key;
            });
            EXPECT_EQ(answer, press.answer) << name << " key " << press.key;
            EXPECT_EQ(page.m_applied, press.answer == IDOK ? 1 : 0) << name << " key " << press.key;
        }
    }
}

TEST(PropertySheetKeys, ApplyWaitsForAChangeAndAPlacedPageIsNotClipped)
{
    vlxtest::HookGuard guard;
    EditPage small(171, 1);
    PlacedPage placed(173);
    CPropertySheet sheet("Tabs");
    sheet.AddPage(&small);
    sheet.AddPage(&placed);
    RunShown(sheet, [&](CPropertySheet& running, QDialog* dialog) {
        QPushButton* ok = Button(dialog, "OK");
        ASSERT_NE(ok, nullptr);
        // Filling the pages is no change.
        EXPECT_FALSE(running.IsApplyEnabled());
        ASSERT_TRUE(running.SetActivePage(1));
        QApplication::processEvents();
        // The placed page's last line is inside its page, above the buttons, which stay inside
        // the window.
        const QPoint okAt = ok->mapTo(dialog, QPoint());
        const QPoint lastLine = placed.m_bottom->mapTo(dialog, QPoint(0, placed.m_bottom->height()));
        EXPECT_LE(lastLine.y(), okAt.y());
        EXPECT_LE(okAt.y() + ok->height(), dialog->height());

        ASSERT_TRUE(running.SetActivePage(0));
        small.m_edit->setText("typed");
        EXPECT_TRUE(running.IsApplyEnabled());
    });
}

TEST(PropertySheetKeys, ASheetOffersNoMinimiseAndComesBackWhenMinimised)
{
    vlxtest::HookGuard guard;
    EditPage page(174, 1);
    CPropertySheet sheet("Frame");
    sheet.AddPage(&page);
    RunShown(sheet, [&](CPropertySheet&, QDialog* dialog) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        dialog->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_FALSE(dialog->windowState() & Qt::WindowMinimized);
    });
}

TEST(PropertySheetKeys, TheSheetKeepsItsSizeAndItsButtonsFromTabToTab)
{
    vlxtest::HookGuard guard;
    EditPage small(171, 1), tall(172, 12);
    PlacedPage placed(173);
    CPropertySheet sheet("Tabs");
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&small, &tall, &placed}) sheet.AddPage(page);
    RunShown(sheet, [&](CPropertySheet& running, QDialog* dialog) {
        QPushButton* ok = Button(dialog, "OK");
        ASSERT_NE(ok, nullptr);
        // Only the page on show has a window: the others are built when they are reached.
        EXPECT_EQ(tall.GetSafeHwnd(), nullptr);
        EXPECT_EQ(placed.GetSafeHwnd(), nullptr);
        const QSize size = dialog->size();
        const QPoint okAt = ok->mapTo(dialog, QPoint());
        for (int index : {1, 2, 0}) {
            ASSERT_TRUE(running.SetActivePage(index));
            QApplication::processEvents();
            EXPECT_EQ(dialog->size(), size) << "page " << index;
            EXPECT_EQ(ok->mapTo(dialog, QPoint()), okAt) << "page " << index;
            // Every control lies whole inside its page, at no less than its least height, and
            // the page lies above the buttons.
            QWidget* page = running.GetActivePage()->GetWidget();
            const QRect pageAt(page->mapTo(dialog, QPoint()), page->size());
            EXPECT_LE(pageAt.bottom(), okAt.y()) << "page " << index;
            for (const QWidget* control : page->findChildren<QWidget*>()) {
                EXPECT_TRUE(pageAt.contains(QRect(control->mapTo(dialog, QPoint()), control->size())))
                    << "page " << index;
                EXPECT_GE(control->height(), control->minimumSizeHint().height()) << "page " << index;
            }
        }
    });
}
