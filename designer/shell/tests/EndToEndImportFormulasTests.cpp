// Data > Import Data in the fill-in test of the running designer, from a database file and
// from a query file: every formula attached to a field computes for every imported record
// set, so the totals, the sums over imported table rows and the formulas built on them are
// in the database and in what File > Export writes.
#include "database/DBDialogData.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "platform/registry/Registry.h"

#include <QFile>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace end_to_end_import_formulas {

// Sets one bound of every recalculation for its lifetime: "FormulaStepLimit" (each node
// evaluated is a step) or "FormulaTextLimit" (bytes).
class ScopedFormulaLimit {
public:
    ScopedFormulaLimit(const char* name, uint32_t value) : m_name(name) { Options()->SetDword(m_name, value); }
    ~ScopedFormulaLimit() { Options()->DeleteValue(m_name); }
    ScopedFormulaLimit(const ScopedFormulaLimit&) = delete;
    ScopedFormulaLimit& operator=(const ScopedFormulaLimit&) = delete;

private:
    static std::unique_ptr<plat::RegistryKey> Options()
    {
        return plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix\\Options");
    }

    const char* m_name;
};

// A key of the database: the field's object, and the cell's identifier in a table.
struct FieldKey {
    LONG key1 = 0;
    LONG key2 = 0;
};

// The formula stream as a form holds it, written node by node: an entry is its header and
// its record; a record is the header again, the children's entries and what its class adds.
class FormulaWriter {
public:
    using Node = std::function<void()>;

    explicit FormulaWriter(plat::Archive& ar) : m_ar(ar) {}

    Node Field(FieldKey key, const std::string& name)
    {
        // A table column names its cell in the subkind and its table in the record.
        const bool column = key.key2 > 0;
        return Entry(1, uint32_t(column ? key.key2 : key.key1), {}, [=, this] {
            Ints({uint32_t(column ? key.key1 : 0), 0});
            m_ar << name;
        });
    }
    Node Number(const std::string& value) { return Constant(value, 1); }
    Node Text(const std::string& value) { return Constant(value, 0); }
    Node Operator(uint32_t subkind, std::vector<Node> operands)
    {
        return Entry(2, subkind, operands, [this] { m_ar << std::string("operator"); });
    }
    Node Function(uint32_t subkind, std::vector<Node> arguments, const std::string& text)
    {
        return Entry(4, subkind, arguments, [=, this] { m_ar << text; });
    }
    // A formula that returns the value of expression.
    void Formula(uint32_t id, const std::string& name, const Node& expression)
    {
        Header(0x1000, 0);
        Record(0x1000, 0, {Operator(kReturn, {expression})}, [&] {
            m_ar << name;
            Ints({id, 1});
        });
    }
    void Count(int32_t count) { m_ar << count; }
    void Attach(FieldKey field, uint32_t formulaId) { m_ar << int32_t(field.key1) << int32_t(field.key2) << formulaId; }
    void NoVariablesOrReserved()
    {
        m_ar << int32_t(0);
        m_ar.WriteCount(0);
    }

    static constexpr uint32_t kReturn = 0x10002;
    static constexpr uint32_t kAdd = 0x20001;
    static constexpr uint32_t kMultiply = 0x20003;
    static constexpr uint32_t kJoin = 0x50001;
    static constexpr uint32_t kSum = 0x70001;

private:
    Node Constant(const std::string& value, uint32_t number)
    {
        return Entry(0x20, 0x20, {}, [=, this] {
            Ints({number});
            m_ar << value;
        });
    }
    void Ints(std::initializer_list<uint32_t> values)
    {
        m_ar << int32_t(values.size() * 4);
        for (const uint32_t value : values) m_ar << value;
    }
    void Header(uint32_t type, uint32_t subkind) { Ints({type, subkind}); }
    void Record(uint32_t type, uint32_t subkind, const std::vector<Node>& children, const std::function<void()>& own)
    {
        Header(type, subkind);
        m_ar << int32_t(children.size());
        for (const Node& child : children) child();
        own();
    }
    Node Entry(uint32_t type, uint32_t subkind, std::vector<Node> children, std::function<void()> own)
    {
        return [=, this] {
            Header(type, subkind);
            Record(type, subkind, children, own);
        };
    }

