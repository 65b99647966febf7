/*
 * Gives tests an IAnnexlib whose methods return fixed values and write nothing to their out
 * parameters, so a test must initialize whatever it passes in. A derived double overrides the
 * calls its test makes and inherits the rest. The library and type counts are both 1 while the
 * identifier lookups return E_NOTIMPL, so code that walks libraries or kinds needs those lookups
 * overridden too.
 */
#pragma once
// A neutral add-in library component for tests: one library with one kind, no pages, no
// names and no creation. Doubles derive from it and answer only what their test needs.

#include "addins/annexlib/api/IAnnexlib.h"

class AnnexlibDouble : public IAnnexlib {
public:
    virtual ~AnnexlibDouble() = default;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is constant and Release never deletes, so the test owns the double and must keep
    // it alive longer than any pointer to it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT LoadLibraries(const char*, LONG*) override { return E_NOTIMPL; }
    LONG GetLibraryCount() override { return 1; }
    HRESULT GetLibraryId(LONG, GUID*, char**) override { return E_NOTIMPL; }
    LONG GetObjectTypeCount(GUID) override { return 1; }
    HRESULT GetObjectTypeId(GUID, LONG, GUID*) override { return E_NOTIMPL; }
    // Succeeds without touching the record, so the caller's preset stands as the defaults.
    HRESULT GetObjectDefaults(GUID, GUID, AddInObjectDefaults*) override { return S_OK; }
    HRESULT GetObjectTypeName(GUID, GUID, char**) override { return E_NOTIMPL; }
    HRESULT GetVariantName(GUID, GUID, LONG, char**) override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    LONG GetPageCount(GUID) override { return 0; }
    LONG GetPage(GUID, LONG) override { return 0; }
    HRESULT AddPageSet(GUID, LONG, CPropertySheet*, VlxPtrList*) override { return E_NOTIMPL; }
    HRESULT GetLibraryName(GUID, char**) override { return E_NOTIMPL; }
    HRESULT SetCurrentVariant(GUID, GUID, LONG) override { return E_NOTIMPL; }
    LONG GetCurrentVariant(GUID, GUID) override { return 0; }
    HRESULT BeginCreate(GUID, GUID, IFileComponent*, LONG*) override { return E_NOTIMPL; }
    HRESULT EndCreate() override { return E_NOTIMPL; }
    // 0 means the shape is not complete, unlike CVlxAnnexlib, which answers 1 when no creation is
    // under way.
    LONG CreateButtonDown(LONG, LONG, TrackInfo*) override { return 0; }
    HRESULT CreateMouseMove(LONG, LONG, TrackInfo*) override { return E_NOTIMPL; }
    plat::HGLOBAL CreateFinish() override { return nullptr; }
    HRESULT Reserved23() override { return E_NOTIMPL; }
    HRESULT DrawObjectIcon(GUID, GUID, plat::DeviceContext*, const plat::Rect*, LONG, COLORREF) override
    {
        return E_NOTIMPL;
    }
};
