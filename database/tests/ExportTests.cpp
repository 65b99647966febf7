// Export to delimited text and to a database file.
#include "database/tests/TestDatabase.h"
#include "database/tests/TestDialogs.h"

#include "database/DBExportEngine.h"
#include "platform/tests/TestSupport.h"

#include <QCoreApplication>

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::DialogScript;
using dbtest::Text;

namespace {

// Two record sets: the first with three rows of a table column and a single field, the
// second without rows.
void FillForExport(Database& db)
{
    // The third number is 0 for a single field and nonzero for a table column, so Item is the only
    // column here that has its own value in each row.
    AddColumns(db, {{0, 1, 0, "Customer"}, {0, 2, 1, "Item"}, {1, 3, 0, "Logo"}});
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 3), S_OK);
    // Customer is filled in row 0 alone. When a text export shows "Ada" on the lines of rows 1 and
    // 2 as well, the value must have been repeated from row 0.
    ASSERT_EQ(rs->SetValueText(0, 0, "Ada"), S_OK);
    ASSERT_EQ(rs->SetValueText(0, 1, "tea"), S_OK);
    // This text contains both a quote and a tab, the very characters used as delimiter and
    // separator below, so it shows whether a value can break up its line.
    ASSERT_EQ(rs->SetValueText(1, 1, "say \"hi\"\tthere"), S_OK);
    ASSERT_EQ(rs->SetValueText(2, 1, "cake"), S_OK);
    ASSERT_EQ(rs->SetBinaryValue(0, 2, "GIF89a", 6), S_OK);
    // Both header values differ from zero so that a copied header can be told from a fresh one
    // after an export to a database file.
    const RecordSetHeader header{5, 1};
    ASSERT_EQ(rs->SetRecordSetHeader(&header), S_OK);
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    // The insertion above moved the current position to the new, empty record set. The tests start
    // from record set 0 and check that exporting leaves it current.
    ASSERT_EQ(rs->SetCurrentRecordSet(0), S_OK);
}

} // namespace

TEST(ExportText, TabSeparatedQuotedLinesRepeatSingleFields)
{
    Database db;
    FillForExport(db);
    const std::string path = vlxtest::MakeTempDir() + "/out.txt";
    DialogScript script;
    script.exportSetup = [](ExportSetupData& d) {
        EXPECT_EQ(d.fieldNames, (std::vector<std::string>{"Customer", "Item", "Logo"}));
        (*d.fields)[2].selected = 0;
        d.kind = 0;
        // The user types a placeholder in braces; the export turns it into one tab character.
        d.separator = "{Tab}";
        d.delimiter = "\"";
        return int{plat::IDOK};
    };
    // The request arrives with a name made from the argument of ExportData and the extension for
    // text. The handler replaces it with the full path, as a user's choice would.
    script.file = [&path](FileDialogRequest& r) {
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.fileName, "orders.txt");
        r.fileName = path;
        return int{plat::IDOK};
    };
    ASSERT_EQ(db.records->ExportData("orders"), S_OK);
    // Three rows give three lines. Inside the delimiters a quote is doubled, so say "hi" becomes
    // say ""hi"", while the tab stays as it is. Logo was deselected and leaves no trailing
    // separator.
    EXPECT_EQ(vlxtest::ReadFileText(path),
              "\"Ada\"\t\"tea\"\r\n"
              "\"Ada\"\t\"say \"\"hi\"\"\tthere\"\r\n"
              "\"Ada\"\t\"cake\"\r\n");
    const auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The message counts record sets, not lines: the second one has no rows and adds nothing to
    // the file, yet it is counted.
    EXPECT_EQ(messages[0].text, "Successfully exported 2 recordset(s).");
    // The program's name, never the library's.
    EXPECT_EQ(messages[0].caption, QCoreApplication::applicationName().toStdString());
    EXPECT_NE(messages[0].caption, "Ledgerly");
    EXPECT_EQ(db.records->GetCurrentRecordSet(), 0);
}

TEST(ExportText, SeparatorAndDelimiterTexts)
{
    // Blank input falls back to a comma and surrounding spaces are dropped. Placeholders are
    // case-sensitive: "{tab}" is not recognised, so its first character '{' is taken, just as "||"
    // gives '|'.
    const std::vector<std::pair<std::string, char>> separators = {
        {"", ','}, {"   ", ','}, {" ; ", ';'}, {"{Tab}", '\t'}, {"{Space}", ' '}, {"{tab}", '{'}, {"||", '|'}};
    for (const auto& [typed, expected] : separators) EXPECT_EQ(DBExport::SeparatorFor(typed), expected) << typed;
    // A zero character stands for no delimiter, in which case values are written without quoting.
    EXPECT_EQ(DBExport::DelimiterFor("  "), '\0');
    EXPECT_EQ(DBExport::DelimiterFor(" '' "), '\'');

    Database db;
    FillForExport(db);
    const std::string path = vlxtest::MakeTempDir() + "/plain.txt";
    DialogScript script; // collects the message
    std::vector<DBColumn> columns(2);
    ASSERT_EQ(db.records->GetColumnByIndex(0, &columns[0]), S_OK);
    ASSERT_EQ(db.records->GetColumnByIndex(1, &columns[1]), S_OK);
    ASSERT_EQ(DBExport::ToText(*db.object, path.c_str(), "plain.txt", columns, "", "", 0, 1), S_OK);
    // With no delimiter nothing is doubled or wrapped: the quotes and the tab inside the value
    // reach the file unchanged.
    EXPECT_EQ(vlxtest::ReadFileText(path), "Ada,tea\r\nAda,say \"hi\"\tthere\r\nAda,cake\r\n");
}

