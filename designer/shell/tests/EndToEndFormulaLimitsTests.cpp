// A formula of a form that asks for runaway memory, as a received form may, stops with a
// message in the running designer, and every field it wrote keeps the value it had.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>
#include <QRadioButton>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_formula_limits {

// The keys stand both for the database columns and, as the subkind of a field node, for the fields
// a formula reads or writes. The two uses must stay equal, or the formula would name a column that
// the record set lacks.
constexpr LONG kSide = 901;
constexpr LONG kTop = 902;
constexpr uint32_t kGrowId = 70001;
// Written as the subkind of every variable node and again in the variable table that closes the
// stream, so that the uses of "v" and its entry there agree.
constexpr uint32_t kVariableId = 70002;
constexpr uint32_t kPairsId = 70003;

// The formula stream as a form file holds it, written node by node.
using Nodes = std::vector<std::function<void()>>;

// Field, Text, Variable and Operator write nothing when called. They return closures that write
// when the parent's Node runs them, because a parent's header and child count must stand in the
// stream before its children. The closures keep the writer's address, so the writer and its
// archive must outlive them.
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
        // The key and the name are captured by copy, since the closure runs long after this call
        // has returned and its arguments are gone.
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
            // The zero in the record marks the constant as a text; a number constant has 1 in that
            // place.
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
    // The subkind picks the operation: 0x10001 assigns its second operand to its first, 0x10002
    // returns its operand and 0x50001 joins two texts. The operands are kept by value, so a whole
    // expression can be nested in one call.
    std::function<void()> Operator(uint32_t subkind, Nodes operands)
    {
        return [=, this] { Entry(2, subkind, operands, [this] { m_ar << std::string("operator"); }); };
    }
    // A block of integers is preceded by its length in bytes, not by its count: two values are
    // written as 8 and then the values.
    void Ints(std::initializer_list<uint32_t> values)
    {
        m_ar << int32_t(values.size() * 4);
        for (const uint32_t value : values) m_ar << value;
    }
    void Header(uint32_t type, uint32_t subkind) { Ints({type, subkind}); }

private:
    // The header is written twice, first for the parent's list and then as the start of the record
    // itself. Text("x") thus becomes 8, 0x20, 0x20, again 8, 0x20, 0x20, then 0 children, then 4,
    // 0 and the string.
    void Entry(uint32_t type, uint32_t subkind, const Nodes& children, const std::function<void()>& own)
    {
        Header(type, subkind);
        Node(type, subkind, children, own);
    }

    plat::Archive& m_ar;
};

