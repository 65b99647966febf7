// A German user types lengths with a decimal comma into an object's Position page and into
// the Grid dialog, and the form keeps exactly those lengths.
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/pages/CGridDlg.h"
#include "designer/pages/CQorDialog.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kGermanLocale = 1031;

class EndToEndGermanLengths : public sweep::KindFixture {
protected:
    // Converts through the document's current display unit, so a test must call SetUnit(1) before
    // using it. A failed conversion is recorded but does not end the test, since gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    LONG Units(double inches) const
    {
        LONG units = 0;
        EXPECT_TRUE(SUCCEEDED(Doc()->FromDisplayUnits(inches, &units)));
        return units;
    }
};

TEST_F(EndToEndGermanLengths, PositionPageTakesLengthsWithADecimalComma)
{
    // Both settings last until the test returns, by a skip as well, and are then put back by their
    // destructors.
    const vlxtest::ScopedLocale german(kGermanLocale);
    const vlxtest::ScopedNumericLocale numbers("de_DE.UTF-8");
    if (!numbers.Taken()) GTEST_SKIP() << "no German locale installed";
    const std::vector<CVlxObjectBase*> made = Draw(sweep::kKinds.front(), {120, 120});
    ASSERT_EQ(made.size(), 1u);
    Doc()->SetUnit(1);
    std::vector<QString> shown;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
        auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
        auto* dialog = qobject_cast<QDialog*>(sheet->GetWidget());
        // The timer is started before exec and fires inside the dialog's own loop, once the sheet
        // is running. With the dialog as its context it is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, dialog, [&shown, sheet, dialog] {
            for (int page = 0; page < sheet->GetPageCount(); ++page) {
                if (sheet->GetPage(page)->GetCaption() != "Position") continue;
                sheet->SetActivePage(page);
                QApplication::processEvents();
                // The edits are used by position: left, top, width, height. Top is read but not
                // typed into. If the page has another number of edits nothing is typed, and the
                // count checked after the command fails the test.
                const QList<QLineEdit*> edits = sheet->GetPage(page)->GetWidget()->findChildren<QLineEdit*>();
                for (QLineEdit* edit : edits) shown.push_back(edit->text());
                if (edits.size() == 4) {
                    edits[0]->setText(QStringLiteral("1,5"));   // Left
                    edits[2]->setText(QStringLiteral("2,2"));   // Width
                    // The blanks around the number are deliberate: they must be accepted as well.
                    edits[3]->setText(QStringLiteral(" 0,5 ")); // Height
                }
            }
            // A page that refuses a value keeps the sheet open. Without this the loop would never
            // end and the test would hang.
            if (!sheet->PressButton(plat::PSBTN_OK)) dialog->done(plat::IDCANCEL);
        });
        return dialog->exec() == plat::IDOK ? plat::IDOK : plat::IDCANCEL;
    });
    vlxtest::TakeShownMessages();
    Main()->RouteCommand(ID_EDIT_PROPERTIES);
    Settle();
    // The hook refers to the local list of shown texts, so it is replaced before the test goes on.
    vlxtest::InstallDefaultAnswers();

    ASSERT_EQ(shown.size(), 4u) << "no Position page with four lengths";
    for (const QString& text : shown) EXPECT_FALSE(text.contains('.')) << "shown the C way: " << text.toStdString();
    // A complaint about any of the typed lengths fails the test with its own text.
    for (const vlxtest::ShownMessage& message : vlxtest::TakeShownMessages()) ADD_FAILURE() << message.text;
    LONG left = 0, top = 0, right = 0, bottom = 0;
    made.front()->Core()->GetPosition(&left, &top, &right, &bottom);
    // A reader that stopped at the comma would take 1,5 as 1 and put the left edge at one unit
    // instead of one and a half.
    EXPECT_EQ(left, Units(1.5));
    // The sum of 3.7 is converted as one length. Converting 1.5 and 2.2 apart and adding the
    // results could differ by a rounding step.
    EXPECT_EQ(right, Units(1.5 + 2.2));
    // The height is added to the top as the page shows it, rounded in the form's unit.
    EXPECT_NEAR(bottom - top, Units(0.5), 1);
}

TEST_F(EndToEndGermanLengths, GridDialogTakesASpacingWithADecimalComma)
{
    const vlxtest::ScopedLocale german(kGermanLocale);
    const vlxtest::ScopedNumericLocale numbers("de_DE.UTF-8");
    if (!numbers.Taken()) GTEST_SKIP() << "no German locale installed";
    Doc()->SetUnit(1);
    QString shownX;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "CGridDlg") return plat::IDCANCEL;
        QDialog* dialog = static_cast<CQorDialog*>(request.dialog)->Dialog();
        // As on the property sheet, the typing is queued to run inside the dialog's loop. If
        // either edit is missing nothing is typed, the shown text stays empty and the check on it
        // fails.
        QTimer::singleShot(0, dialog, [&shownX, dialog] {
            auto* x = dialog->findChild<QLineEdit*>(QString::number(CGridDlg::kSpacingXEdit));
            auto* y = dialog->findChild<QLineEdit*>(QString::number(CGridDlg::kSpacingYEdit));
            if (x && y) {
                shownX = x->text();
                x->setText(QStringLiteral("0,25"));
                y->setText(QStringLiteral("0,5"));
                // Return in the last edit accepts the dialog by the keyboard, as a user would.
                QTest::keyClick(y, Qt::Key_Return);
            }
            // Still visible means that Return did not close the dialog, so it is cancelled to let
            // exec return.
            if (dialog->isVisible()) dialog->done(plat::IDCANCEL);
        });
        return dialog->exec() == plat::IDOK ? plat::IDOK : plat::IDCANCEL;
    });
    vlxtest::TakeShownMessages();
    Main()->RouteCommand(ID_FORM_GRID);
    Settle();
    vlxtest::InstallDefaultAnswers();

    EXPECT_FALSE(shownX.isEmpty());
    EXPECT_FALSE(shownX.contains('.')) << "shown the C way: " << shownX.toStdString();
    for (const vlxtest::ShownMessage& message : vlxtest::TakeShownMessages()) ADD_FAILURE() << message.text;
    double x = 0, y = 0, shownAgainX = 0, shownAgainY = 0;
    BOOL snapX = FALSE, snapY = FALSE, visible = FALSE;
    COLORREF colour = 0;
    ASSERT_TRUE(SUCCEEDED(Doc()->GetGridSettings(&x, &y, &snapX, &snapY, &colour, &visible)));
    // The settings are turned back into the display unit before the comparison. Had the comma
    // ended the number, 0,25 and 0,5 would both have been read as 0.
    Doc()->ToDisplayUnitsD(x, &shownAgainX, 3);
    Doc()->ToDisplayUnitsD(y, &shownAgainY, 3);
    EXPECT_DOUBLE_EQ(shownAgainX, 0.25);
    EXPECT_DOUBLE_EQ(shownAgainY, 0.5);
}

} // namespace