TEST(ExportText, UncreatableFileIsReported)
{
    Database db;
    FillForExport(db);
    DialogScript script;
    std::vector<DBColumn> columns(1);
    ASSERT_EQ(db.records->GetColumnByIndex(0, &columns[0]), S_OK);
    // The parent folders do not exist, so the file cannot be created. The message shows the
    // separate display name, not this path.
    const std::string path = vlxtest::MakeTempDir() + "/no/such/folder.txt";
    EXPECT_EQ(DBExport::ToText(*db.object, path.c_str(), "folder.txt", columns, "", "", 0, 1), E_FAIL);
    const auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Export data to 'folder.txt' error.");
    EXPECT_EQ(messages[0].style, plat::MB_OK | plat::MB_ICONSTOP);
}

// Leaving out slot 0 moves the others down: Item goes from slot 1 to 0 and Logo from 2 to 1, which
// is where the exported file is checked.
TEST(ExportDatabase, WritesTheChosenSlotsAndRangeWithFreshHeaders)
{
    Database db;
    FillForExport(db);
    const std::string path = vlxtest::MakeTempDir() + "/part.kvd";
    DialogScript script;
    script.exportSetup = [](ExportSetupData& d) {
        EXPECT_EQ(d.total, 2);
        EXPECT_EQ(d.current, 0);
        (*d.fields)[0].selected = 0;
        d.kind = 1;
        d.first = 0;
        d.count = 1;
        return int{plat::IDOK};
    };
    script.file = DialogScript::Choose(path);
    ASSERT_EQ(db.records->ExportData("part"), S_OK);

    Database exported;
    ASSERT_EQ(exported->Open(1), S_OK);
    ASSERT_EQ(exported.records->OpenFile(path.c_str(), 0), S_OK);
    ASSERT_EQ(exported->GetColumnCount(), 2);
    std::string name;
    ASSERT_EQ(exported->GetColumnNameByIndex(0, &name), S_OK);
    EXPECT_EQ(name, "Item");
    ASSERT_EQ(exported.records->GetRecordSetCount(), 1);
    ASSERT_EQ(exported.records->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(exported.records->GetRowCount(), 3);
    EXPECT_EQ(Text(exported.records.Get(), 2, 0), "cake");
    EXPECT_EQ(exported.records->GetBinaryValueSize(0, 1), 6);
    // The values start at 9 so that reading zeros proves that the call filled them in; the
    // source's own header held 5 and 1.
    RecordSetHeader header{9, 9};
    ASSERT_EQ(exported.records->GetRecordSetHeader(&header), S_OK);
    EXPECT_EQ(header.repeatedPageCount, 0);
    EXPECT_EQ(header.locked, 0);
}

TEST(ExportDatabase, CancelledDialogsChangeNothing)
{
    Database db;
    FillForExport(db);
    DialogScript script;
    // Giving up in a dialog is not an error, so the result is S_OK and no message appears.
    EXPECT_EQ(db.records->ExportData("x"), S_OK);
    script.exportSetup = [](ExportSetupData&) { return int{plat::IDOK}; };
    EXPECT_EQ(db.records->ExportData("x"), S_OK); // the file dialog is cancelled
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    Database empty;
    // No columns were added here, so there is nothing to export, and that is a failure rather than
    // a cancellation.
    EXPECT_EQ(empty.records->ExportData("x"), E_FAIL);
}

// The separator and delimiter confirmed in Export Setup are offered at the next export.
TEST(ExportText, TheSeparatorAndDelimiterAreOfferedAgainAtTheNextExport)
{
    Database db;
    FillForExport(db);
    DialogScript script;
    script.exportSetup = [](ExportSetupData& d) {
        d.kind = 0;
        d.separator = ";";
        d.delimiter = "'";
        return int{plat::IDOK};
    };
    EXPECT_EQ(db.records->ExportData("x"), S_OK); // the file dialog is cancelled
    std::string offered;
    script.exportSetup = [&offered](ExportSetupData& d) {
        // The offered values are noted before the separator is changed. The change is then
        // cancelled, so the third export must still offer "; '" and not "{Space}".
        offered = d.separator + " " + d.delimiter;
        d.separator = "{Space}";
        return int{plat::IDCANCEL};
    };
    EXPECT_EQ(db.records->ExportData("x"), S_OK);
    EXPECT_EQ(offered, "; '");
    // A cancelled setup keeps what was confirmed before.
    EXPECT_EQ(db.records->ExportData("x"), S_OK);
    EXPECT_EQ(offered, "; '");
}
