#pragma once
// A creatable class whose kind's own record, drawing and kind interface are not part of
// this library yet. It answers everything its base class answers (IObjComponent,
// IDrawObject and, for rectangle-based kinds, the rectangle's property interfaces), but
// refuses to store or load a record, because the kind's blocks follow the base record
// without an overall length: reading them as the base record would put every object
// after it out of step. Drawing draws nothing.

#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <string>

template <class Base>
class CVlxPendingKind : public Base {
public:
    HRESULT Serialize(plat::Archive* ar) override
    {
        if (!ar) return E_FAIL;
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, ar->Position(),
                                     "Drawing objects of kind " + std::to_string(this->GetKind()) +
                                         " cannot be stored or loaded by this version");
    }
    HRESULT Draw(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT PrintContent(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT Print(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT AddToRegion(plat::Region*) override { return E_FAIL; }
};