class EndToEndFormulaLimits : public DesignerAppFixture {
protected:
    // Leaves one record set with one row, in which both fields hold known values, so that a test
    // can tell a field left alone from one that was written or emptied. The columns are added
    // after Open(0), and Open(1) comes before any record set is made.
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
        // Drops whatever the preparation showed, so that the message counts in the tests cover
        // only what the formulas cause.
        vlxtest::TakeShownMessages();
    }

    void SetValue(LONG key, const char* text) { m_records->SetValueText(0, m_records->FindColumnByKey(key, 0), text); }
    // The status of the read is not checked: a read that leaves the text untouched gives an empty
    // string, which matches none of the values the tests expect.
    std::string Value(LONG key) const
    {
        std::string text;
        m_records->GetValueText(0, m_records->FindColumnByKey(key, 0), &text);
        return text;
    }

    // Grow: Side = "changed"; v = "x"; then 22 times v = v + v; RETURN(v): a text of 4 MiB.
    // The stream's end after its one formula: the variable table holding "v", no field
    // attachments, no formula names.
    static void EndWithVariableV(plat::Archive& ar, StreamWriter& w)
    {
        ar << int32_t(1);
        w.Header(8, kVariableId);
        // The table entry has the same double header and record as a variable inside an
        // expression, only written at once instead of through a closure.
        w.Node(8, kVariableId, {}, [&] {
            w.Ints({0, 0});
            ar << std::string("v");
        });
        ar.WriteCount(0);
        // The last zero is the number of attachments, so after loading no field has a formula
        // until a test attaches one.
        ar << int32_t(0);
    }

    // Each step doubles the text: 2 bytes after the first, 1,024 after the tenth, 4,194,304 after
    // the last. Side is assigned before any growth, so its new value is already pending when the
    // evaluation is stopped, which is what makes the check on Side meaningful.
    static std::vector<uint8_t> GrowingFormula()
    {
        plat::MemoryStream stream;
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        StreamWriter w(ar);
        ar << int32_t(1);
        // A formula needs the same double header as any other entry. Entry is private to the
        // writer, so the first header is written here and Node adds the second.
        w.Header(0x1000, 0);
        std::function<void()> grow[22];
        // Every step is the same statement, with v as the target and the join of v with itself as
        // the value. The growth comes only from running them one after another.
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
        EndWithVariableV(ar, w);
        return stream.TakeBytes();
    }

    // Pairs: v = ""; then 10,000 times v = v + "pp"; RETURN(v): a text of 20,000 bytes, made
    // by 10,000 values of which only the last few are held at once.
    static std::vector<uint8_t> PairsFormula()
    {
        plat::MemoryStream stream;
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        StreamWriter w(ar);
        ar << int32_t(1);
        w.Header(0x1000, 0);
        Nodes statements{w.Operator(0x10001, {w.Variable(), w.Text("")})};
        // Each round adds two bytes, so the 10,000 rounds give the 20,000 bytes the test expects.
        // All the intermediate texts together come to 2 + 4 + ... + 20,000, about 100 million
        // bytes, though none is longer than 20,000. A bound that added up every text ever made,
        // rather than those still held, could stop this harmless formula.
        for (int i = 0; i < 10000; ++i)
            statements.push_back(
                w.Operator(0x10001, {w.Variable(), w.Operator(0x50001, {w.Variable(), w.Text("pp")})}));
        statements.push_back(w.Operator(0x10002, {w.Variable()}));
        w.Node(0x1000, 0, statements, [&] {
            ar << std::string("Pairs");
            w.Ints({kPairsId, 1});
        });
        EndWithVariableV(ar, w);
        return stream.TakeBytes();
    }

    IDBRecordSet* m_records = nullptr;
};

// The counterpart of the doubling test: many small steps must run through, so a bound made too
// strict shows up here.
TEST_F(EndToEndFormulaLimits, ATextGrownTwoBytesAtATimeComputesUnderTheDefaultBounds)
{
    CFormulaDriver formulas(Doc()->GetFormulaDispatch());
    ASSERT_TRUE(formulas);
    plat::MemoryStream stream(PairsFormula());
    plat::Archive in(stream, plat::Archive::Mode::Load);
    // The driver takes the archive as an integer holding its address, so the archive and the
    // stream under it must still exist during the call.
    ASSERT_EQ(formulas.Serialize(reinterpret_cast<intptr_t>(&in)), S_OK);
    BOOL initialised = FALSE;
    ASSERT_EQ(formulas.InitFormula(m_records, &initialised), S_OK);

    LONG result = 0;
    ASSERT_EQ(formulas.ExecuteFormula(LONG(kPairsId), 0, &result), S_OK);
    std::string returned;
    formulas.GetReturnData(&returned);
    EXPECT_EQ(returned.size(), 20000u);
    // The length alone would not show a text of the right size with wrong contents.
    EXPECT_EQ(returned.find_first_not_of('p'), std::string::npos);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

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
    // S_OK is expected although the evaluation is stopped. The stop shows only in the empty return
    // data, the unchanged field and the message, so a caller cannot tell it from the status.
    ASSERT_EQ(formulas.ExecuteFormula(LONG(kGrowId), 0, &result), S_OK);
    // Starts with a text so that an empty result proves the driver cleared it and did not merely
    // leave it untouched.
    std::string returned = "unset";
    formulas.GetReturnData(&returned);
    EXPECT_EQ(returned.size(), 0u) << "a stopped evaluation gives no value";
    EXPECT_EQ(Value(kSide), "side before");
    auto shown = vlxtest::TakeShownMessages();
    // Must end the test on failure, because the next lines read the first message.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("{Grow}"), std::string::npos);
    EXPECT_NE(shown[0].text.find("The fields keep the values they had before."), std::string::npos);

    // Attached to Top, it stops the same way in the recalculation after a change of Side,
    // the field it names.
    ASSERT_EQ(formulas.AttachFormula(kTop, 0, LONG(kGrowId), &result), S_OK);
    ASSERT_EQ(result, 1);
    BOOL ran = FALSE;
    // Side itself is not altered here; the call only announces a change of it, and that is enough
    // to recalculate the formulas that name it.
    ASSERT_EQ(formulas.InvokeFormula(kSide, 0, 0, &ran), S_OK);
    // Without this check the two that follow would also pass if Grow had never been started.
    EXPECT_TRUE(ran);
    EXPECT_EQ(Value(kTop), "top before");
    EXPECT_EQ(Value(kSide), "side before");
    // The earlier message was already taken, so this one belongs to the attachment and the
    // recalculation together: one stop, one message.
    EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
}

