// The stand-in query component: query definitions, read-only runs and walking a result.
#include "services/query/DatabaseLocation.h"
#include "services/query/QueryDefinition.h"
#include "services/query/tests/QueryTestSupport.h"

#include "platform/tests/TestSupport.h"

#include <QFileInfo>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Counts through a connection of its own, so the number comes from the file on disk and not from
// the component under test. When the statement yields no row, for instance because the table is
// gone, the result is -1, which can't be mistaken for an empty table.
int RowCount(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM goods", -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

} // namespace

TEST(QueryDefinition, DatabaseNameStaysInItsFolder)
{
    std::string error;
    // The first line ends in "\r\n" and the statement in "\n"; neither may survive in the parsed
    // values, or the path would end in a carriage return.
    const auto ok = QueryDefinition::Parse("shop.db\r\nSELECT 1\n", "/data/q", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->databasePath, "/data/q/shop.db");
    EXPECT_EQ(ok->statement, "SELECT 1");
    // Both kinds of slash, a drive prefix and a bare ".." count as leaving the folder, even where
    // "sub/shop.db" would stay below it: only a plain file name passes.
    for (const char* text : {"../shop.db\nSELECT 1", "/etc/shop.db\nSELECT 1", "sub/shop.db\nSELECT 1",
                             "sub\\shop.db\nSELECT 1", "C:shop.db\nSELECT 1", "..\nSELECT 1"}) {
        EXPECT_FALSE(QueryDefinition::Parse(text, "/data/q", error)) << text;
        EXPECT_EQ(error, kDatabaseLeavesFolderMessage) << text;
    }
    // Incomplete definitions: an empty first line, a blank statement and no second line at all.
    // rfind with position 0 matches only at the start, so this checks how the message begins.
    for (const char* text : {"\nSELECT 1", "shop.db\n   \n", "shop.db"}) {
        EXPECT_FALSE(QueryDefinition::Parse(text, "/data/q", error)) << text;
        EXPECT_EQ(error.rfind("Not a query", 0), 0u) << text;
    }
}

TEST(QueryComponent, RunsASelectAndWalksItsRecords)
{
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(folder);
    const std::string file = folder + "/goods.sfq";
    std::ofstream(file) << "shop.db\nSELECT id, name AS Name, price FROM goods ORDER BY id;\n";
    // Both values of the first argument must give the same records. Each pass starts with a new
    // component, so nothing carries over from the pass before.
    for (const LONG mode : {1, 0}) {
        auto query = vlxtest::NewQuery();
        ASSERT_EQ(query->OpenQueryFile(file.c_str()), 0);
        EXPECT_TRUE(query->IsOpen());
        ASSERT_EQ(query->RunQuery(mode, 1), 0) << query->GetLastErrorText();
        ASSERT_EQ(query->GetFieldCount(), 3);
        ASSERT_EQ(query->GetRecordCount(), 3);
        EXPECT_EQ(query->GetCurrentRecord(), 0); // positioned on the first record after a run

        const QueryFieldInfo* info = query->GetFieldInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(std::u16string(info[1].name), u"Name");
        // Reads the key by its byte position, as a caller that knows only the layout would: the
        // name's address fills bytes 0 to 7, so the third 32-bit word starts at byte 8. Entry 2
        // must hold its own index, 2.
        int32_t thirdWord;
        std::memcpy(&thirdWord, reinterpret_cast<const char*>(&info[2]) + 8, 4);
        EXPECT_EQ(thirdWord, 2);
        EXPECT_EQ(query->FindField("name"), 1);

        std::vector<std::string> names;
        // The loop ends when MoveNext steps past the last record, and the two checks after the
        // list comparison rely on the result being left there.
        for (LONG moved = query->MoveFirst(); moved == 0; moved = query->MoveNext())
            names.push_back(query->GetFieldText(1));
        EXPECT_EQ(names, (std::vector<std::string>{"Tea", "Cake", "Jam"}));
        EXPECT_TRUE(query->IsEndOfResult());
        EXPECT_STREQ(query->GetFieldText(1), "");
        // From past the end, MoveLast goes to Jam (record 2) and MovePrevious to Cake (record 1),
        // the one record whose price is NULL. A NULL and an out-of-range field both read as "", so
        // only IsFieldNull tells them apart.
        ASSERT_EQ(query->MoveLast(), 0);
        ASSERT_EQ(query->MovePrevious(), 0);
        EXPECT_TRUE(query->IsFieldNull(2));
        EXPECT_STREQ(query->GetFieldText(2), "");
        EXPECT_STREQ(query->GetFieldText(9), "");
        EXPECT_EQ(query->CloseResult(), 0);
        EXPECT_EQ(query->GetFieldCount(), 0);
        EXPECT_EQ(query->MoveFirst(), 1);
        EXPECT_EQ(query->CloseQuery(), 0);
        EXPECT_FALSE(query->IsOpen());
    }
}

TEST(QueryComponent, QueryTextRunsInTheBaseFolder)
{
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(folder);
    auto query = vlxtest::NewQuery();
    // Must come before the opening call: the string below names no existing file, so it is taken
    // as query text, and its database is looked up in this folder.
    ASSERT_EQ(query->SetBaseFolder(folder.c_str()), 0);
    ASSERT_EQ(query->OpenQueryFile("shop.db\nSELECT name FROM goods WHERE id = 3"), 0);
    EXPECT_EQ(QFileInfo(query->GetDatabasePath()).fileName().toStdString(), "shop.db");
    ASSERT_EQ(query->RunQuery(0, 1), 0);
    EXPECT_STREQ(query->GetFieldText(0), "Jam");
}

TEST(QueryComponent, OnlyReadOnlySingleStatementsRun)
{
    const std::string folder = vlxtest::MakeTempDir();
    const std::string path = vlxtest::MakeDatabase(folder);
    auto query = vlxtest::NewQuery();
    query->SetBaseFolder(folder.c_str());
    for (const char* statement :
         {"DELETE FROM goods", "INSERT INTO goods VALUES(9,'x',1)", "DROP TABLE goods", "SELECT 1; DELETE FROM goods",
          "ATTACH DATABASE 'other.db' AS o", "PRAGMA user_version = 5", "SELEKT nothing"}) {
        // Opening accepts every one of these statements, even the misspelt one; the refusal comes
        // from RunQuery.
        ASSERT_EQ(query->OpenQueryFile((std::string("shop.db\n") + statement).c_str()), 0);
        EXPECT_NE(query->RunQuery(1, 1), 0) << statement;
        EXPECT_FALSE(query->HasResult());
        EXPECT_STRNE(query->GetLastErrorText(), "");
    }
    // All three rows are still there, so the DELETE placed behind a harmless SELECT had no effect
    // either.
    EXPECT_EQ(RowCount(path), 3);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "/other.db")));

    // Opening doesn't need the database to exist; its absence shows only in the run.
    ASSERT_EQ(query->OpenQueryFile("missing.db\nSELECT 1"), 0);
    EXPECT_NE(query->RunQuery(1, 1), 0); // read-only: a missing database is not created
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "/missing.db")));
    EXPECT_NE(query->OpenQueryFile(""), 0);
    EXPECT_NE(query->OpenQueryFile("../shop.db\nSELECT 1"), 0);
}
