// Exporting a form info: in fill-in mode the number of the moment goes into the host's
// text, and the text's format and RTF are handed to the export data object.
#include "addins/oddments/forminfo/CFormInfoKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/RtfBlockText.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"

// Fills the export object along one of two paths chosen by the document's working mode. Mode 0
// sets the object id alone and needs no host text; any other mode fails unless both the host
// component and its text are there, and these are checked before anything is set. The format is
// fetched first, the number is then written with it, and the fields follow one by one.
HRESULT CFormInfoKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    if (!exportData) return E_FAIL;
    CExportDataDriver driver(exportData);
    if (WorkingModeOf(m_document.Get()) == 0) {
        driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
        return S_OK;
    }
    auto text = HostText();
    if (!HostComponent() || !text) return E_FAIL;
    const TextFormat format = HostTextFormat(text.Get());
    WriteNumberIntoHost(text.Get(), format);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    driver.SetLong(DISPID_EOD_TEXTBULLETS, format.bullet);
    driver.SetLong(DISPID_EOD_TEXTCOLOR, static_cast<long>(format.textColour));
    driver.SetLong(DISPID_EOD_TEXTHALIGN, format.hAlign);
    driver.SetLong(DISPID_EOD_TEXTLINESPACING, static_cast<long>(format.lineSpacing));
    driver.SetLong(DISPID_EOD_TEXTMARGINBOTTOM, format.marginBottom);
    driver.SetLong(DISPID_EOD_TEXTMARGINLEFT, format.marginLeft);
    driver.SetLong(DISPID_EOD_TEXTMARGINRIGHT, format.marginRight);
    driver.SetLong(DISPID_EOD_TEXTMARGINTOP, format.marginTop);
    driver.SetLong(DISPID_EOD_TEXTMULTILINE, format.multiLine);
    driver.SetLong(DISPID_EOD_TEXTVALIGN, format.vAlign);
    // Taken after the number has gone into the host, so the RTF string is read from the text that
    // holds it.
    driver.SetString(DISPID_EOD_TEXTRTFSTRING, RtfBlockText(text->GetRtfHandle()));
    return S_OK;
}
