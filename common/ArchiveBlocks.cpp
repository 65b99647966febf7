#include "common/ArchiveBlocks.h"

#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <array>

void WriteArchiveBlock(plat::Archive* ar, const void* data, UINT n)
{
    if (!ar) return;
    *ar << static_cast<uint32_t>(n);
    if (n != 0) ar->Write(data, n);
}

UINT ReadArchiveBlock(plat::Archive* ar, void* buffer, UINT capacity, UINT* read)
{
    if (read) *read = 0;
    if (!ar) return 0;
    const uint32_t stored = ar->ReadUInt32();
    // A block that claims more than the stream still holds comes from a cut or damaged
    // file: refuse it before anything lands in the caller's structure.
    ar->Require(stored);
    const UINT take = buffer ? std::min<UINT>(stored, capacity) : 0;
    if (take != 0) ar->ReadExact(buffer, take);
    ar->Skip(stored - take);
    if (read) *read = take;
    return take;
}

HRESULT QueryComponentInterface(IObjComponent** object, GUID iid, void** out, AddInLineStyle lineStyle)
{
    if (!out) return E_FAIL;
    *out = nullptr;
    if (!object || !*object) return E_FAIL;
    IObjComponent* component = *object;
    if (!IsAddInKind(component->GetKind())) return component->QueryInterface(iid, out);

    // The property interfaces an add-in host carries are lent only as far as its add-in
    // kind declares them.
    const std::array<const IID*, 7> lent = {&IID_ILineFill,  &IID_IRectStyle,  &IID_ILineStyle,  &IID_ILineShape,
                                            &IID_IPointList, &IID_ITextObject, &IID_ITextEditing};
    const bool isLent = std::any_of(lent.begin(), lent.end(), [&](const IID* id) { return *id == iid; }) &&
                        !(lineStyle == AddInLineStyle::FromHost && iid == IID_ILineStyle);
    if (isLent) return component->QueryAddInInterface(iid, out);
    return component->QueryInterface(iid, out);
}
