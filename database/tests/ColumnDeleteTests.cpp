// Runs of column deletes and adds against a plain list that deletes one column at a time:
// every lookup, the column order and the object checks agree after each step, also after a
// save and load and in a list that repeats keys.
#include "database/tests/TestDatabase.h"

#include <algorithm>

using dbtest::Database;

namespace {

// Column k belongs to object 100 + k / 2 as its column k % 2, so an object keeps its id in
// the database until both of its columns are gone.
LONG ObjectOf(int k) { return 100 + k / 2; }
LONG SubKeyOf(int k) { return k % 2; }

struct Step {
    bool add; // else delete
    int column;
};

struct Case {
    const char* name;
    int columns;
    std::vector<Step> steps;
};

std::vector<Step> Deletes(std::initializer_list<int> columns)
{
    std::vector<Step> steps;
    for (const int k : columns) steps.push_back({false, k});
    return steps;
}

std::vector<Step> DeleteRange(int from, int to, int stride)
{
    std::vector<Step> steps;
    for (int k = from; stride > 0 ? k < to : k > to; k += stride) steps.push_back({false, k});
    return steps;
}

constexpr int kKeys = 24;

// The list deleting one by one: each column's index is its first place in `model`.
void ExpectSameAsModel(const CColInfo& info, const std::vector<int>& model, const std::string& where)
{
    ASSERT_EQ(info.ColumnCount(), static_cast<int>(model.size())) << where;
    for (int i = 0; i < info.ColumnCount(); ++i) {
        EXPECT_EQ(info.Column(i).key1, ObjectOf(model[i])) << where << " index " << i;
        EXPECT_EQ(info.Column(i).key2, SubKeyOf(model[i])) << where << " index " << i;
    }
    for (int k = 0; k < kKeys; ++k) {
        const auto at = std::find(model.begin(), model.end(), k);
        const int expected = at == model.end() ? -1 : static_cast<int>(at - model.begin());
        EXPECT_EQ(info.FindColumn(ObjectOf(k), SubKeyOf(k)), expected) << where << " column " << k;
        const bool kept = std::any_of(model.begin(), model.end(), [k](int m) { return ObjectOf(m) == ObjectOf(k); });
        EXPECT_EQ(info.HasObject(ObjectOf(k)), kept) << where << " object of " << k;
    }
}

void Apply(Database& db, std::vector<int>& model, const Step& step, const std::string& where)
{
    CColInfo& info = db.object->ColInfo();
    if (step.add) {
        DBColumn column;
        column.key1 = ObjectOf(step.column);
        column.key2 = SubKeyOf(step.column);
        column.name = "C" + std::to_string(step.column);
        ASSERT_TRUE(info.AddColumn(column)) << where;
        model.push_back(step.column);
        return;
    }
    const auto at = std::find(model.begin(), model.end(), step.column);
    ASSERT_EQ(db->DeleteColumn(ObjectOf(step.column), SubKeyOf(step.column)), at == model.end() ? E_FAIL : S_OK)
        << where;
    if (at != model.end()) model.erase(at);
}

} // namespace

