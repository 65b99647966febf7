// The component driven through IVlxFormulaCo over the internal database.
#include "database/api/DatabaseClasses.h"
#include "database/api/IDBRecordSet.h"
#include "formula/CFormulaEditorDlg.h"
#include "formula/CVlxFormulaCo.h"
#include "formula/FormulaEditorHooks.h"
#include "formula/api/IVlxFormulaCo.h"
#include "formula/tests/FormulaBuilders.h"
#include "platform/archive/Archive.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace formula::testing {
namespace {

using plat::Variant;

// Drives the formula component as a client would, over a database with two columns, Price and
// Total, and one record set with one row. Calls go through the dispatch driver, while formulas are
// put straight into the component's set through m_component. A test that recalculates must first
// pass the database to InitFormula, because the constructor only creates the two objects and does
// not connect them.
class ComponentTest : public ::testing::Test {
protected:
    ComponentTest()
    {
        // The real internal database, created from its built library.
        EXPECT_EQ(plat::com::CreateInstanceByProgId(kVlxDBProgId, IID_IDBStructure, m_structure.PutVoid()), S_OK);
        m_structure->QueryInterface(IID_IDBRecordSet, m_records.PutVoid());
        IDBStructure* structure = m_structure.Get();
        structure->Open(FALSE);
        structure->AddColumn(0, 1, 0, "Price");
        structure->AddColumn(0, 2, 0, "Total");
        structure->Open(TRUE);
        recordSet()->InsertRecordSet(-1);
        // The single row makes row 0 exist, which is the row the tests write and read.
        recordSet()->InsertRows(-1, 1);

        IDispatch* dispatch = nullptr;
        EXPECT_EQ(plat::com::CreateObject<CVlxFormulaCo>(CLSID_VlxFormulaCo, IID_IDispatch,
                                                         reinterpret_cast<void**>(&dispatch)),
                  S_OK);
        // A plain pointer to the object behind the dispatch interface. The cast holds only because
        // the object was just created as this class.
        m_component = static_cast<CVlxFormulaCo*>(dispatch);
        m_driver.Attach(dispatch);
        // Gives up the local reference. m_component holds none of its own, so it is usable only as
        // long as the driver keeps the object alive.
        dispatch->Release();
        // Drops messages that are already pending, so that a test which counts shown messages sees
        // only its own.
        vlxtest::TakeShownMessages();
    }
    ~ComponentTest() override
    {
        // Runs before any member is destroyed, so the driver lets go of the component while
        // m_structure and m_records still hold the database.
        m_driver.Release();
        vlxtest::InstallDefaultAnswers();
    }

    IDBRecordSet* recordSet() { return m_records.Get(); }

    // Expects the dispatch call itself to succeed, so a refusal by the component must show in the
    // returned value. A test that wants a failing call has to use m_driver directly.
    Variant Call(DISPID id, std::initializer_list<Variant> args = {})
    {
        Variant result;
        EXPECT_EQ(m_driver.Call(id, args, &result), S_OK) << "dispid " << id;
        return result;
    }
    int32_t CallLong(DISPID id, std::initializer_list<Variant> args = {}) { return Call(id, args).AsI4(); }
    bool CallBool(DISPID id, std::initializer_list<Variant> args = {}) { return Call(id, args).AsBool(); }

    uint32_t AddFormula(std::unique_ptr<CFormulaBeginEnd> root)
    {
        // The id has to be read before the move, because root is empty afterwards.
        const uint32_t id = root->FormulaId();
        m_component->Formulas().AddFormula(std::move(root));
        return id;
    }

    // Reads row 0 from the database itself, so it shows what the component really wrote. The
    // column is a zero-based index, not a key: Total has key 2 but index 1.
    std::string Value(int32_t column)
    {
        std::string text;
        recordSet()->GetValueText(0, column, &text);
        return text;
    }

    // The component's last error as "message at offset".
    static std::string LastError(IErrorSource* errors)
    {
        char* message = nullptr;
        int64_t offset = 0;
        EXPECT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
        // A null message becomes empty text, so a cleared error with offset -1 reads " at -1".
        std::string text = std::string(message ? message : "") + " at " + std::to_string(offset);
        // The caller owns the message, which is freed only after its text has been copied.
        plat::TaskMemFree(message);
        return text;
    }