    plat::Archive& m_ar;
};

// What one imported record set holds and what its formulas must give.
struct Expected {
    std::string price;              // imported
    std::string total;              // Price + Tax
    std::string sum;                // SUM of the table's Amount column
    std::string grand;              // Total + Sum, computed from the two formulas before it
    std::vector<std::string> twice; // Amount * 2, row by row
};

class EndToEndImportFormulas : public DesignerAppFixture {
protected:
    // Five fields (Price, Tax, Total, Sum, Grand) and a table whose first two columns are
    // Amount and Twice; Total, Sum, Grand and Twice are computed by attached formulas.
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        m_folder = vlxtest::MakeTempDir();
        for (LONG i = 0; i < 5; ++i) View()->CreateEditObject(500, 500 + i * 700, 3500, 1000 + i * 700);
        View()->CreateTableObject(4000, 500, 7600, 1400);
        Settle();
        IDBStructure* structure = nullptr;
        ASSERT_EQ(Doc()->GetDBComponent(&structure), S_OK);
        ASSERT_EQ(Doc()->GetDBRecordSet(&m_records), S_OK);
        ASSERT_EQ(structure->Open(kDBStateClosed), S_OK);
        std::vector<FieldKey> singles, cells;
        for (LONG i = 0; i < structure->GetColumnCount(); ++i) {
            DBColumn column;
            ASSERT_EQ(structure->GetColumnByIndex(i, &column), S_OK);
            (column.key2 > 0 ? cells : singles).push_back({column.key1, column.key2});
        }
        ASSERT_EQ(singles.size(), 5u);
        ASSERT_GE(cells.size(), 2u);
        const char* names[] = {"Price", "Tax", "Total", "Sum", "Grand"};
        for (size_t i = 0; i < singles.size(); ++i)
            ASSERT_EQ(structure->RenameColumn(singles[i].key1, singles[i].key2, names[i]), S_OK);
        ASSERT_EQ(structure->RenameColumn(cells[0].key1, cells[0].key2, "Amount"), S_OK);
        ASSERT_EQ(structure->RenameColumn(cells[1].key1, cells[1].key2, "Twice"), S_OK);
        ASSERT_EQ(structure->Open(kDBStateOpen), S_OK);
        m_price = singles[0];
        m_tax = singles[1];
        m_total = singles[2];
        m_sum = singles[3];
        m_grand = singles[4];
        m_amount = cells[0];
        m_twice = cells[1];
        LoadFormulas();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    // The formulas of Total, Sum, Grand and Twice, attached to their fields.
    virtual void WriteFormulas(FormulaWriter& w)
    {
        using F = FormulaWriter;
        WriteAttached(
            w, {{81001, "Total", w.Operator(F::kAdd, {w.Field(m_price, "Price"), w.Field(m_tax, "Tax")}), m_total},
                {81002, "Sum", w.Function(F::kSum, {w.Field(m_amount, "Amount")}, "SUM(x)"), m_sum},
                {81003, "Grand", w.Operator(F::kAdd, {w.Field(m_total, "Total"), w.Field(m_sum, "Sum")}), m_grand},
                {81004, "Twice", w.Operator(F::kMultiply, {w.Field(m_amount, "Amount"), w.Number("2")}), m_twice}});
    }

    // A formula stream of the formulas, each attached to its field, and nothing else.
    struct Attached {
        uint32_t id;
        const char* name;
        FormulaWriter::Node expression;
        FieldKey field;
    };
    static void WriteAttached(FormulaWriter& w, const std::vector<Attached>& formulas)
    {
        w.Count(int32_t(formulas.size()));
        for (const Attached& formula : formulas) w.Formula(formula.id, formula.name, formula.expression);
        w.NoVariablesOrReserved();
        w.Count(int32_t(formulas.size()));
        for (const Attached& formula : formulas) w.Attach(formula.field, formula.id);
    }

