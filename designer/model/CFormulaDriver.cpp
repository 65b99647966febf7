/*
 * Turns typed calls into automation calls with fixed dispatch ids, so ids, argument order and
 * result types must match the component behind the driver. Calls with a result go through Query,
 * those without through Act, and the return data is read and written as property 1. If the driver
 * tests false, no call is made and the status is E_UNEXPECTED.
 */
#include "designer/model/CFormulaDriver.h"

#include "designer/model/DispatchCall.h"

using plat::Variant;

namespace {

// A method that gives a result of automation type vt.
template <class T>
HRESULT Query(plat::DispatchDriver& driver, DISPID id, std::initializer_list<Variant> args, uint16_t vt, T* out)
{
    Variant result;
    // Finish gets the status of failed and skipped calls too, so failure and conversion to the
    // caller's type are handled in one place.
    const HRESULT hr = driver ? driver.Invoke(id, DISPATCH_METHOD, args, &result) : E_UNEXPECTED;
    return dispcall::Finish(hr, result, vt, out);
}

HRESULT Act(plat::DispatchDriver& driver, DISPID id, std::initializer_list<Variant> args)
{
    return driver ? driver.Invoke(id, DISPATCH_METHOD, args) : E_UNEXPECTED;
}

} // namespace

HRESULT CFormulaDriver::GetReturnData(std::string* value)
{
    Variant result;
    const HRESULT hr = *this ? GetProperty(1, &result) : E_UNEXPECTED;
    return dispcall::Finish(hr, result, plat::VT_BSTR, value);
}

HRESULT CFormulaDriver::SetReturnData(const std::string& value)
{
    return *this ? SetProperty(1, Variant::Str(value)) : E_UNEXPECTED;
}

HRESULT CFormulaDriver::InitFormula(IUnknown* database, BOOL* result)
{
    // Two answers come back: the HRESULT tells whether the call went through, and the result
    // carries what the component itself replied.
    return Query(*this, 2, {Variant::Unknown(database)}, plat::VT_BOOL, result);
}

HRESULT CFormulaDriver::ResetFieldList() { return Act(*this, 3, {}); }

HRESULT CFormulaDriver::OpenFormula(LONG id, LONG* result)
{
    return Query(*this, 4, {Variant::I4(id)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::NewFormula(LONG* result) { return Query(*this, 5, {}, plat::VT_I4, result); }

// The archive travels as a bare pointer-sized integer with no reference count, so the caller has
// to keep it alive during the call.
HRESULT CFormulaDriver::Serialize(intptr_t archive) { return Act(*this, 6, {Variant::IntPtr(archive)}); }

HRESULT CFormulaDriver::DeleteFormula(LONG id, LONG* result)
{
    return Query(*this, 7, {Variant::I4(id)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::RenameFormula(LONG id, const std::string& name, LONG* result)
{
    return Query(*this, 8, {Variant::I4(id), Variant::Str(name)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::ExecuteFormula(LONG id, LONG record, LONG* result)
{
    return Query(*this, 9, {Variant::I4(id), Variant::I4(record)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::GetFormulaCount(LONG* result) { return Query(*this, 10, {}, plat::VT_I4, result); }

HRESULT CFormulaDriver::GetFormulaIDbyIndex(LONG index, LONG* result)
{
    return Query(*this, 11, {Variant::I4(index)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::GetFormulaNameByID(LONG id, BOOL* result)
{
    return Query(*this, 12, {Variant::I4(id)}, plat::VT_BOOL, result);
}

HRESULT CFormulaDriver::GetFormulaNameByIndex(LONG index, BOOL* result)
{
    return Query(*this, 13, {Variant::I4(index)}, plat::VT_BOOL, result);
}

HRESULT CFormulaDriver::ResetDesign(LONG value) { return Act(*this, 14, {Variant::I4(value)}); }

HRESULT CFormulaDriver::InvokeFormula(LONG key1, LONG key2, LONG record, BOOL* result)
{
    // The arguments are positional: the two column keys come first, then the record.
    return Query(*this, 15, {Variant::I4(key1), Variant::I4(key2), Variant::I4(record)}, plat::VT_BOOL, result);
}

HRESULT CFormulaDriver::DetachFormula(LONG key1, LONG key2, LONG* result)
{
    return Query(*this, 16, {Variant::I4(key1), Variant::I4(key2)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::AttachFormula(LONG key1, LONG key2, LONG formula, LONG* result)
{
    return Query(*this, 17, {Variant::I4(key1), Variant::I4(key2), Variant::I4(formula)}, plat::VT_I4, result);
}

HRESULT CFormulaDriver::EnableRunning(LONG enable) { return Act(*this, 18, {Variant::I4(enable)}); }

HRESULT CFormulaDriver::CalcConstFormula(BOOL* result) { return Query(*this, 19, {}, plat::VT_BOOL, result); }

HRESULT CFormulaDriver::ResetMap(std::string* result) { return Query(*this, 20, {}, plat::VT_BSTR, result); }

HRESULT CDataExchangeDriver::SetDatabase(IUnknown* database)
{
    // A property put, not a method call, so Act does not fit. Ids belong to each component: 4 is
    // the database here but OpenFormula in CFormulaDriver.
    return *this ? Invoke(4, DISPATCH_PROPERTYPUT, {Variant::Unknown(database)}) : E_UNEXPECTED;
}

// The window is passed as an integer, like the archive above.
HRESULT CDataExchangeDriver::Run(intptr_t window) { return Act(*this, 9, {Variant::IntPtr(window)}); }
