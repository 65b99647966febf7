// A formula of a form that asks for runaway memory, as a received form may, stops with a
// message in the running designer, and every field it wrote keeps the value it had.
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/tests/TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_formula_limits {

constexpr LONG kSide = 901;
constexpr LONG kTop = 902;
constexpr uint32_t kGrowId = 70001;
constexpr uint32_t kVariableId = 70002;

// The formula stream as a form file holds it, written node by node.
using Nodes = std::vector<std::function<void()>>;

class StreamWriter {
public:
    explicit StreamWriter(plat::Archive& ar) : m_ar(ar) {}

    // A node record: its header, its children (each behind its own header), then what
    // its class adds.
    void Node(uint32_t type, uint32_t subkind, const Nodes& children, const std::function<void()>& own)
    {
        Header(type, subkind);
        m_ar << int32_t(children.size());
        for (const auto& child : children) child();
        own();
    }
    std::function<void()> Field(LONG key, const std::string& name)
    {
        return [=, this] {
            Entry(1, uint32_t(key), {}, [=, this] {
                Ints({0, 0});
                m_ar << name;
            });
        };
    }
    std::function<void()> Text(const std::string& value)
    {
        return [=, this] {
            Entry(0x20, 0x20, {}, [=, this] {
                Ints({0});
                m_ar << value;
            });
        };
    }
    std::function<void()> Variable()
    {
        return [this] {
            Entry(8, kVariableId, {}, [this] {
                Ints({0, 0});
                m_ar << std::string("v");
            });
        };
    }
    std::function<void()> Operator(uint32_t subkind, Nodes operands)
    {
        return [=, this] { Entry(2, subkind, operands, [this] { m_ar << std::string("operator"); }); };
    }
    void Ints(std::initializer_list<uint32_t> values)
    {
        m_ar << int32_t(values.size() * 4);
        for (const uint32_t value : values) m_ar << value;
    }
    void Header(uint32_t type, uint32_t subkind) { Ints({type, subkind}); }

private:
    void Entry(uint32_t type, uint32_t subkind, const Nodes& children, const std::function<void()>& own)
    {
        Header(type, subkind);
        Node(type, subkind, children, own);
    }

    plat::Archive& m_ar;
};

class EndToEndFormulaLimits : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        IDBStructure* structure = nullptr;
        ASSERT_EQ(Doc()->GetDBComponent(&structure), S_OK);
        ASSERT_EQ(Doc()->GetDBRecordSet(&m_records), S_OK);
        ASSERT_EQ(structure->Open(0), S_OK);
        ASSERT_EQ(structure->AddColumn(0, kSide, 0, "Side"), S_OK);
        ASSERT_EQ(structure->AddColumn(0, kTop, 0, "Top"), S_OK);
        ASSERT_EQ(structure->Open(1), S_OK);
        ASSERT_EQ(m_records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(m_records->SetCurrentRecordSet(0), S_OK);
        ASSERT_EQ(m_records->InsertRows(-1, 1), S_OK);
        SetValue(kSide, "side before");
        SetValue(kTop, "top before");
        vlxtest::TakeShownMessages();
    }

    void SetValue(LONG key, const char* text) { m_records->SetValueText(0, m_records->FindColumnByKey(key, 0), text); }
    std::string Value(LONG key) const
    {
        std::string text;
        m_records->GetValueText(0, m_records->FindColumnByKey(key, 0), &text);
        return text;
    }

    // Grow: Side = "changed"; v = "x"; then 22 times v = v + v; RETURN(v): a text of 4 MiB.
    static std::vector<uint8_t> GrowingFormula()
    {
        plat::MemoryStream stream;
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        StreamWriter w(ar);
        ar << int32_t(1);
        w.Header(0x1000, 0);
        std::function<void()> grow[22];
        for (auto& step : grow)
            step = w.Operator(0x10001, {w.Variable(), w.Operator(0x50001, {w.Variable(), w.Variable()})});
        w.Node(0x1000, 0,
               {w.Operator(0x10001, {w.Field(kSide, "Side"), w.Text("changed")}),
                w.Operator(0x10001, {w.Variable(), w.Text("x")}),
                grow[0],
                grow[1],
                grow[2],
                grow[3],
                grow[4],
                grow[5],
                grow[6],
                grow[7],
                grow[8],
                grow[9],
                grow[10],
                grow[11],
                grow[12],
                grow[13],
                grow[14],
                grow[15],
                grow[16],
                grow[17],
                grow[18],
                grow[19],
                grow[20],
                grow[21],
                w.Operator(0x10002, {w.Variable()})},
               [&] {
                   ar << std::string("Grow");
                   w.Ints({kGrowId, 1});
               });
        ar << int32_t(1);
        w.Header(8, kVariableId);
        w.Node(8, kVariableId, {}, [&] {
            w.Ints({0, 0});
            ar << std::string("v");
        });
        ar.WriteCount(0);
        ar << int32_t(0);
        return stream.TakeBytes();
    }

    IDBRecordSet* m_records = nullptr;
};

TEST_F(EndToEndFormulaLimits, ATextThatDoublesStopsWithAMessageAndEveryFieldKeepsItsValue)
{
    CFormulaDriver formulas(Doc()->GetFormulaDispatch());
    ASSERT_TRUE(formulas);
    plat::MemoryStream stream(GrowingFormula());
    plat::Archive in(stream, plat::Archive::Mode::Load);
    ASSERT_EQ(formulas.Serialize(reinterpret_cast<intptr_t>(&in)), S_OK);
    BOOL initialised = FALSE;
    ASSERT_EQ(formulas.InitFormula(m_records, &initialised), S_OK);
    ASSERT_TRUE(initialised);

    LONG result = 0;
    ASSERT_EQ(formulas.ExecuteFormula(LONG(kGrowId), 0, &result), S_OK);
    std::string returned = "unset";
    formulas.GetReturnData(&returned);
    EXPECT_EQ(returned.size(), 0u) << "a stopped evaluation gives no value";
    EXPECT_EQ(Value(kSide), "side before");
    auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("{Grow}"), std::string::npos);
    EXPECT_NE(shown[0].text.find("The fields keep the values they had before."), std::string::npos);

    // Attached to Top, it stops the same way in the recalculation after a change of Side,
    // the field it names.
    ASSERT_EQ(formulas.AttachFormula(kTop, 0, LONG(kGrowId), &result), S_OK);
    ASSERT_EQ(result, 1);
    BOOL ran = FALSE;
    ASSERT_EQ(formulas.InvokeFormula(kSide, 0, 0, &ran), S_OK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Value(kTop), "top before");
    EXPECT_EQ(Value(kSide), "side before");
    EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
}

} // namespace end_to_end_formula_limits
