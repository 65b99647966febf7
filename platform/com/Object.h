#pragma once
// Reference counting and interface lookup for component objects.
//
// Header-only on purpose: each library compiles its own copy with hidden visibility, so
// the live-object count below is per library and answers that library's can-unload query.

#include "platform/com/ComBase.h"

#include <atomic>

namespace plat::com {

// Objects and server locks alive in this library.
inline std::atomic<long>& ModuleLockCount()
{
    static std::atomic<long> count{0};
    return count;
}

class ObjectBase {
public:
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    ULONG AddRefImpl() { return ++m_refs; }
    ULONG ReleaseImpl()
    {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT QueryInterfaceImpl(REFIID iid, void** out)
    {
        if (!out) return E_POINTER;
        *out = FindInterface(iid);
        if (!*out) return E_NOINTERFACE;
        AddRefImpl();
        return S_OK;
    }

protected:
    ObjectBase() { ++ModuleLockCount(); }
    virtual ~ObjectBase() { --ModuleLockCount(); }
    // The interface pointer for iid (IUnknown included), or null.
    virtual void* FindInterface(REFIID iid) = 0;

private:
    std::atomic<ULONG> m_refs{1};
};

} // namespace plat::com

// IUnknown for a class deriving from ObjectBase and its interfaces.
#define VLX_IUNKNOWN_METHODS                                                                         \
    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceImpl(iid, out); } \
    ULONG AddRef() override { return AddRefImpl(); }                                                 \
    ULONG Release() override { return ReleaseImpl(); }

// IUnknown for a nested interface implementation that forwards to its outer object,
// reached through the member function outerAccessor().
#define VLX_FORWARD_IUNKNOWN(outerAccessor)                                                                           \
    HRESULT QueryInterface(REFIID iid, void** out) override { return outerAccessor()->QueryInterfaceImpl(iid, out); } \
    ULONG AddRef() override { return outerAccessor()->AddRefImpl(); }                                                 \
    ULONG Release() override { return outerAccessor()->ReleaseImpl(); }