// CircA = RETURN({Field4}) and CircB = RETURN({Field1}), chosen on each field's sheet: the
// second would close a circle, so it is refused with its report, Field4 stays a typed
// value on its sheet, and CircA goes on computing.
class EndToEndFormulaCircle : public DesignerAppFixture {
protected:
    // Circle numbers the formulas by counting up from kCircA, so kCircB must stay the next number.
    static constexpr uint32_t kCircA = 71001;
    static constexpr uint32_t kCircB = 71002;

    // Makes an edit object on the current layer and a database column for it, or returns null when
    // there is no layer or the object cannot be made. The structure must have been opened with 0
    // before the call. Both fields get the same rectangle, which does no harm because they are
    // selected by pointer and not by a click.
    CVlxObjectBase* AddField(IDBStructure* structure, const char* name)
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* field = nullptr;
        if (!layer || FAILED(Doc()->CreateObjectWithId(&field, kKindEdit)) || !field) return nullptr;
        field->Core()->SetPosition(500, 500, 2500, 1000);
        field->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(field);
        // The object's id becomes the column key, which joins the field on the form, its database
        // value and the field node in a formula.
        structure->AddColumn(0, field->Core()->GetId(), 0, name);
        return field;
    }
    // Field1 is to get CircA, which reads Field4, and Field4 is to get CircB, which reads Field1.
    // Each formula alone is sound; only both attachments together close the circle. The ids are
    // passed in because they are known only once the objects exist.
    static std::vector<uint8_t> Circle(LONG field1, LONG field4)
    {
        plat::MemoryStream stream;
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        StreamWriter w(ar);
        ar << int32_t(2);
        const std::pair<const char*, std::function<void()>> roots[] = {{"CircA", w.Field(field4, "Field4")},
                                                                       {"CircB", w.Field(field1, "Field1")}};
        uint32_t id = kCircA;
        for (const auto& [name, read] : roots) {
            w.Header(0x1000, 0);
            w.Node(0x1000, 0, {w.Operator(0x10002, {read})}, [&, name = name] {
                ar << std::string(name);
                // Node runs this closure once for each formula, so CircA gets 71001 and CircB
                // 71002.
                w.Ints({id++, 1});
            });
        }
        // No variables and no attachments are written, so the only way these formulas reach a
        // field is through the property sheet.
        ar << int32_t(0);
        ar.WriteCount(0);
        ar << int32_t(0);
        return stream.TakeBytes();
    }
    // Opens the field's sheet on its field data page and lets work use the page.
    void OnFieldDataPage(CVlxObjectBase* field, const std::function<void(QWidget*)>& work)
    {
        // The hook has to be in place before the command is routed, because the sheet opens and is
        // answered inside that command. Any other dialog that comes up meanwhile is answered with
        // OK.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind != "CPropertiesDlg") return plat::IDOK;
            auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
            // The page is found by its template number and not by its position, and the check
            // below reports a sheet that lacks it.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (sheet->GetPage(i)->GetTemplateId() == 179) sheet->SetActivePage(i);
            EXPECT_EQ(sheet->GetActivePage()->GetTemplateId(), 179u);
            work(sheet->GetActivePage()->GetWidget());
            return sheet->PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        });
        // The command works on the selection, so it is reduced to this one field first.
        View()->Selection().RemoveAll(TRUE);
        View()->Selection().Add(field, TRUE);
        Main()->RouteCommand(ID_EDIT_PROPERTIES);
        Settle();
        // Replaces the hook, which refers to this call's arguments and must not be run after it
        // returns.
        vlxtest::InstallDefaultAnswers();
    }
    static void ChooseFormula(QWidget* page, const char* name)
    {
        page->findChild<QRadioButton*>(QStringLiteral("1151"))->click();
        auto* formulas = page->findChild<QComboBox*>(QStringLiteral("1131"));
        const int index = formulas->findText(QString::fromUtf8(name));
        ASSERT_GE(index, 0) << name;
        formulas->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand for the page to notice the choice.
        Q_EMIT formulas->activated(index);
    }
};

