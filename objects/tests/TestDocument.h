#pragma once
// A form document for object tests: answers the version, working mode and viewing
// options the objects ask for, as each test sets them, and keeps the view window and
// records the edit window and focus field the objects hand it.

#include "document/api/testing/NullFileComponent.h"

class TestDocument : public NullFileComponent {
public:
    LONG docVersion = 0x25000;
    int16_t workingMode = 0;
    BOOL quickView = FALSE;
    BOOL fillOutMode = FALSE;

    LONG GetDocVersion() override { return docVersion; }
    HRESULT GetWorkingMode(int16_t* mode) override
    {
        if (!mode) return E_FAIL;
        *mode = workingMode;
        return S_OK;
    }
    BOOL GetQuickView() override { return quickView; }
    BOOL GetFillOutMode() override { return fillOutMode; }
    HRESULT GetViewWindow(plat::Window** out) override
    {
        if (!out) return E_FAIL;
        *out = view;
        return S_OK;
    }
    HRESULT SetEditWindow(plat::HWND window) override
    {
        editWindow = window;
        return S_OK;
    }
    HRESULT SetFocusField(LONG id, LONG second) override
    {
        focus[0] = id;
        focus[1] = second;
        return S_OK;
    }

    plat::Window* view = nullptr;
    plat::HWND editWindow = nullptr;
    LONG focus[2] = {};
};
