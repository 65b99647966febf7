// Page setup and the printer facts printing needs: the printer's unprintable margins,
// the print scale, the page setup dialog for paper and orientation, and the print tuner.

#include "document/CVlxFileComponent.h"

#include "document/CPrintTuneDlg.h"
#include "document/PrintSupport.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/PageSetupDialog.h"
#include "platform/print/PrinterDC.h"

#include <utility>

namespace {

plat::Size PageAsItLies(IFileComponent& document)
{
    LONG width = 0;
    LONG height = 0;
    document.GetPageSize(&width, &height);
    return {width, height};
}

// Asks the printer settings for the document's paper and orientation.
void RequestDocumentPaper(IFileComponent& document, plat::PrinterSettings& settings)
{
    LONG paperCode = 0;
    int16_t orientation = 1;
    document.GetPaperCode(&paperCode);
    document.GetOrientation(&orientation);
    PrintSupport::RequestPaper(settings.devMode, paperCode, PageAsItLies(document), orientation);
}

} // namespace

HRESULT CVlxFileComponent::UpdatePrinterMargins(plat::HDC printerDC)
{
    std::unique_ptr<plat::DeviceContext> ownContext;
    if (!printerDC) {
        // The application's printer keeps the paper asked for here for later printing.
        plat::PrinterSettings& printer = PrintSupport::ApplicationPrinter();
        RequestDocumentPaper(*this, printer);
        ownContext = plat::CreatePrinterIC(printer);
        if (!ownContext || !ownContext->GetSafeHdc()) return E_FAIL;
        printerDC = ownContext->GetSafeHdc();
    }
    const auto margins = PrintSupport::MarginsOf(PrinterMetrics::Of(*printerDC));
    if (!margins) return E_FAIL;
    m_state.printerMargins = *margins;
    return S_OK;
}

HRESULT CVlxFileComponent::GetPrinterMargins(LONG* left, LONG* top, LONG* right, LONG* bottom)
{
    if (left) *left = m_state.printerMargins[0];
    if (top) *top = m_state.printerMargins[1];
    if (right) *right = m_state.printerMargins[2];
    if (bottom) *bottom = m_state.printerMargins[3];
    return S_OK;
}

HRESULT CVlxFileComponent::UpdatePrintScale(plat::HDC printerDC)
{
    if (!printerDC) return E_FAIL;
    m_state.printScale =
        GetShrinkToFit() ? PrintSupport::ShrinkToFitScale(PageAsItLies(*this), PrinterMetrics::Of(*printerDC)) : 1.0;
    return S_OK;
}

HRESULT CVlxFileComponent::DoPageSetupDialog()
{
    const bool inches = m_state.unit == 1;
    plat::PageSetupDialog dialog;
    dialog.flags = plat::PSD_MARGINS | plat::PSD_DISABLEMARGINS |
                   (inches ? plat::PSD_INTHOUSANDTHSOFINCHES : plat::PSD_INHUNDREDTHSOFMILLIMETERS);
    // The dialog works on a copy: the application's printer keeps its paper.
    plat::PrinterSettings settings = PrintSupport::ApplicationPrinter();
    RequestDocumentPaper(*this, settings);
    dialog.settings = std::move(settings);
    if (dialog.DoModal() != plat::IDOK || !dialog.settings) return S_OK;

    SetPaperCode(dialog.settings->devMode.paperSize);
    SetOrientation(dialog.settings->devMode.orientation);
    // The dialog reports the paper as it lies; the page size is kept in portrait order.
    plat::Size paper = dialog.paperSize;
    if (dialog.settings->devMode.orientation == 2) std::swap(paper.cx, paper.cy);
    LONG width = 0;
    LONG height = 0;
    FromDisplayUnits(paper.cx * 0.001, &width);
    FromDisplayUnits(paper.cy * 0.001, &height);
    SetPageSize(width, height);
    return S_OK;
}

HRESULT CVlxFileComponent::DoPrintTuneDialog()
{
    CPrintTuneDlg dialog;
    dialog.unit = m_state.unit;
    ToDisplayUnits(500, &dialog.maxOffset, 3);
    ToDisplayUnits(-500, &dialog.minOffset, 3);
    LONG tuneX = 0;
    LONG tuneY = 0;
    LONG tuneZoom = 1000;
    GetPrintTune(&tuneX, &tuneY, &tuneZoom);
    ToDisplayUnits(tuneX, &dialog.xOffset, 3);
    ToDisplayUnits(tuneY, &dialog.yOffset, 3);
    dialog.zoom = tuneZoom;
    dialog.shrinkToFit = GetShrinkToFit();
    if (dialog.DoModal(MessageOwner()) != plat::IDOK) return S_OK;

    FromDisplayUnits(dialog.xOffset, &tuneX);
    FromDisplayUnits(dialog.yOffset, &tuneY);
    SetPrintTune(tuneX, tuneY, dialog.zoom);
    SetShrinkToFit(dialog.shrinkToFit);
    return S_OK;
}
