#pragma once
// The model's test document with what the pages need: a display unit with the form
// document's conversions (500 units a centimetre, 1270 an inch), a current page whose
// repeat flag a test sets, the shared pages the shell creates, and a modal hook that works
// the sheet while it runs.

#include "common/VlxPageBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/AttributePageFactory.h"
#include "designer/pages/CPropertiesDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QLineEdit>

#include <cmath>
#include <functional>

class SheetTestDocument : public ModelTestDocument {
public:
    HRESULT GetUnit(int16_t* out) override { return out ? (*out = unit, S_OK) : E_FAIL; }
    HRESULT ToDisplayUnits(LONG value, double* out, int16_t decimals) override
    {
        if (!out) return E_FAIL;
        const double scale = std::pow(10.0, decimals);
        *out = std::round(value / UnitsPerDisplayUnit() * scale) / scale;
        return S_OK;
    }
    HRESULT FromDisplayUnits(double value, LONG* out) override
    {
        if (!out) return E_FAIL;
        *out = static_cast<LONG>(std::lround(value * UnitsPerDisplayUnit()));
        return S_OK;
    }
    CVlxPageBase* GetCurrentPageObject() override { return &page; }

    double UnitsPerDisplayUnit() const { return unit ? 1270.0 : 500.0; }

    int16_t unit = 0;
    CVlxPageBase page;
};

// The shared pages the sheet uses, for a test's duration.
struct SharedPagesFixture {
    SharedPagesFixture()
    {
        for (const char* name :
             {"CCommonAttrPage", "CRectPositionPage", "CLinePositionPage", "CPolyPositionPage", "CLineAttrPage",
              "CBackgroundPage", "CBorderPatternPage", "CFontAttrPage", "CTextGeneralPage", "CThrowAddInInfoPage"})
            if (auto page = CreateAttributePage(name)) pages.push_back(std::move(page));
    }
    std::vector<std::unique_ptr<plat::CPropertyPage>> pages;
};

// Runs work on the sheet when it is shown; the hook's answer is the sheet's result.
inline void OnSheetShown(std::function<int(CPropertiesDlg&)> work)
{
    plat::SetModalHook([work](const plat::ModalRequest& request) -> int {
        if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
        auto* sheet = dynamic_cast<CPropertiesDlg*>(static_cast<plat::CPropertySheet*>(request.dialog));
        return sheet ? work(*sheet) : plat::IDCANCEL;
    });
}

// The edit id of the active page of sheet.
inline QLineEdit* EditOf(CPropertiesDlg& sheet, int id)
{
    return sheet.GetActivePage()->GetWidget()->findChild<QLineEdit*>(QString::number(id));
}
