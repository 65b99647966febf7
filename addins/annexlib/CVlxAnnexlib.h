#pragma once
// The add-in library component: the add-in servers it loaded, in load order, each asked
// through its own IAddInLibrary, and the one interactive creation under way.

#include "addins/annexlib/AddInServerLoader.h"
#include "addins/annexlib/api/IAnnexlib.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <memory>
#include <vector>

class CVlxAnnexlib : public plat::com::ObjectBase, public IAnnexlib, public IErrorSource {
public:
    CVlxAnnexlib() = default;
    ~CVlxAnnexlib() override;

    VLX_IUNKNOWN_METHODS

    // IAnnexlib
    HRESULT LoadLibraries(const char* pattern, LONG* count) override;
    LONG GetLibraryCount() override { return static_cast<LONG>(m_libraries.size()); }
    HRESULT GetLibraryId(LONG index, GUID* id, char** name) override;
    LONG GetObjectTypeCount(GUID library) override;
    HRESULT GetObjectTypeId(GUID library, LONG index, GUID* kind) override;
    HRESULT GetObjectDefaults(GUID library, GUID kind, AddInObjectDefaults* out) override;
    HRESULT GetObjectTypeName(GUID library, GUID kind, char** name) override;
    HRESULT GetVariantName(GUID library, GUID kind, LONG variant, char** name) override;
    HRESULT Reserved11() override { return E_NOTIMPL; }
    LONG GetPageCount(GUID library) override;
    LONG GetPage(GUID library, LONG index) override;
    HRESULT AddPageSet(GUID library, LONG pageSet, CPropertySheet* sheet, VlxPtrList* objects) override;
    HRESULT GetLibraryName(GUID library, char** name) override;
    HRESULT SetCurrentVariant(GUID library, GUID kind, LONG variant) override;
    LONG GetCurrentVariant(GUID library, GUID kind) override;
    HRESULT BeginCreate(GUID library, GUID kind, IFileComponent* document, LONG* mode) override;
    HRESULT EndCreate() override;
    LONG CreateButtonDown(LONG x, LONG y, TrackInfo* info) override;
    HRESULT CreateMouseMove(LONG x, LONG y, TrackInfo* info) override;
    plat::HGLOBAL CreateFinish() override;
    HRESULT Reserved23() override { return E_NOTIMPL; }
    HRESULT DrawObjectIcon(GUID library, GUID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG variant,
                           COLORREF background) override;

    // IErrorSource: why the last add-in server was refused.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

protected:
    void* FindInterface(REFIID iid) override;

private:
    // The server loaded under library; null when none is.
    IAddInLibrary* Find(const GUID& library) const;
    bool IsLoaded(const std::string& file) const;

    std::vector<std::unique_ptr<LoadedAddInServer>> m_libraries;
    plat::ComPtr<IAddInLibrary> m_creating; // the server driving the creation under way
    plat::com::LastError m_lastError;
};