    plat::ComPtr<IDBStructure> m_structure;
    // A second interface of the same database object as m_structure.
    plat::ComPtr<IDBRecordSet> m_records;
    CVlxFormulaCo* m_component;
    plat::DispatchDriver m_driver;
};

// Walks through one whole cycle: connect, read the columns, attach a formula to Total, rebuild the
// map, recalculate, execute and detach.
TEST_F(ComponentTest, InitialisesOnTheDatabaseAndRecalculates)
{
    EXPECT_TRUE(CallBool(DISPID_FML_INITFORMULA, {Variant::Unknown(m_structure.Get())}));
    Call(DISPID_FML_RESETFIELDLIST);
    ASSERT_EQ(m_component->Formulas().FieldList().size(), 2u);
    EXPECT_EQ(m_component->Formulas().FieldList()[1].name, "Total");
    Call(DISPID_FML_RESETDESIGN, {Variant::I4(0)});
    EXPECT_EQ(m_component->Formulas().FunctionPalette().size(), 37u);

    const uint32_t id = AddFormula(Formula("Total", Return(Op(0x20003, Field(1), Num("2")))));
    EXPECT_EQ(CallLong(DISPID_FML_ATTACHFORMULA, {Variant::I4(2), Variant::I4(0), Variant::I4(int32_t(id))}), 1);
    // The map is reset after the attachment and before the first invoke, so it is built with the
    // new formula in place.
    EXPECT_EQ(Call(DISPID_FML_RESETMAP).AsStr(), "");
    recordSet()->SetValueText(0, 0, "21");
    // Names the changed field by its key (1, 0) and the row. Price holds 21, the formula combines
    // it with 2, and 42 lands in Total.
    EXPECT_TRUE(CallBool(DISPID_FML_INVOKEFORMULA, {Variant::I4(1), Variant::I4(0), Variant::I4(0)}));
    EXPECT_EQ(Value(1), "42");
    // No formula reads Total, so a change there recalculates nothing and the answer is false.
    EXPECT_FALSE(CallBool(DISPID_FML_INVOKEFORMULA, {Variant::I4(2), Variant::I4(0), Variant::I4(0)}));
    EXPECT_FALSE(CallBool(DISPID_FML_CALCCONSTFORMULA));

    // Execute returns the id it was given; the computed value has to be fetched from the
    // ReturnData property.
    EXPECT_EQ(CallLong(DISPID_FML_EXECUTEFORMULA, {Variant::I4(int32_t(id)), Variant::I4(0)}), int32_t(id));
    Variant data;
    ASSERT_EQ(m_driver.GetProperty(DISPID_FML_RETURNDATA, &data), S_OK);
    EXPECT_EQ(data.AsStr(), "42");

    EXPECT_EQ(CallLong(DISPID_FML_DETACHFORMULA, {Variant::I4(2), Variant::I4(0)}), int32_t(id));
    // The first detach returned the attached id; now nothing is attached, which gives 0.
    EXPECT_EQ(CallLong(DISPID_FML_DETACHFORMULA, {Variant::I4(2), Variant::I4(0)}), 0);
}

TEST_F(ComponentTest, InitRefusesAnObjectWithoutARecordSet)
{
    IDispatch* other = nullptr;
    // A second formula component serves as a valid COM object that is not a database. Init must
    // answer false, not fail the call.
    plat::com::CreateObject<CVlxFormulaCo>(CLSID_VlxFormulaCo, IID_IDispatch, reinterpret_cast<void**>(&other));
    EXPECT_FALSE(CallBool(DISPID_FML_INITFORMULA, {Variant::Unknown(other)}));
    other->Release();
    EXPECT_FALSE(m_component->Formulas().IsInitialised());
}

TEST_F(ComponentTest, ListMembers)
{
    const uint32_t first = AddFormula(Formula("First"));
    AddFormula(Formula("Second"));
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULACOUNT), 2);
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULAIDBYINDEX, {Variant::I4(0)}), int32_t(first));
    // With two formulas the valid indexes are 0 and 1. An index on either side gives 0, which
    // stands for no formula.
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULAIDBYINDEX, {Variant::I4(-1)}), 0);
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULAIDBYINDEX, {Variant::I4(2)}), 0);
    // The name getters return only success or failure; the name itself goes to ReturnData.
    EXPECT_TRUE(CallBool(DISPID_FML_GETFORMULANAMEBYINDEX, {Variant::I4(1)}));
    Variant name;
    m_driver.GetProperty(DISPID_FML_RETURNDATA, &name);
    EXPECT_EQ(name.AsStr(), "Second");
    EXPECT_EQ(CallLong(DISPID_FML_RENAMEFORMULA, {Variant::I4(int32_t(first)), Variant::Str("Renamed")}),
              int32_t(first));
    EXPECT_TRUE(CallBool(DISPID_FML_GETFORMULANAMEBYID, {Variant::I4(int32_t(first))}));
    m_driver.GetProperty(DISPID_FML_RETURNDATA, &name);
    EXPECT_EQ(name.AsStr(), "Renamed");
    EXPECT_FALSE(CallBool(DISPID_FML_GETFORMULANAMEBYID, {Variant::I4(999999)}));
    EXPECT_EQ(CallLong(DISPID_FML_DELETEFORMULA, {Variant::I4(int32_t(first))}), int32_t(first));
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULACOUNT), 1);
}

