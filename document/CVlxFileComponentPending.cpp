// Slots whose behaviour arrives with later work: printer margins and scale, the page
// setup and print tune dialogs, page painting, number formats, auto-fill application and
// fill-in navigation, templates, and the palette picture of image objects. They hold
// their places in the interface and report E_NOTIMPL until then.

#include "document/CVlxFileComponent.h"

HRESULT CVlxFileComponent::UpdatePrinterMargins(plat::HDC) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::GetPrinterMargins(LONG*, LONG*, LONG*, LONG*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::UpdatePrintScale(plat::HDC) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DoPageSetupDialog() { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DoPrintTuneDialog() { return E_NOTIMPL; }

HRESULT CVlxFileComponent::FillHighlightRect(plat::DeviceContext*, const plat::Rect*, int, int, int, int,
                                             const plat::Rect*)
{
    return E_NOTIMPL;
}
HRESULT CVlxFileComponent::DrawDesk(plat::DeviceContext*, const plat::Rect*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DrawPageBackground(plat::DeviceContext*, const plat::Rect*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DrawPageBorder(plat::DeviceContext*, const plat::Rect*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DrawPrinterMargins(plat::DeviceContext*, const plat::Rect*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::DrawPage(plat::DeviceContext*, const plat::Rect*) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::PrintPage(plat::DeviceContext*, LONG) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::PrintPageBackground(plat::DeviceContext*, LONG) { return E_NOTIMPL; }

HRESULT CVlxFileComponent::FormatNumberText(std::string*, const NumberFormat*) { return E_NOTIMPL; }

HRESULT CVlxFileComponent::ApplyAutoFill(IObjComponent*, const char*, LONG) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::NextFillField() { return E_NOTIMPL; }
HRESULT CVlxFileComponent::PrevFillField() { return E_NOTIMPL; }

HRESULT CVlxFileComponent::ImportTemplates() { return E_NOTIMPL; }
HRESULT CVlxFileComponent::ExportTemplates() { return E_NOTIMPL; }

HRESULT CVlxFileComponent::SelectPaletteImage() { return E_NOTIMPL; }
