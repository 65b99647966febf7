// The Fill Image dialog offers its scan choice, named after the scanning it goes through,
// only when a scanner is present.
#include "objects/FillImageDialog.h"
#include "platform/core/DialogHook.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(FillImageDialogRun, TheScanChoiceIsEnabledOnlyWithAScanner)
{
    plat::SetModalHook({});
    for (const bool canScan : {false, true}) {
        bool found = false;
        bool enabled = !canScan;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() != "&SANE") continue;
                found = true;
                enabled = button->isEnabled();
            }
            // What a click on the button would end the dialog with.
            dialog->done(FillImageDialog::kChooseScanner);
        });
        const int result = FillImageDialog(nullptr, canScan).DoModal();
        EXPECT_TRUE(found);
        EXPECT_EQ(enabled, canScan);
        EXPECT_EQ(result, canScan ? int{FillImageDialog::kChooseScanner} : int{plat::IDCANCEL});
    }
}