TEST_F(ComponentTest, EditorEntryPointsFollowTheRunningSwitch)
{
    const uint32_t existing = AddFormula(Formula("Total"));
    Call(DISPID_FML_INITFORMULA, {Variant::Unknown(m_structure.Get())});
    std::vector<std::string> modalRuns;
    // Accepts the name dialog with a name that is already taken and cancels every other dialog,
    // while recording the order in which they were asked for.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        modalRuns.push_back(request.kind);
        if (request.kind == "formula-name") {
            static_cast<FormulaNameRequest*>(request.dialog)->name = "Total";
            return int(plat::IDOK);
        }
        return int(plat::IDCANCEL);
    });
    // With running on, both entry points return 0 and open no dialog.
    EXPECT_EQ(CallLong(DISPID_FML_OPENFORMULA, {Variant::I4(int32_t(existing))}), 0);
    EXPECT_EQ(CallLong(DISPID_FML_NEWFORMULA), 0);
    EXPECT_TRUE(modalRuns.empty());

    Call(DISPID_FML_ENABLERUNNING, {Variant::Bool(false)});
    EXPECT_EQ(CallLong(DISPID_FML_OPENFORMULA, {Variant::I4(int32_t(existing))}), int32_t(existing));
    const int32_t created = CallLong(DISPID_FML_NEWFORMULA);
    // The new formula stays in the set although its editor was cancelled, and its id is higher
    // than the earlier one.
    EXPECT_GT(created, int32_t(existing));
    EXPECT_EQ(modalRuns, (std::vector<std::string>{"formula-editor", "formula-name", "formula-editor"}));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Total already exists, so the new formula becomes Total_1 and the user is told once.
    EXPECT_EQ(shown[0].text, "Redefined formula name.\nIt will be renamed to Total_1 ");
    const CFormulaBeginEnd* root = m_component->Formulas().FindFormula(uint32_t(created));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 1u);
    // A new formula is not empty: it starts with a single RETURN statement.
    EXPECT_EQ(root->Child(0)->Subkind(), kSubkindReturn);
}

