// The name the export's save dialog proposes.
#include "database/tests/TestDatabase.h"
#include "database/tests/TestDialogs.h"

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::DialogScript;

TEST(ExportName, TheSaveDialogProposesTheCallersNameWithTheTargetsExtension)
{
    // An extension the name already has is recognised whatever its case, so "orders.TXT" stays as
    // it is for kind 0; another kind's extension is kept and the new one added after it. Without a
    // name nothing is added.
    const struct {
        const char* given;
        int kind;
        const char* proposed;
    } cases[] = {{"", 0, ""},
                 {nullptr, 1, ""},
                 {"orders", 0, "orders.txt"},
                 {"orders", 1, "orders.kvd"},
                 {"orders.TXT", 0, "orders.TXT"},
                 {"orders.txt", 1, "orders.txt.kvd"}};
    for (const auto& c : cases) {
        Database db;
        AddColumns(db, {{0, 1, 0, "Customer"}});
        ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
        DialogScript script;
        script.exportSetup = [&c](ExportSetupData& d) {
            d.kind = c.kind;
            return int{plat::IDOK};
        };
        // Stays in place if the save dialog is never asked for, so that case cannot pass as an
        // empty proposal.
        std::string proposed = "(no dialog)";
        script.file = [&proposed](FileDialogRequest& r) {
            proposed = r.fileName;
            // Cancelling ends the export once the name is known; ExportData still returns S_OK.
            return int{plat::IDCANCEL};
        };
        EXPECT_EQ(db.records->ExportData(c.given), S_OK);
        EXPECT_EQ(proposed, c.proposed) << (c.given ? c.given : "(null)") << " kind " << c.kind;
    }
}
