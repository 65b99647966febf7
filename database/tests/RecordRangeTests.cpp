/*
 * Checks how a record range given by mode and one-based text numbers becomes a zero-based first
 * index and a count. The first test calls ResolveRecordRange directly, with a table of accepted
 * and refused inputs. The second drives CRecordRangeDlg through its controls, so the same rules
 * are seen from the OK button: a refused pair shows a message and keeps the dialog open, and an
 * accepted pair closes it and sets Mode and Range.
 */
#include "database/CRecordRangeDlg.h"
#include "database/RecordRange.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace ledgerly;

TEST(RecordRange, FromToNamesOneBasedRecordSetsWithinTheTotal)
{
    EXPECT_EQ(AllRecordsCaption(12), "&All 12 Record(s)");
    const struct {
        const char* from;
        const char* to;
        // Record sets 3 to 5 of 12 give first 3 - 1 = 2 and count 5 - 3 + 1 = 3. Reversed ends, 0,
        // 13 of 12, letters and a number too large for 32 bits are refused.
        int32_t first, count; // count -1: refused
    } cases[] = {{"3", "5", 2, 3},  {"12", "12", 11, 1}, {"1", "12", 0, 12}, {"5", "3", 0, -1},
                 {"0", "5", 0, -1}, {"1", "13", 0, -1},  {"x", "5", 0, -1},  {"99999999999", "1", 0, -1}};
    for (const auto& c : cases) {
        const auto range = ResolveRecordRange(kRangeFromTo, 12, 0, c.from, c.to);
        if (c.count < 0) {
            EXPECT_FALSE(range.has_value()) << c.from << "-" << c.to;
            continue;
        }
        ASSERT_TRUE(range.has_value()) << c.from << "-" << c.to;
        EXPECT_EQ(range->first, c.first);
        EXPECT_EQ(range->count, c.count);
    }
    EXPECT_EQ(ResolveRecordRange(kRangeAll, 12, 4, "", "")->count, 12);
    // The current mode ignores both texts and takes the index passed as third argument.
    EXPECT_EQ(ResolveRecordRange(kRangeCurrent, 12, 4, "", "")->first, 4);
    // With no record sets the current mode still returns a range, one of count 0.
    EXPECT_EQ(ResolveRecordRange(kRangeCurrent, 0, 0, "", "")->count, 0);
}

TEST(RecordRange, TheDialogRefusesInvalidNumbersAndStaysOpen)
{
    vlxtest::HookGuard hooks;
    CRecordRangeDlg dialog(kRangeAll, {0, 12}, 12, 0, true);
    dialog.show();
    EXPECT_EQ(static_cast<QRadioButton*>(dialog.Control(CRecordRangeDlg::kAllId))->text(), "&All 12 Record(s)");
    auto* from = static_cast<QLineEdit*>(dialog.Control(CRecordRangeDlg::kFromId));
    auto* to = static_cast<QLineEdit*>(dialog.Control(CRecordRangeDlg::kToId));
    auto* ok = static_cast<QPushButton*>(dialog.Control(plat::IDOK));
    // Drops messages shown so far, so that the count below covers the click alone.
    vlxtest::TakeShownMessages();
    from->setText("5");
    // In Qt, setText does not emit textEdited, so the test emits it as typing would. The dialog
    // opened with kRangeAll, yet Mode ends as kRangeFromTo.
    Q_EMIT from->textEdited("5");
    to->setText("3");
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The number you entered is invalid. Please enter a valid number.");

    from->setText("3");
    to->setText("5");
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Mode(), kRangeFromTo);
    EXPECT_EQ(dialog.Range().first, 2);
    EXPECT_EQ(dialog.Range().count, 3);
}
