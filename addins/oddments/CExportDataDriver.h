#pragma once
// The kinds' driver of the export data object: its properties by dispatch identifier, one
// argument per put, and whole items in one call where the object takes them directly
// (IExportObjBlocks), else through the same puts. Attached without taking over the
// caller's reference; one driver serves all the puts of an export, reusing its argument list.

#include "objects/api/IExportObjBlocks.h"
#include "objects/api/IExportObjData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <string>

class CExportDataDriver {
public:
    explicit CExportDataDriver(IDispatch* exportData);

    HRESULT SetLong(DISPID id, long value);
    HRESULT SetString(DISPID id, const std::string& value);
    HRESULT SetDouble(DISPID id, double value);
    // Indexed puts (PolyPointX, PolyPointY).
    HRESULT SetIndexedLong(DISPID id, long index, long value);
    long GetLong(DISPID id);
    std::string GetString(DISPID id);

    // An item's words: one call on an object with the direct interface, the puts of the
    // same properties otherwise.
    HRESULT SetItem(const ExportItemBlocks& item);
    long CombItemCount();
    long AddinsObjectId();

private:
    // Invokes id with the arguments now in m_params.
    HRESULT Invoke(DISPID id, uint16_t flags, plat::Variant* result);
    HRESULT Put(DISPID id, plat::Variant value);
    // The puts SetItem stands for; the first failure is answered.
    HRESULT PutItem(const ExportItemBlocks& item);

    IDispatch* m_dispatch; // the caller's reference
    plat::ComPtr<IExportObjBlocks> m_blocks;
    DispParams m_params;
};