TEST(ColumnDelete, RunsOfDeletesAndAddsFindWhatDeletingOneByOneFinds)
{
    const std::vector<Case> cases = {
        {"front to back", 16, DeleteRange(0, 16, 1)},
        {"back to front", 16, DeleteRange(15, -1, -1)},
        {"every other, then the rest", 16,
         [] {
             auto steps = DeleteRange(0, 16, 2);
             const auto rest = DeleteRange(15, 0, -2);
             steps.insert(steps.end(), rest.begin(), rest.end());
             return steps;
         }()},
        {"middle out", 12, Deletes({6, 5, 7, 4, 8, 3, 9, 2, 10, 1, 11, 0})},
        {"a missing key and a second delete fail", 6, Deletes({3, 3, 20, 0, 5})},
        {"deleted keys added back go last",
         8,
         {{false, 2}, {false, 0}, {true, 2}, {false, 5}, {true, 0}, {true, 5}, {false, 1}, {false, 2}, {true, 9}}},
        {"more deletes than columns between adds",
         10,
         {{false, 0},
          {false, 1},
          {false, 2},
          {false, 3},
          {false, 4},
          {false, 5},
          {false, 6},
          {true, 20},
          {true, 21},
          {false, 8},
          {false, 20},
          {true, 0},
          {false, 7},
          {false, 9},
          {false, 21},
          {true, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database db;
        ASSERT_EQ(db->Open(0), S_OK);
        std::vector<int> model;
        for (int k = 0; k < c.columns; ++k) Apply(db, model, {true, k}, "setup");
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const std::string where = "step " + std::to_string(s);
            Apply(db, model, c.steps[s], where);
            ExpectSameAsModel(db.object->ColInfo(), model, where);
        }

        // A loaded copy stores the same bytes, finds the same and goes on deleting alike.
        Database loaded;
        const auto bytes = dbtest::StoreStream(db);
        dbtest::LoadStream(loaded, bytes);
        EXPECT_EQ(dbtest::StoreStream(loaded), bytes);
        ASSERT_EQ(loaded->Open(0), S_OK);
        ExpectSameAsModel(loaded.object->ColInfo(), model, "loaded");
        if (!model.empty()) {
            Apply(loaded, model, {false, model.front()}, "loaded");
            ExpectSameAsModel(loaded.object->ColInfo(), model, "loaded, first deleted");
        }

        // The slots follow the columns left, in their order.
        ASSERT_EQ(db->Open(1), S_OK);
        const CColInfo& info = db.object->ColInfo();
        for (int i = 0; i < info.ColumnCount(); ++i) EXPECT_EQ(info.SlotColumnIndex(info.SlotOfColumn(i)), i);
    }
}

TEST(ColumnDelete, ARepeatedKeyFindsItsNextColumnOnceTheFirstIsDeleted)
{
    Database db;
    dbtest::AddColumns(db, {{0, ObjectOf(0), SubKeyOf(0), "A"}, {0, ObjectOf(1), SubKeyOf(1), "B"}});
    // While open, adds are checked against the key index of the last open, which does not
    // hold a column added since: the same new key goes in twice.
    CColInfo& info = db.object->ColInfo();
    DBColumn column;
    column.key1 = ObjectOf(2);
    column.key2 = SubKeyOf(2);
    ASSERT_TRUE(info.AddColumn(column));
    ASSERT_TRUE(info.AddColumn(column));
    ASSERT_EQ(db->Open(0), S_OK);

    Database loaded;
    dbtest::LoadStream(loaded, dbtest::StoreStream(db));
    ASSERT_EQ(loaded->Open(0), S_OK);
    for (Database* copy : {&db, &loaded}) {
        const CColInfo& ci = copy->object->ColInfo();
        EXPECT_EQ(ci.FindColumn(ObjectOf(2), SubKeyOf(2)), 2);
        ASSERT_EQ((*copy)->DeleteColumn(ObjectOf(0), SubKeyOf(0)), S_OK);
        EXPECT_EQ(ci.FindColumn(ObjectOf(2), SubKeyOf(2)), 1);
        ASSERT_EQ((*copy)->DeleteColumn(ObjectOf(2), SubKeyOf(2)), S_OK);
        EXPECT_EQ(ci.FindColumn(ObjectOf(2), SubKeyOf(2)), 1); // the second of the pair
        EXPECT_TRUE(ci.HasObject(ObjectOf(2)));
        ASSERT_EQ((*copy)->DeleteColumn(ObjectOf(2), SubKeyOf(2)), S_OK);
        EXPECT_EQ(ci.FindColumn(ObjectOf(2), SubKeyOf(2)), -1);
        EXPECT_EQ(ci.FindColumn(ObjectOf(1), SubKeyOf(1)), 0);
        EXPECT_EQ(ci.ColumnCount(), 1);
    }
}

// Deletes that leave fewer gaps than columns keep the gaps until later: every walk and every
// lookup by index, name or group must still see the columns left, in order, and group
// numbers go on as before.
TEST(ColumnDelete, ColumnsLeftAfterAFewDeletesAnswerByIndexNameAndGroup)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    CColInfo& info = db.object->ColInfo();
    for (int k = 0; k < 8; ++k) {
        DBColumn column;
        column.key1 = ObjectOf(k);
        column.key2 = SubKeyOf(k);
        column.name = "C" + std::to_string(k);
        column.option = 10 + k;
        ASSERT_TRUE(info.AddColumn(column));
        if (k % 3 == 0) {
            ASSERT_TRUE(info.SetText(ObjectOf(k), SubKeyOf(k), ("T" + std::to_string(k)).c_str()));
        }
    }
    ASSERT_TRUE(info.JoinGroup(ObjectOf(5), SubKeyOf(5), ObjectOf(2), SubKeyOf(2)));
    ASSERT_TRUE(info.JoinGroup(ObjectOf(7), SubKeyOf(7), ObjectOf(2), SubKeyOf(2)));
    for (const int k : {1, 4, 6}) ASSERT_EQ(db->DeleteColumn(ObjectOf(k), SubKeyOf(k)), S_OK);

    const std::vector<int> left = {0, 2, 3, 5, 7};
    ASSERT_EQ(info.ColumnCount(), static_cast<int>(left.size()));
    for (int i = 0; i < info.ColumnCount(); ++i) {
        const int k = left[static_cast<size_t>(i)];
        SCOPED_TRACE("column " + std::to_string(k));
        DBColumn byIndex;
        ASSERT_TRUE(info.GetColumnByIndex(i, &byIndex));
        EXPECT_EQ(byIndex.name, "C" + std::to_string(k));
        EXPECT_EQ(info.GetOptionByIndex(i), k == 5 || k == 7 ? 12 : 10 + k); // a join takes the group's
        EXPECT_EQ(info.FindColumnByName(("c" + std::to_string(k)).c_str()), i);
        const std::string* text = info.DefaultTextAt(i);
        EXPECT_EQ(text ? *text : "-", k % 3 == 0 ? "T" + std::to_string(k) : "-");
    }
    EXPECT_EQ(info.ColumnsOfGroup(info.Column(1).group), (std::vector<int>{1, 3, 4}));

    // Splitting off and adding take the next numbers after the highest in use.
    const int32_t highest = info.Column(2).group; // column 3, the last one added of those left
    ASSERT_TRUE(info.SplitGroup(ObjectOf(5), SubKeyOf(5)));
    EXPECT_EQ(info.Column(3).group, highest + 1);
    EXPECT_EQ(info.ColumnsOfGroup(info.Column(1).group), (std::vector<int>{1, 4}));
    DBColumn added;
    added.key1 = ObjectOf(20);
    added.key2 = SubKeyOf(20);
    added.name = "C20";
    ASSERT_TRUE(info.AddColumn(added));
    EXPECT_EQ(info.Column(5).group, highest + 2);
    EXPECT_EQ(info.FindColumn(ObjectOf(20), SubKeyOf(20)), 5);

    // The stored list holds the columns left, in order, and the slots follow them.
    Database loaded;
    const auto bytes = dbtest::StoreStream(db);
    dbtest::LoadStream(loaded, bytes);
    EXPECT_EQ(dbtest::StoreStream(loaded), bytes);
    const CColInfo& copy = loaded.object->ColInfo();
    ASSERT_EQ(copy.ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(copy.Column(i).name, info.Column(i).name);
    ASSERT_EQ(db->Open(1), S_OK);
    EXPECT_EQ(info.GroupCount(), 5);
    EXPECT_EQ(info.GroupText(info.SlotOfColumn(4)), "(C2)");
}