TEST_F(ComponentTest, NewFormulaThroughDispatchRunsTheRealEditorAndReturnsTheNewId)
{
    std::string editorTitle;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "formula-name") {
            static_cast<FormulaNameRequest*>(request.dialog)->name = "Total";
            return int(plat::IDOK);
        }
        // This request carries the formula root. RunFormulaEditor builds the dialog for it and
        // comes back through this same hook with the kind tested next.
        if (request.kind == "formula-editor")
            return RunFormulaEditor(m_component->Formulas(), *static_cast<CFormulaBeginEnd*>(request.dialog));
        if (request.kind == "CFormulaEditorDlg") {
            // The editor runs modally; Escape on the untouched formula closes it.
            auto& editor = *static_cast<CFormulaEditorDlg*>(request.dialog);
            // The timer has to be set before exec, which blocks until the dialog closes. It fires
            // once the dialog's event loop runs, when the captured locals are still alive.
            QTimer::singleShot(0, &editor, [&] {
                editorTitle = editor.windowTitle().toStdString();
                editor.reject();
            });
            return editor.exec() == QDialog::Accepted ? int(plat::IDOK) : int(plat::IDCANCEL);
        }
        return int(plat::IDCANCEL);
    });
    // Unlike the previous test, this one never calls InitFormula, and the editor opens without
    // running being switched off.
    const int32_t created = CallLong(DISPID_FML_NEWFORMULA);
    EXPECT_EQ(editorTitle, "Calcora - Total");
    const CFormulaBeginEnd* root = m_component->Formulas().FindFormula(uint32_t(created));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Total");
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULACOUNT), 1);
}

TEST_F(ComponentTest, SerializeThroughTheArchiveAddress)
{
    AddFormula(Formula("Kept", Return(Num("1"))));
    plat::MemoryStream stream;
    {
        // The inner scope ends the storing archive before the stream is rewound and read.
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        // The archive travels as a plain address, so it must outlive the call and lie in the same
        // process.
        Call(DISPID_FML_SERIALIZE, {Variant::IntPtr(reinterpret_cast<intptr_t>(&ar))});
    }
    stream.Seek(0);
    plat::Archive in(stream, plat::Archive::Mode::Load);
    Call(DISPID_FML_SERIALIZE, {Variant::IntPtr(reinterpret_cast<intptr_t>(&in))});
    // Loading adds to the set instead of replacing it: one formula kept plus one loaded gives 2.
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULACOUNT), 2);

    // A damaged stream fails the call and leaves the formulas alone.
    plat::MemoryStream truncated(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end() - 3));
    plat::Archive bad(truncated, plat::Archive::Mode::Load);
    Variant result;
    // Called on the driver directly, because the Call helper expects S_OK.
    EXPECT_EQ(m_driver.Call(DISPID_FML_SERIALIZE, {Variant::IntPtr(reinterpret_cast<intptr_t>(&bad))}, &result),
              DISP_E_EXCEPTION);
    EXPECT_EQ(CallLong(DISPID_FML_GETFORMULACOUNT), 2);

    // The component says why, and the next good load clears the reason.
    IErrorSource* errors = nullptr;
    ASSERT_EQ(m_driver.Get()->QueryInterface(IID_IErrorSource, reinterpret_cast<void**>(&errors)), S_OK);
    // The whole stream has 145 bytes and the cut one 142. The last 4-byte read starts at 141 and
    // finds 1 byte left.
    EXPECT_EQ(LastError(errors), "formula stream: Need 4 bytes, 1 left (at offset 141) at 141");
    // The earlier load left the stream at its end, so it must be rewound.
    stream.Seek(0);
    plat::Archive again(stream, plat::Archive::Mode::Load);
    Call(DISPID_FML_SERIALIZE, {Variant::IntPtr(reinterpret_cast<intptr_t>(&again))});
    EXPECT_EQ(LastError(errors), " at -1");
    errors->Release();
}

TEST_F(ComponentTest, AnswersItsInterfaceAndNames)
{
    DISPID id = 0;
    // Clients that bind late find members by name, so the name must lead to the same id the
    // constants use.
    EXPECT_EQ(m_driver.IdOfName("ResetMap", &id), S_OK);
    EXPECT_EQ(id, DISPID_FML_RESETMAP);
    IUnknown* typed = nullptr;
    EXPECT_EQ(m_driver.Get()->QueryInterface(IID_IVlxFormulaCo, reinterpret_cast<void**>(&typed)), S_OK);
    typed->Release();
}

} // namespace
} // namespace formula::testing
