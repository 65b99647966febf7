// The dispatch wrappers against a recording object: each member's identifier, call kind and
// argument types, and what a failing call leaves.
#include "designer/model/CFormulaDriver.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/tests/ControlDouble.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using plat::Variant;

// Two calls are equal when identifier, flags and argument types all match. The values aren't kept,
// so a wrapper that sent the right type with a wrong value would still match.
struct Call {
    DISPID id = 0;
    uint16_t flags = 0;
    // In the order of params->args, which the rows expect to be the wrapper's parameter order:
    // RenameFormula(1, "n") must give {VT_I4, VT_BSTR}, not the reverse.
    std::vector<uint16_t> types;
    bool operator==(const Call&) const = default;
};

// One list serves every recorder, because the filler test never holds a pointer to the control
// made for it. It outlives a single test, so CheckRows empties it before each call.
std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

// Records every call and answers with the number 1.
class RecordingControl : public ControlDouble {
public:
    // Needs a non-null params even for a call without arguments; only result may be null.
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, Variant* result, ExcepInfo*,
                   UINT*) override
    {
        Call call{id, flags, {}};
        for (const Variant& arg : params->args) call.types.push_back(arg.Type());
        Calls().push_back(call);
        // The answer is a 32-bit integer whatever the member, so each wrapper has to convert it:
        // the tests expect 1.0 for a double, TRUE for a BOOL and "1" for a text.
        if (result) *result = Variant::I4(1);
        return S_OK;
    }
};

// The call is stored rather than made, so that CheckRows can run it between emptying the list and
// looking at it.
struct Row {
    std::function<HRESULT()> call;
    Call expected;
};

// Flags are compared whole, so a wrapper that combined METHOD with GET would fail its row.
constexpr uint16_t GET = DISPATCH_PROPERTYGET;
constexpr uint16_t PUT = DISPATCH_PROPERTYPUT;
constexpr uint16_t METHOD = DISPATCH_METHOD;

// The ASSERT leaves only this function: after a row with no call or several, the remaining rows
// are skipped but the calling test goes on.
void CheckRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        Calls().clear();
        EXPECT_EQ(row.call(), S_OK);
        // Exactly one call per wrapper; this also guards the index in the next check.
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0], row.expected) << "member " << row.expected.id;
    }
}

