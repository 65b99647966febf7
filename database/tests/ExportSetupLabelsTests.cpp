// The export setup dialog names its text-export controls as users read them.
#include "database/CExportSetupDlg.h"
#include "database/DBDialogData.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

using ledgerly::CExportSetupDlg;

TEST(ExportSetupLabels, TheSeparatorLabelIsSpelledOut)
{
    std::vector<ExportField> fields;
    ExportSetupData data;
    // The dialog data holds only a pointer to the field list, so the vector is declared before the
    // dialog and lives longer than it.
    data.fields = &fields;
    CExportSetupDlg dialog(data, nullptr);
    const auto* label = qobject_cast<const QLabel*>(dialog.Control(CExportSetupDlg::kSeparatorLabelId));
    ASSERT_NE(label, nullptr);
    // The ampersand makes F the shortcut key, which in Qt passes the focus to the label's buddy.
    EXPECT_EQ(label->text(), QStringLiteral("&Field separator:"));
    EXPECT_EQ(label->buddy(), dialog.Control(CExportSetupDlg::kSeparatorId));
}
