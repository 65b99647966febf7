// The stand-in query component against statements and files that try to take too much:
// endless queries, huge values, links out of the folder and library addresses.
#include "services/query/DatabaseLocation.h"
#include "services/query/tests/QueryTestSupport.h"

#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// SetLimits is not part of IQueryComponent, so the tests reach it through the class. The cast
// holds because NewQuery creates exactly this class; the reference adds no count and must not
// outlive the pointer passed in.
CQueryComponent& Component(const plat::ComPtr<IQueryComponent>& query)
{
    return *static_cast<CQueryComponent*>(query.Get());
}

// The message IErrorSource gives for the component's last call.
std::string ErrorSourceMessage(IQueryComponent& query)
{
    plat::ComPtr<IErrorSource> source;
    EXPECT_EQ(query.QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
    char* message = nullptr;
    int64_t offset = 0;
    EXPECT_EQ(source->GetLastErrorInfo(&message, &offset), S_OK);
    EXPECT_EQ(offset, -1);
    // A null message stands for no error and becomes "". The text is copied first because the
    // caller owns the buffer and frees it on the next line.
    std::string text = message ? message : "";
    plat::TaskMemFree(message);
    return text;
}

} // namespace

// Neither statement ever delivers a record: the first must count an endless series, the second
// waits for x < 0 while x starts at 1 and grows. A limit checked only between records would
// therefore never take effect; it has to interrupt SQLite while it is working on a step.
TEST(QueryGuards, EndlessQueryStopsAtTheTimeLimit)
{
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(folder);
    auto query = vlxtest::NewQuery();
    QueryLimits limits;
    // Short, to keep the test quick; the same number has to appear in the expected message.
    limits.timeLimit = std::chrono::milliseconds(200);
    Component(query).SetLimits(limits);
    query->SetBaseFolder(folder.c_str());
    for (const char* statement :
         {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c",
          "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c "
          "WHERE x < 0"}) {
        ASSERT_EQ(query->OpenQueryFile((std::string("shop.db\n") + statement).c_str()), 0);
        EXPECT_NE(query->RunQuery(1, 1), 0) << statement;
        EXPECT_FALSE(query->HasResult());
        EXPECT_EQ(std::string(query->GetLastErrorText()), "The query took longer than 200 ms and was stopped");
        // The error text and IErrorSource are two ways to the same message and must agree.
        EXPECT_EQ(ErrorSourceMessage(*query.Get()), query->GetLastErrorText());
    }
    ASSERT_EQ(query->OpenQueryFile("shop.db\nSELECT name FROM goods"), 0);
    ASSERT_EQ(query->RunQuery(1, 1), 0); // a new run gets a new deadline
    // A successful run must also clear the message left by the stopped ones.
    EXPECT_EQ(ErrorSourceMessage(*query.Get()), "");
}