    void LoadFormulas()
    {
        plat::MemoryStream stream;
        {
            plat::Archive out(stream, plat::Archive::Mode::Store);
            FormulaWriter w(out);
            WriteFormulas(w);
        }
        plat::MemoryStream bytes(stream.TakeBytes());
        plat::Archive in(bytes, plat::Archive::Mode::Load);
        CFormulaDriver formulas(Doc()->GetFormulaDispatch());
        ASSERT_EQ(formulas.Serialize(reinterpret_cast<intptr_t>(&in)), S_OK);
        BOOL initialised = FALSE;
        ASSERT_EQ(formulas.InitFormula(m_records, &initialised), S_OK);
        std::string report = "unset";
        ASSERT_EQ(formulas.ResetMap(&report), S_OK);
        ASSERT_EQ(report, "") << "the formulas plan without a circle";
    }

    LONG Column(FieldKey key) const { return m_records->FindColumnByKey(key.key1, key.key2); }

    // A database file of the form's own fields, with record sets of prices, taxes and
    // amounts and no computed value; the form keeps no record set of its own.
    std::string SaveSourceDatabase(const std::vector<std::vector<std::string>>& sets)
    {
        for (const auto& set : sets) {
            EXPECT_EQ(m_records->InsertRecordSet(-1), S_OK);
            EXPECT_EQ(m_records->SetCurrentRecordSet(m_records->GetRecordSetCount() - 1), S_OK);
            EXPECT_EQ(m_records->InsertRows(-1, LONG(set.size() - 2)), S_OK);
            m_records->SetValueText(0, Column(m_price), set[0].c_str());
            m_records->SetValueText(0, Column(m_tax), set[1].c_str());
            for (size_t row = 2; row < set.size(); ++row)
                m_records->SetValueText(LONG(row - 2), Column(m_amount), set[row].c_str());
        }
        const std::string path = m_folder + "/orders.kvd";
        EXPECT_EQ(m_records->SaveFile(path.c_str()), S_OK);
        EXPECT_EQ(m_records->ClearAllRecordSets(), S_OK);
        return path;
    }

