/*
 * Loads one selected bar code's record, texts and sizes into the page, with the stored width and
 * height converted to the display units of the object's document.
 */
#include "addins/oddments/pages/CBarCodePageFill.h"

#include "addins/oddments/pages/CBarCodePage.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"

HRESULT FillBarCodePage(plat::CPropertyPage& basePage, const VlxPtrList& selection)
{
    if (selection.size() != 1) return S_FALSE;
    auto& page = static_cast<CBarCodePage&>(basePage);
    auto* unknown = static_cast<IUnknown*>(selection.front());
    plat::ComPtr<IBarCodeAddIn> barCode;
    if (!unknown || FAILED(unknown->QueryInterface(IID_IBarCodeAddIn, barCode.PutVoid())) || !barCode) return E_FAIL;
    plat::ComPtr<IFileComponent> document;
    if (IUnknown* held = barCode->GetDocument()) held->QueryInterface(IID_IFileComponent, document.PutVoid());
    if (!document) return E_FAIL;
    if (FAILED(barCode->GetBarCodeParams(&page.m_record, nullptr))) return E_FAIL;
    page.m_data = barCode->GetBarCodeData();
    page.m_humanReadable = barCode->GetHumanReadableText();
    // Both conversions read the record, so they must follow GetBarCodeParams.
    document->ToDisplayUnits(page.m_record.barWidth, &page.m_widthDisplay, 3);
    document->ToDisplayUnits(page.m_record.barHeight, &page.m_heightDisplay, 3);
    // The local ComPtr releases its reference on return, so the pointer is good only while
    // something else keeps the document alive.
    page.m_document = document.Get(); // the page does not count it
    return S_OK;
}