TEST(DispatchWrappers, FillerControlMembers)
{
    // Has to come before filler.Create, which finds its control by this class identifier and so
    // gets a recorder.
    plat::com::RegisterInProcessClass(CFillerCtrlHost::ClassId(), "VellumixControl.1",
                                      &plat::com::CreateObject<RecordingControl>);
    // Declared before the filler so that it is destroyed after it; the filler's window is its
    // child.
    plat::Window parent;
    ASSERT_TRUE(parent.Create("parent", plat::WS_OVERLAPPED, plat::Rect(0, 0, 200, 200), nullptr));
    CFillerCtrlHost filler;
    ASSERT_TRUE(filler.Create("", 0, plat::Rect(0, 0, 10, 10), parent.GetSafeHwnd(), 1005));

    // The rows capture these by reference, so they must live until CheckRows has run. A property's
    // Get row runs first and leaves 1 here, which its Set row then sends.
    int16_t s = 0;
    BOOL b = 0;
    LONG l = 0;
    double d = 0;
    using namespace plat;
    std::vector<Row> rows;
// Makes two rows for a property under one identifier. PROPERTY(Magnification, 8, double, d, VT_R8)
// expects {8, GET, {}} from GetMagnification(&d) and {8, PUT, {VT_R8}} from SetMagnification(d).
#define PROPERTY(Name, id, Type, value, vt)                                    \
    rows.push_back({[&] { return filler.Get##Name(&value); }, {id, GET, {}}}); \
    rows.push_back({[&] { return filler.Set##Name(value); }, {id, PUT, {vt}}});
    // BorderStyle here, and Refresh and AboutBox below, have negative identifiers because OLE
    // reserves those for stock members; the control's own members count up from 1.
    PROPERTY(ZoomStatus, 1, int16_t, s, VT_I2)
    PROPERTY(HilightFillAreas, 2, BOOL, b, VT_BOOL)
    PROPERTY(FillOutMode, 3, BOOL, b, VT_BOOL)
    PROPERTY(WorkingMode, 4, int16_t, s, VT_I2)
    PROPERTY(CurrentRecordSet, 5, LONG, l, VT_I4)
    PROPERTY(ShowToolBar, 6, BOOL, b, VT_BOOL)
    PROPERTY(BorderStyle, -504, int16_t, s, VT_I2)
    PROPERTY(HilightColor, 7, LONG, l, VT_I4)
    PROPERTY(Magnification, 8, double, d, VT_R8)
    PROPERTY(RecordSetLocked, 9, BOOL, b, VT_BOOL)
#undef PROPERTY
#define ACTION(Name, id) rows.push_back({[&] { return filler.Name(); }, {id, METHOD, {}}});
    ACTION(MoveNext, 14)
    ACTION(MovePrev, 15) ACTION(ShowData, 17) ACTION(SetupPrintTuner, 18) ACTION(Print, 20) ACTION(PrintPreview, 21)
        ACTION(PrintSetup, 22) ACTION(AppendRecordSet, 24) ACTION(InsertRecordSet, 25) ACTION(DuplicateRecordSet, 26)
            ACTION(DeleteCurrentRecordSet, 27) ACTION(DeleteAllRecordSets, 28) ACTION(Search, 29) ACTION(SearchNext, 30)
                ACTION(Sort, 31) ACTION(GotoFirstRecordSet, 32) ACTION(GotoPreviousRecordSet, 33)
                    ACTION(GotoNextRecordSet, 34) ACTION(GotoLastRecordSet, 35) ACTION(ImportData, 38)
                        ACTION(Refresh, -550) ACTION(StopEdit, 41) ACTION(Activate, 42) ACTION(ExportXML, 43)
                            ACTION(Unlock, 46) ACTION(SetupProtection, 47) ACTION(AboutBox, -552)
#undef ACTION
#define QUERY(Name, id, value) rows.push_back({[&] { return filler.Name(&value); }, {id, METHOD, {}}});
                                QUERY(CloseFile, 11, b) QUERY(IsEmpty, 19, b) QUERY(IsPreview, 23, b)
                                    QUERY(GetRecordSetCount, 36, l) QUERY(HasDBField, 37, b) QUERY(IsLocked, 44, b)
                                        QUERY(IsFillable, 45, b)
#undef QUERY
                                            rows.push_back({[&] { return filler.OpenFile("f.vlx", &b); },
                                                            {10, METHOD, {VT_BSTR}}});
    // A window handle travels as a pointer-sized integer, since 32 bits could cut it short.
    rows.push_back({[&] { return filler.SetFrameWndHandle(parent.GetSafeHwnd()); }, {12, METHOD, {VT_INT_PTR}}});
    // A null interface pointer must still arrive as VT_UNKNOWN and not as an empty argument.
    rows.push_back({[&] { return filler.OpenFileEx(nullptr, &b); }, {13, METHOD, {VT_UNKNOWN}}});
    rows.push_back({[&] { return filler.OpenFromHandle(42, &b); }, {16, METHOD, {VT_INT_PTR}}});
    rows.push_back({[&] { return filler.ExportData(""); }, {39, METHOD, {VT_BSTR}}});
    rows.push_back({[&] { return filler.SaveFile("f.vlx", &b); }, {40, METHOD, {VT_BSTR}}});
    CheckRows(rows);
    // Ten properties with two rows each, 27 actions, 7 queries and 6 calls with arguments make 60
    // rows. The methods cover 10 to 47 without a gap, plus -550 and -552; a new member changes
    // this sum.
    EXPECT_EQ(rows.size(), 2 * 10 + 27 + 7 + 6u);

    // Results arrive in the member's type.
    EXPECT_EQ(filler.GetMagnification(&d), S_OK);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(filler.IsEmpty(&b), S_OK);
    EXPECT_EQ(b, TRUE);

    filler.DestroyWindow();
    // Takes the recorder out again, so that a later test in the same process doesn't get it for
    // this class.
    plat::com::UnregisterInProcessClass(CFillerCtrlHost::ClassId());
    // Without a control every call fails and leaves the default.
    l = 7;
    EXPECT_TRUE(FAILED(filler.GetRecordSetCount(&l)));
    // The 7 set before the call makes the reset visible: an untouched variable would still hold 7.
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(FAILED(filler.MoveNext()));
}

// Both drivers talk to the same recorder. Identifiers 4 and 9 occur once for each driver, with
// different arguments, so a number means something only together with its driver.
TEST(DispatchWrappers, FormulaAndDataExchangeMembers)
{
    auto* recorder = new RecordingControl();
    IDispatch* dispatch = recorder;
    CFormulaDriver formula(dispatch);
    CDataExchangeDriver exchange(dispatch);
    dispatch->Release(); // the drivers hold their own references

    std::string text;
    BOOL b = 0;
    LONG l = 0;
    using namespace plat;
    // The out parameters are missing from the expected types because the value comes back through
    // Invoke's result, not as an argument. CheckRows runs the rows before it returns, so their
    // references to the locals stay valid.
    CheckRows({
        {[&] { return formula.GetReturnData(&text); }, {1, GET, {}}},
        {[&] { return formula.SetReturnData("x"); }, {1, PUT, {VT_BSTR}}},
        {[&] { return formula.InitFormula(nullptr, &b); }, {2, METHOD, {VT_UNKNOWN}}},
        {[&] { return formula.ResetFieldList(); }, {3, METHOD, {}}},
        {[&] { return formula.OpenFormula(1, &l); }, {4, METHOD, {VT_I4}}},
        {[&] { return formula.NewFormula(&l); }, {5, METHOD, {}}},
        {[&] { return formula.Serialize(0); }, {6, METHOD, {VT_INT_PTR}}},
        {[&] { return formula.DeleteFormula(1, &l); }, {7, METHOD, {VT_I4}}},
        {[&] { return formula.RenameFormula(1, "n", &l); }, {8, METHOD, {VT_I4, VT_BSTR}}},
        {[&] { return formula.ExecuteFormula(1, 2, &l); }, {9, METHOD, {VT_I4, VT_I4}}},
        {[&] { return formula.GetFormulaCount(&l); }, {10, METHOD, {}}},
        {[&] { return formula.GetFormulaIDbyIndex(0, &l); }, {11, METHOD, {VT_I4}}},
        {[&] { return formula.GetFormulaNameByID(1, &b); }, {12, METHOD, {VT_I4}}},
        {[&] { return formula.GetFormulaNameByIndex(0, &b); }, {13, METHOD, {VT_I4}}},
        {[&] { return formula.ResetDesign(0); }, {14, METHOD, {VT_I4}}},
        {[&] { return formula.InvokeFormula(1, 2, 3, &b); }, {15, METHOD, {VT_I4, VT_I4, VT_I4}}},
        {[&] { return formula.DetachFormula(1, 2, &l); }, {16, METHOD, {VT_I4, VT_I4}}},
        {[&] { return formula.AttachFormula(1, 2, 3, &l); }, {17, METHOD, {VT_I4, VT_I4, VT_I4}}},
        {[&] { return formula.EnableRunning(1); }, {18, METHOD, {VT_I4}}},
        {[&] { return formula.CalcConstFormula(&b); }, {19, METHOD, {}}},
        {[&] { return formula.ResetMap(&text); }, {20, METHOD, {}}},
        {[&] { return exchange.SetDatabase(nullptr); }, {4, PUT, {VT_UNKNOWN}}},
        {[&] { return exchange.Run(5); }, {9, METHOD, {VT_INT_PTR}}},
    });
    // GetReturnData and ResetMap both write here, and the recorder's number has become text.
    EXPECT_EQ(text, "1");

    // An unbound driver fails every call and leaves the default.
    CFormulaDriver unbound;
    // Any value but 0 would do; it shows that the failing call overwrites it.
    l = 9;
    EXPECT_TRUE(FAILED(unbound.GetFormulaCount(&l)));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(FAILED(CDataExchangeDriver().Run(0)));
}

} // namespace