    // A query file over an SQLite table of orders, one row per amount, grouped by order.
    std::string SaveSourceQuery(const char* inserts)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((m_folder + "/orders.db").c_str(), &db), SQLITE_OK);
        const std::string sql =
            std::string("CREATE TABLE orders(grp TEXT, Price TEXT, Tax TEXT, Amount TEXT);") + inserts;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string path = m_folder + "/orders.sfq";
        vlxtest::WriteFileBytes(path, "orders.db\nSELECT grp, Price, Tax, Amount FROM orders ORDER BY rowid\n");
        return path;
    }

    // F5, then Data > Import Data from path: Price, Tax and Amount linked to the source's
    // fields of their names, the computed fields left unlinked, grouped by the query's first
    // field when it is a query.
    void ImportInFillIn(const std::string& path, int option)
    {
        View()->GetWidget()->setFocus();
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        int dialogs = 0;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "file-open") {
                ++dialogs;
                static_cast<FileDialogRequest*>(request.dialog)->fileName = path;
                return plat::IDOK;
            }
            if (request.kind != "CImportDlg") return plat::IDOK;
            ++dialogs;
            auto& data = *static_cast<ImportDialogData*>(request.dialog);
            for (size_t i = 0; i < data.links->size(); ++i) {
                const std::string& name = data.fieldNames[i];
                if (name != "Price" && name != "Tax" && name != "Amount") continue;
                for (size_t s = 0; s < data.sourceNames.size(); ++s)
                    if (data.sourceNames[s] == name) (*data.links)[i].sourceIndex = int32_t(s);
            }
            data.option = option;
            if (data.queryFlag) {
                data.groupBy = 1;
                data.groupField = 0;
            }
            return plat::IDOK;
        });
        Main()->RouteCommand(ID_DATA_IMPORT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        ASSERT_EQ(dialogs, 2) << "the file and the import dialogs";
    }

    // The exported page of the record set shown holds its computed values.
    void ExpectExported(const Expected& shown)
    {
        const std::string path = m_folder + "/shown.htm";
        ExportAs(path, 1);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string html = file.readAll().toStdString();
        for (const std::string& value : {shown.price, shown.total, shown.sum, shown.grand, shown.twice.front()})
            EXPECT_NE(html.find(">" + value + "<"), std::string::npos) << value << " not exported:\n" << html;
    }

    // Back in design, the record sets the fill-in test leaves hold the computed values.
    void ExpectInDatabase(LONG first, const std::vector<Expected>& sets)
    {
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeDesign);
        IDBRecordSet* working = m_child->Document()->WorkingDatabase();
        ASSERT_NE(working, nullptr);
        const auto value = [working](LONG row, FieldKey key) {
            std::string text;
            working->GetValueText(row, working->FindColumnByKey(key.key1, key.key2), &text);
            return text;
        };
        ASSERT_GE(working->GetRecordSetCount(), first + LONG(sets.size()));
        for (size_t i = 0; i < sets.size(); ++i) {
            SCOPED_TRACE("record set " + std::to_string(first + LONG(i)));
            ASSERT_EQ(working->SetCurrentRecordSet(first + LONG(i)), S_OK);
            EXPECT_EQ(value(0, m_price), sets[i].price);
            EXPECT_EQ(value(0, m_total), sets[i].total);
            EXPECT_EQ(value(0, m_sum), sets[i].sum);
            EXPECT_EQ(value(0, m_grand), sets[i].grand);
            for (size_t row = 0; row < sets[i].twice.size(); ++row)
                EXPECT_EQ(value(LONG(row), m_twice), sets[i].twice[row]) << "row " << row;
        }
    }

    std::string m_folder;
    IDBRecordSet* m_records = nullptr;
    FieldKey m_price, m_tax, m_total, m_sum, m_grand, m_amount, m_twice;
};

TEST_F(EndToEndImportFormulas, ADatabaseFileReplacingAllComputesEveryRecordSet)
{
    const std::string source = SaveSourceDatabase({{"1000", "234", "401", "502"}, {"2000", "345", "603"}});
    ImportInFillIn(source, int(kImportClearAll));
    ExpectExported({"1000", "1234", "903", "2137", {"802", "1004"}});
    ExpectInDatabase(0, {{"1000", "1234", "903", "2137", {"802", "1004"}}, {"2000", "2345", "603", "2948", {"1206"}}});
}

TEST_F(EndToEndImportFormulas, AQueryFileAppendedComputesEveryRecordSet)
{
    const std::string source = SaveSourceQuery(
        "INSERT INTO orders VALUES('a','1000','234','401'),"
        "('a','1000','234','502'),('b','2000','345','603');");
    ImportInFillIn(source, int(kImportAppend));
    ExpectExported({"1000", "1234", "903", "2137", {"802", "1004"}});
    // After the empty record set the fill-in test starts a form without one with.
    ExpectInDatabase(1, {{"1000", "1234", "903", "2137", {"802", "1004"}}, {"2000", "2345", "603", "2948", {"1206"}}});
}

