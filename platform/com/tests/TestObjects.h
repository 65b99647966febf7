#pragma once
// Small objects for the runtime tests: an IUnknown that counts its references and does not
// delete itself, so a test can check what holders did to the count.

#include "platform/com/ComBase.h"

struct CountingUnknown : IUnknown {
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown) return E_NOINTERFACE;
        *out = this;
        ++refs;
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
};
