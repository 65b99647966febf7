#pragma once
// A form document for object tests: answers the version, working mode and viewing
// options the objects ask for, as each test sets them.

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
};