// Under this bound on a record set's recalculation (a step a node, and Twice runs once per
// amount) the formulas of a record set of one amount compute, and in those of three amounts
// Twice, the last formula, stops while Total, Sum and Grand keep their results. The stop is
// told once for the import, naming those record sets, and the record sets after it compute.
TEST_F(EndToEndImportFormulas, AFormulaStoppedInManyRecordSetsIsReportedOnceAndTheOthersCompute)
{
    const ScopedFormulaLimit limit("FormulaStepLimit", 24);
    const std::vector<std::string> large = {"3000", "1", "10", "20", "30"};
    const std::string source =
        SaveSourceDatabase({{"1000", "234", "401"}, large, large, {"2000", "345", "603"}, large});
    vlxtest::TakeShownMessages();
    ImportInFillIn(source, int(kImportClearAll));

    std::vector<std::string> stops;
    for (const auto& message : vlxtest::TakeShownMessages())
        if (message.text.find("was stopped") != std::string::npos) stops.push_back(message.text);
    ASSERT_EQ(stops.size(), 1u) << "one formula stopped in three record sets is told once";
    EXPECT_NE(stops[0].find("{Twice} was stopped"), std::string::npos) << stops[0];
    EXPECT_NE(stops[0].find(" in record sets 2, 3 and 5. "), std::string::npos) << stops[0];
    EXPECT_NE(stops[0].find("; {Twice} was not computed."), std::string::npos) << stops[0];
    const Expected stopped{"3000", "3001", "60", "3061", {"", "", ""}};
    ExpectInDatabase(0, {{"1000", "1234", "401", "1635", {"802"}},
                         stopped,
                         stopped,
                         {"2000", "2345", "603", "2948", {"1206"}},
                         stopped});
}

// Total joins Tax to itself, Sum doubles Price, Grand appends "x" to Total (so it depends on
// Total's formula) and Twice doubles the amounts.
class EndToEndImportStoppedFormulas : public EndToEndImportFormulas {
protected:
    void WriteFormulas(FormulaWriter& w) override
    {
        using F = FormulaWriter;
        WriteAttached(
            w, {{82001, "Join", w.Operator(F::kJoin, {w.Field(m_tax, "Tax"), w.Field(m_tax, "Tax")}), m_total},
                {82002, "Double", w.Operator(F::kMultiply, {w.Field(m_price, "Price"), w.Number("2")}), m_sum},
                {82003, "Mark", w.Operator(F::kJoin, {w.Field(m_total, "Total"), w.Text("x")}), m_grand},
                {82004, "Twice", w.Operator(F::kMultiply, {w.Field(m_amount, "Amount"), w.Number("2")}), m_twice}});
    }
};

// 500 record sets imported under a text bound of 1,000 bytes, every second one with a Tax of
// 600 bytes: there Join stops and Mark, which reads its field, is not run, while Double and
// Twice, which depend on neither, compute in all 500. One message tells of the stop,
// naming the record sets.
TEST_F(EndToEndImportStoppedFormulas, AFormulaStoppedInEverySecondRecordSetLeavesTheOthersComputedEverywhere)
{
    const ScopedFormulaLimit limit("FormulaTextLimit", 1000);
    constexpr int kRecordSets = 500;
    auto stops = [](int index) { return index % 2 == 1; }; // the even ones, counted from 1
    std::vector<std::vector<std::string>> sources;
    std::vector<Expected> expected;
    for (int index = 0; index < kRecordSets; ++index) {
        const std::string price = std::to_string(index + 1);
        const std::string tax = stops(index) ? std::string(600, 't') : "t" + price;
        const std::string amount = std::to_string(index * 10);
        sources.push_back({price, tax, amount});
        const std::string joined = stops(index) ? "" : tax + tax;
        expected.push_back({price,
                            joined,
                            std::to_string(2 * (index + 1)),
                            stops(index) ? "" : joined + "x",
                            {std::to_string(index * 20)}});
    }
    const std::string source = SaveSourceDatabase(sources);
    vlxtest::TakeShownMessages();
    ImportInFillIn(source, int(kImportClearAll));

    std::vector<std::string> told;
    for (const auto& message : vlxtest::TakeShownMessages())
        if (message.text.find("was stopped") != std::string::npos) told.push_back(message.text);
    ASSERT_EQ(told.size(), 1u) << "one formula stopped in 250 record sets is told once";
    EXPECT_EQ(told[0],
              "The calculation of the formula {Join} was stopped when a text would have passed 1000 bytes in "
              "record sets 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 and 240 others. The fields keep the values "
              "they had before; {Total} and {Grand} were not computed.");
    ExpectInDatabase(0, expected);
}

} // namespace end_to_end_import_formulas
