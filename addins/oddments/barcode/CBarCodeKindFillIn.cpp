// Filling in a bar code field and taking the values of the bar code page.
#include "addins/oddments/barcode/CBarCodeKind.h"

HRESULT CBarCodeKind::ApplyPropertyPages(CPropertySheet*)
{
    return E_FAIL;
}

BOOL CBarCodeKind::OnFillInLButtonDown(LONG, LONG, UINT ctrlId)
{
    if (WorkingMode() == 0 || !m_params.fillInField) return TRUE;
    CreateFillInWindow(ctrlId);
    return FALSE;
}

BOOL CBarCodeKind::CreateFillInWindow(UINT)
{
    return FALSE;
}