TEST_F(EndToEndFormulaCircle, ARefusedFormulaLeavesItsFieldTypedAndTheOthersComputing)
{
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    ASSERT_EQ(Doc()->GetDBComponent(&structure), S_OK);
    ASSERT_EQ(Doc()->GetDBRecordSet(&records), S_OK);
    ASSERT_EQ(structure->Open(0), S_OK);
    CVlxObjectBase* field1 = AddField(structure, "Field1");
    CVlxObjectBase* field4 = AddField(structure, "Field4");
    ASSERT_TRUE(field1 && field4);
    ASSERT_EQ(structure->Open(1), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(records->SetCurrentRecordSet(0), S_OK);
    ASSERT_EQ(records->InsertRows(-1, 1), S_OK);
    const LONG id1 = field1->Core()->GetId();
    const LONG id4 = field4->Core()->GetId();
    CFormulaDriver formulas(Doc()->GetFormulaDispatch());
    plat::MemoryStream stream(Circle(id1, id4));
    plat::Archive in(stream, plat::Archive::Mode::Load);
    ASSERT_EQ(formulas.Serialize(reinterpret_cast<intptr_t>(&in)), S_OK);
    BOOL initialised = FALSE;
    ASSERT_EQ(formulas.InitFormula(records, &initialised), S_OK);
    vlxtest::TakeShownMessages();

    // The first attachment closes no circle yet and must go through without a word.
    OnFieldDataPage(field1, [](QWidget* page) { ChooseFormula(page, "CircA"); });
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    OnFieldDataPage(field4, [](QWidget* page) { ChooseFormula(page, "CircB"); });
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The report names CircA, the formula already attached, although the choice refused is that of
    // CircB.
    EXPECT_NE(shown[0].text.find("The formula {CircA} contains circular references:"), std::string::npos);

    bool typed = false;
    // The sheet is opened afresh, so the button shows what is really attached and not what was
    // clicked before the refusal.
    OnFieldDataPage(
        field4, [&](QWidget* page) { typed = page->findChild<QRadioButton*>(QStringLiteral("1154"))->isChecked(); });
    EXPECT_TRUE(typed) << "Field4's sheet shows what is attached: no formula";
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    // CircA returns Field4, so after 12 is stored there and its change announced, Field1 must hold
    // 12 as well.
    records->SetValueText(0, records->FindColumnByKey(id4, 0), "12");
    BOOL ran = FALSE;
    ASSERT_EQ(formulas.InvokeFormula(id4, 0, 0, &ran), S_OK);
    EXPECT_TRUE(ran) << "CircA still computes";
    std::string value;
    records->GetValueText(0, records->FindColumnByKey(id1, 0), &value);
    EXPECT_EQ(value, "12");
}

} // namespace end_to_end_formula_limits
