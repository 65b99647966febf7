/*
 * Exposes a collection of formulas to Automation callers: a dispatch map turns each call and its
 * variants into work on m_formulas or its run object. InitFormula wraps the caller's record set as
 * the database the formulas use, and SetFormDocument supplies column headers for it. These two may
 * come in either order, because the headers are remembered and handed to the database whenever one
 * exists. Serialize stores or loads the formulas through an archive and keeps a load failure for
 * GetLastErrorInfo.
 */
#include "formula/CVlxFormulaCo.h"

#include "database/api/IDBRecordSet.h"
#include "document/api/ITableColumnHeaders.h"
#include "formula/DBRecordSetDatabase.h"
#include "formula/EvalState.h"
#include "formula/NumericFieldReads.h"
#include "formula/api/IVlxFormulaCo.h"
#include "platform/archive/Archive.h"
#include "platform/com/DispatchException.h"

#include <QLoggingCategory>

#include <exception>

// Load failures are recorded under this category by Serialize.
Q_LOGGING_CATEGORY(lcCalcwise, "vellumix.calcwise")

namespace formula {

namespace {

using Args = std::vector<plat::Variant>;

// Narrows to the 32 bits of a VT_I4. An unsigned id above 2147483647 turns negative, 4294967295
// becoming -1, and the uint32_t casts on incoming ids in the map reverse that.
plat::Variant Long(int64_t value) { return plat::Variant::I4(int32_t(value)); }

} // namespace

CVlxFormulaCo::CVlxFormulaCo() = default;

// The body runs before the members are destroyed, so the formulas are cleared while the database
// wrapper still exists.
CVlxFormulaCo::~CVlxFormulaCo() { m_formulas.Clear(); }

void* CVlxFormulaCo::FindInterface(REFIID iid)
{
    // IUnknown is answered through the IDispatch base, so each query for it yields the same
    // pointer, as COM identity requires. The casts matter because each base may sit at a different
    // address within the object.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IVlxFormulaCo) return static_cast<IDispatch*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT CVlxFormulaCo::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError.Get(message, offset); }

// Returns false for a null object or one without IDBRecordSet, and then leaves the current
// database and formulas as they were.
bool CVlxFormulaCo::InitFormula(IUnknown* database)
{
    if (!database) return false;
    IDBRecordSet* recordSet = nullptr;
    if (FAILED(database->QueryInterface(IID_IDBRecordSet, reinterpret_cast<void**>(&recordSet))) || !recordSet)
        return false;
    // The structure interface is optional: the result of the query is not tested, and the pointer
    // stays null when the object does not offer it.
    IDBStructure* structure = nullptr;
    database->QueryInterface(IID_IDBStructure, reinterpret_cast<void**>(&structure));
    // The document keeps the database alive; the component holds no reference of its own.
    m_database = std::make_unique<DBRecordSetDatabase>(recordSet, structure);
    // Passes on headers from an earlier SetFormDocument call; without one this is whatever
    // m_headers holds at that point.
    m_database->SetColumnHeaders(m_headers);
    // Only a raw pointer is handed over, so ownership stays with m_database. On a repeated call
    // the assignment above has already destroyed the previous wrapper, which is why Init must
    // follow with the new one.
    m_formulas.Init(m_database.get());
    // These releases balance the two successful queries above; they come last so that both
    // interfaces stay referenced while the wrapper is built and the formulas are initialised.
    if (structure) structure->Release();
    recordSet->Release();
    return true;
}

// A null document, or one that does not offer ITableColumnHeaders, clears the headers here and in
// the database, so a null call detaches the form.
void CVlxFormulaCo::SetFormDocument(IUnknown* document)
{
    ITableColumnHeaders* headers = nullptr;
    if (document && SUCCEEDED(document->QueryInterface(IID_ITableColumnHeaders, reinterpret_cast<void**>(&headers))) &&
        headers)
        headers->Release(); // the form outlives its use here: it forgets itself before it goes
    m_headers = headers;
    if (m_database) m_database->SetColumnHeaders(headers);
}

// The archive arrives as an integer because the dispatch call passes it as VT_INT_PTR; the caller
// must give the address of a live plat::Archive in this same process. Its own mode decides between
// storing and loading.
void CVlxFormulaCo::Serialize(intptr_t archiveAddress)
{
    auto* archive = reinterpret_cast<plat::Archive*>(archiveAddress);
    // Thrown before the try block, so a null address leaves m_lastError unchanged.
    if (!archive) throw plat::DispatchException("no archive", E_POINTER);
    if (archive->IsStoring()) {
        // Storing neither records nor clears the last error; an exception goes straight to the
        // caller.
        m_formulas.Serialize(*archive);
        return;
    }
    try {
        m_formulas.Serialize(*archive);
    } catch (const std::exception& error) {
        // The error is recorded before the rethrow, so the caller sees the failure and can still
        // fetch its details through GetLastErrorInfo.
        m_lastError.SetFrom(lcCalcwise(), error, "formula stream");
        throw;
    }
    // Reached only after a successful load, so details of an earlier failure do not outlast it.
    m_lastError.Clear();
}

// Rebuilds the run plan and returns the text BuildRunPlan wrote into the report, which is empty if
// it wrote nothing.
std::string CVlxFormulaCo::ResetMap()
{
    std::string report;
    m_formulas.Run().BuildRunPlan(&report);
    return report;
}

const plat::DispatchMap<CVlxFormulaCo>& CVlxFormulaCo::Map()
{
    using plat::Variant;
    using plat::VT_BOOL;
    using plat::VT_BSTR;
    using plat::VT_EMPTY;
    using plat::VT_I4;
    using Co = CVlxFormulaCo;
    // Built once, on the first call, and shared by all instances. The handlers therefore capture
    // nothing and receive the component as their first argument. Each entry gives the dispatch id,
    // name, result type and parameter types, and a handler's a[0], a[1] and so on follow that
    // parameter order, so the list and the handler must change together.
    static const auto map =
        plat::DispatchMap<Co>(IID_IVlxFormulaCo, "IVlxFormulaCo")
            .Property(
                DISPID_FML_RETURNDATA, "ReturnData", VT_BSTR,
                [](Co& c) { return Variant::Str(c.m_formulas.ReturnData()); },
                [](Co& c, const Variant& v) { c.m_formulas.ReturnData() = v.AsStr(); })
            .Method(DISPID_FML_INITFORMULA, "InitFormula", VT_BOOL, {{plat::VT_UNKNOWN}},
                    [](Co& c, Args& a) { return Variant::Bool(c.InitFormula(a[0].AsUnknown())); })
            .Method(DISPID_FML_RESETFIELDLIST, "ResetFieldList", VT_EMPTY, {},
                    [](Co& c, Args&) { c.m_formulas.ResetFieldList(); })
            .Method(DISPID_FML_OPENFORMULA, "OpenFormula", VT_I4, {{VT_I4}},
                    [](Co& c, Args& a) { return Long(c.m_formulas.OpenFormula(uint32_t(a[0].AsI4()))); })
            .Method(DISPID_FML_NEWFORMULA, "NewFormula", VT_I4, {},
                    [](Co& c, Args&) { return Long(c.m_formulas.NewFormula()); })
            .Method(DISPID_FML_SERIALIZE, "Serialize", VT_EMPTY, {{plat::VT_INT_PTR}},
                    [](Co& c, Args& a) { c.Serialize(a[0].AsIntPtr()); })
            .Method(DISPID_FML_DELETEFORMULA, "DeleteFormula", VT_I4, {{VT_I4}},
                    [](Co& c, Args& a) { return Long(c.m_formulas.DeleteFormula(uint32_t(a[0].AsI4()))); })
            .Method(
                DISPID_FML_RENAMEFORMULA, "RenameFormula", VT_I4, {{VT_I4}, {VT_BSTR}},
                [](Co& c, Args& a) { return Long(c.m_formulas.RenameFormula(uint32_t(a[0].AsI4()), a[1].AsStr())); })
            .Method(
                DISPID_FML_EXECUTEFORMULA, "ExecuteFormula", VT_I4, {{VT_I4}, {VT_I4}},
                [](Co& c, Args& a) { return Long(c.m_formulas.ExecuteFormula(uint32_t(a[0].AsI4()), a[1].AsI4())); })
            .Method(DISPID_FML_GETFORMULACOUNT, "GetFormulaCount", VT_I4, {},
                    [](Co& c, Args&) { return Long(int64_t(c.m_formulas.Formulas().size())); })
            .Method(DISPID_FML_GETFORMULAIDBYINDEX, "GetFormulaIDbyIndex", VT_I4, {{VT_I4}},
                    [](Co& c, Args& a) { return Long(c.m_formulas.FormulaIdByIndex(a[0].AsI4())); })
            .Method(DISPID_FML_GETFORMULANAMEBYID, "GetFormulaNameByID", VT_BOOL, {{VT_I4}},
                    [](Co& c, Args& a) { return Variant::Bool(c.m_formulas.FormulaNameById(uint32_t(a[0].AsI4()))); })
            .Method(DISPID_FML_GETFORMULANAMEBYINDEX, "GetFormulaNameByIndex", VT_BOOL, {{VT_I4}},
                    [](Co& c, Args& a) { return Variant::Bool(c.m_formulas.FormulaNameByIndex(a[0].AsI4())); })
            .Method(DISPID_FML_RESETDESIGN, "ResetDesign", VT_EMPTY, {{VT_I4}},
                    [](Co& c, Args&) { c.m_formulas.ResetDesign(); })
            .Method(DISPID_FML_INVOKEFORMULA, "InvokeFormula", VT_BOOL, {{VT_I4}, {VT_I4}, {VT_I4}},
                    [](Co& c, Args& a) {
                        return Variant::Bool(c.m_formulas.Run().Invoke(a[0].AsI4(), a[1].AsI4(), a[2].AsI4()));
                    })
            .Method(DISPID_FML_DETACHFORMULA, "DetachFormula", VT_I4, {{VT_I4}, {VT_I4}},
                    [](Co& c, Args& a) { return Long(c.m_formulas.Run().Detach(a[0].AsI4(), a[1].AsI4())); })
            .Method(DISPID_FML_ATTACHFORMULA, "AttachFormula", VT_I4, {{VT_I4}, {VT_I4}, {VT_I4}},
                    [](Co& c, Args& a) {
                        // A named local, so it lives until Attach has returned and its result is
                        // converted; an unnamed temporary would end before the call.
                        EvalContextScope context(&c.m_formulas);
                        return Long(c.m_formulas.Run().Attach(a[0].AsI4(), a[1].AsI4(), uint32_t(a[2].AsI4())));
                    })
            .Method(DISPID_FML_ENABLERUNNING, "EnableRunning", VT_EMPTY, {{VT_BOOL}},
                    [](Co& c, Args& a) { c.m_formulas.EnableRunning(a[0].AsBool()); })
            .Method(DISPID_FML_CALCCONSTFORMULA, "CalcConstFormula", VT_BOOL, {},
                    [](Co& c, Args&) { return Variant::Bool(c.m_formulas.Run().CalcConst()); })
            .Method(DISPID_FML_HOLDMESSAGES, "HoldMessages", VT_EMPTY, {{VT_BOOL}},
                    [](Co& c, Args& a) {
                        // Taken by reference so that Begin and End in separate calls act on the
                        // run object's own hold, not on a copy.
                        FormulaMessageHold& messages = c.m_formulas.Run().Messages();
                        if (a[0].AsBool()) messages.Begin();
                        else messages.End();
                    })
            .Method(DISPID_FML_RESETMAP, "ResetMap", VT_BSTR, {},
                    [](Co& c, Args&) { return Variant::Str(c.ResetMap()); })
            .Method(DISPID_FML_CALCALLFORMULA, "CalcAllFormula", VT_BOOL, {},
                    [](Co& c, Args&) { return Variant::Bool(c.m_formulas.Run().CalcAll()); })
            .Method(DISPID_FML_SETFORMDOCUMENT, "SetFormDocument", VT_EMPTY, {{plat::VT_UNKNOWN}},
                    [](Co& c, Args& a) { c.SetFormDocument(a[0].AsUnknown()); })
            .Method(DISPID_FML_READSFIELDASNUMBER, "ReadsFieldAsNumber", VT_BOOL, {{VT_I4}, {VT_I4}},
                    [](Co& c, Args& a) {
                        return Variant::Bool(ReadsFieldAsNumber(c.m_formulas, a[0].AsI4(), a[1].AsI4()));
                    });
    // Returning a reference is sound because the static map lasts beyond the call.
    return map;
}

} // namespace formula
