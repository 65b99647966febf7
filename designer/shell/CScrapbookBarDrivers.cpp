/*
 * Turns each request to the scrapbook component into a dispatch call by member identifier and its
 * Variant result into a plain C++ value. Each public function first tests its driver, then has
 * dispcall::Finish judge the call and convert the result to the expected type. The drivers form a
 * chain: the collection yields a scrapbook, and the scrapbook yields a scrap to name or draw.
 */
#include "designer/shell/CScrapbookBarDrivers.h"

#include "designer/model/DispatchCall.h"
#include "services/scrapbook/api/IMagpie.h"

using plat::Variant;

namespace scrapdisp {

namespace {

// Shared end of LibAt and ScrapAt: the driver is attached only after a successful conversion to a
// non-null pointer, so callers need to test just the driver.
plat::DispatchDriver DriverOf(HRESULT hr, const Variant& result)
{
    IDispatch* dispatch = nullptr;
    plat::DispatchDriver driver;
    if (SUCCEEDED(dispcall::Finish(hr, result, plat::VT_DISPATCH, &dispatch)) && dispatch) driver.Attach(dispatch);
    return driver;
}

} // namespace

bool Init(plat::DispatchDriver& collection, const std::string& root)
{
    if (!collection) return false;
    Variant result;
    LONG ok = 0;
    // Two things must hold: the call itself succeeded and the component answered true.
    return SUCCEEDED(dispcall::Finish(collection.Call(DISPID_MAGPIE_INIT, {Variant::Str(root)}, &result), result,
                                      plat::VT_BOOL, &ok)) &&
           ok;
}

LONG LibCount(plat::DispatchDriver& collection)
{
    if (!collection) return 0;
    Variant result;
    LONG count = 0;
    // The result code is dropped because count already holds the 0 meant for a failure.
    dispcall::Finish(collection.Call(DISPID_MAGPIE_LIBCOUNT, {}, &result), result, plat::VT_I4, &count);
    return count;
}

plat::DispatchDriver LibAt(plat::DispatchDriver& collection, LONG index)
{
    if (!collection) return {};
    Variant result;
    return DriverOf(collection.Invoke(DISPID_MAGPIE_SCRAPLIB, DISPATCH_PROPERTYGET, {Variant::I4(index)}, &result),
                    result);
}

std::string Name(plat::DispatchDriver& item)
{
    if (!item) return {};
    Variant result;
    std::string name;
    dispcall::Finish(item.GetProperty(DISPID_MAGPIELIB_NAME, &result), result, plat::VT_BSTR, &name);
    return name;
}

LONG ItemCount(plat::DispatchDriver& scrapbook)
{
    if (!scrapbook) return 0;
    Variant result;
    LONG count = 0;
    dispcall::Finish(scrapbook.GetProperty(DISPID_MAGPIELIB_ITEMCOUNT, &result), result, plat::VT_I4, &count);
    return count;
}

plat::DispatchDriver ScrapAt(plat::DispatchDriver& scrapbook, LONG index)
{
    if (!scrapbook) return {};
    Variant result;
    return DriverOf(scrapbook.Invoke(DISPID_MAGPIELIB_SCRAPITEM, DISPATCH_PROPERTYGET, {Variant::I4(index)}, &result),
                    result);
}

bool Draw(plat::DispatchDriver& scrap, intptr_t hdc, LONG x, LONG y, LONG width, LONG height)
{
    if (!scrap) return false;
    Variant result;
    LONG drawn = 0;
    return SUCCEEDED(dispcall::Finish(scrap.Call(DISPID_MAGPIEOBJ_DRAW,
                                                 {Variant::IntPtr(hdc), Variant::I4(x), Variant::I4(y),
                                                  Variant::I4(width), Variant::I4(height)},
                                                 &result),
                                      result, plat::VT_BOOL, &drawn)) &&
           drawn;
}

} // namespace scrapdisp