TEST(QueryGuards, OversizedValuesAreRefusedBeforeTheyAreBuilt)
{
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(folder);
    QueryLimits small;
    small.maxValueBytes = 1000;
    small.maxRecordBytes = 1500;
    small.maxResultBytes = 20000;
    // Each case passes one particular limit. 900000000 bytes is over the value limit, and so is
    // replace, with 1000000 x 900 bytes. With the small limits, two values of 800 bytes fit singly
    // under 1000 but make a record of 1600, over 1500. Records of 900 bytes pass both checks, yet
    // 22 of them hold 19800 bytes of text and the 23rd brings that to 20700, over 20000.
    struct Case {
        QueryLimits limits;
        const char* statement;
        const char* message;
    } cases[] = {
        // Left to SQLite, each of these would build close to two gigabytes.
        {QueryLimits(), "SELECT zeroblob(900000000) AS a, zeroblob(900000000) AS b",
         "A value of the query is larger than 16777216 bytes"},
        {QueryLimits(), "SELECT replace(printf('%.*c', 1000000, 'x'), 'x', printf('%.*c', 900, 'y'))",
         "A value of the query is larger than 16777216 bytes"},
        {small, "SELECT zeroblob(800), printf('%.*c', 800, 'x')", "A record of the query is larger than 1500 bytes"},
        {small,
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT printf('%.*c', 900, 'x') FROM c",
         "The query's result is larger than 20000 bytes"},
    };
    for (const Case& c : cases) {
        // A new component for each case, so that one case's limits can't affect the next.
        auto query = vlxtest::NewQuery();
        Component(query).SetLimits(c.limits);
        query->SetBaseFolder(folder.c_str());
        ASSERT_EQ(query->OpenQueryFile((std::string("shop.db\n") + c.statement).c_str()), 0);
        EXPECT_NE(query->RunQuery(1, 1), 0) << c.statement;
        EXPECT_EQ(std::string(query->GetLastErrorText()), c.message) << c.statement;
    }

    // Text that printf would grow past the limit comes back as NULL instead.
    auto query = vlxtest::NewQuery();
    // No SetLimits here, so the default applies: 20000000 characters are over 16777216. Unlike the
    // cases above, the run itself succeeds and only the field is NULL.
    query->SetBaseFolder(folder.c_str());
    ASSERT_EQ(query->OpenQueryFile("shop.db\nSELECT printf('%.*c', 20000000, 'x')"), 0);
    ASSERT_EQ(query->RunQuery(1, 1), 0) << query->GetLastErrorText();
    EXPECT_TRUE(query->IsFieldNull(0));
}

TEST(QueryGuards, LinksMustNotLeadOutOfTheFolder)
{
    const std::string outside = vlxtest::MakeTempDir();
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(outside, "secret.db");
    vlxtest::MakeDatabase(folder, "shop.db");
    // Both links have plain file names, so a check of the name alone would pass them. Only
    // following them shows that out.db ends in the other folder and in.db in this one.
    fs::create_symlink(outside + "/secret.db", folder + "/out.db");
    fs::create_symlink(folder + "/shop.db", folder + "/in.db");
    const std::string file = folder + "/goods.sfq";

    auto query = vlxtest::NewQuery();
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // component reads it.
    std::ofstream(file) << "out.db\nSELECT name FROM goods";
    EXPECT_NE(query->OpenQueryFile(file.c_str()), 0);
    EXPECT_EQ(std::string(query->GetLastErrorText()), kDatabaseLeavesFolderMessage);
    EXPECT_EQ(ErrorSourceMessage(*query.Get()), kDatabaseLeavesFolderMessage);

    // A link to a file inside the folder is followed; moved out after opening, it is refused.
    std::ofstream(file) << "in.db\nSELECT name FROM goods";
    ASSERT_EQ(query->OpenQueryFile(file.c_str()), 0);
    ASSERT_EQ(query->RunQuery(1, 1), 0) << query->GetLastErrorText();
    EXPECT_STREQ(query->GetFieldText(0), "Tea");
    // The link changes its target while the query stays open. A check made only in OpenQueryFile
    // would miss this, so the location has to be checked again on each run.
    fs::remove(folder + "/in.db");
    fs::create_symlink(outside + "/secret.db", folder + "/in.db");
    EXPECT_NE(query->RunQuery(1, 1), 0);
    EXPECT_EQ(std::string(query->GetLastErrorText()), kDatabaseLeavesFolderMessage);
}

TEST(QueryGuards, TokenizerAddressesAreNotHandedOut)
{
    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::MakeDatabase(folder);
    auto query = vlxtest::NewQuery();
    query->SetBaseFolder(folder.c_str());
    ASSERT_EQ(query->OpenQueryFile("shop.db\nSELECT fts3_tokenizer('simple')"), 0);
    // With one argument, fts3_tokenizer returns the address of a tokenizer as a blob. Whether
    // SQLite offers the function depends on how it was built and set up, so both an error and a
    // NULL are accepted, but never a value.
    if (query->RunQuery(1, 1) == 0) {
        ASSERT_EQ(query->GetRecordCount(), 1);
        EXPECT_TRUE(query->IsFieldNull(0));
    } else {
        EXPECT_STRNE(query->GetLastErrorText(), "");
    }
}
