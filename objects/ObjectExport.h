#pragma once
// What the drawing objects' export operations share: the sink's three filter interfaces,
// the data object of the standard fill, geometry in the export's terms, pictures saved to
// the file a filter names, the add-in's own fill and the PDF text lines.
//
// An object asks the sink for IExportHTML, IExportRTF and IExportPDF in that order and
// serves each one it answers; the filters report their own write errors, so no result
// of ExportObject is looked at.

#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/ExportObjData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/LengthUnits.h"

#include <optional>
#include <string>

class CVlxObjComponent;
class CVlxTextObjCo;
struct IAddInObject;
struct IQorImage;

namespace objexport {

// The filter interfaces the sink answers; a missing one stays null.
struct ExportSinks {
    explicit ExportSinks(IUnknown* sink);
    plat::ComPtr<IExportHTML> html;
    plat::ComPtr<IExportRTF> rtf;
    plat::ComPtr<IExportPDF> pdf;
};

// One filter interface as a sink of its own, for the objects a table's cells show: they
// reach only the filter the table is serving, even when one sink answers several
// interfaces. Lives on the caller's stack for the calls it is passed to.
template <class Filter>
class SingleFilterSink : public IUnknown {
public:
    SingleFilterSink(Filter* filter, const IID& iid) : m_filter(filter), m_iid(iid) {}
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown) *out = static_cast<IUnknown*>(this);
        else if (iid == m_iid && m_filter) *out = m_filter;
        else return E_NOINTERFACE;
        static_cast<IUnknown*>(*out)->AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

private:
    Filter* m_filter;
    IID m_iid;
};

// A fresh data object (one reference, the caller's).
plat::ComPtr<CExportObjData> NewData();

// The standard fill without the call: title, core block and rectangle data, the rectangle
// moved by (dx, dy) and normalised.
plat::ComPtr<CExportObjData> StandardData(CVlxObjComponent& object, const RectData& rect, LONG dx, LONG dy);

// Sets the rectangle's four edges as given.
inline void PlaceRect(RectBlock& rect, LONG left, LONG top, LONG right, LONG bottom)
{
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
}

// The rectangle moved by (dx, dy) and normalised (left <= right, top <= bottom).
void OffsetNormalised(RectBlock& rect, LONG dx, LONG dy);

// Hands data to one filter interface.
template <class Filter>
void Send(Filter* filter, CExportObjData* data, LONG kind, LONG phase)
{
    if (filter) filter->ExportObject(data, kind, phase);
}

// The path the filter names for the next picture; empty when it names none.
template <class Filter>
std::string ImageFileName(Filter* filter)
{
    char* path = nullptr;
    if (!filter || FAILED(filter->GetImageFileName(&path)) || !path) return {};
    std::string name = path;
    plat::TaskMemFree(path);
    return name;
}

// Saves image's picture (when one is loaded) where the filter says: a JPEG for HTML, a
// 24-bit BMP for RTF and PDF. The path goes into data's ImageFileName.
void SavePicture(IExportHTML* html, IQorImage* image, CExportObjData& data);
void SavePicture(IExportRTF* rtf, IQorImage* image, CExportObjData& data);
void SavePicture(IExportPDF* pdf, IQorImage* image, CExportObjData& data);

// ImageWidth and ImageHeight from the picture's pixel size at 96 per inch.
void SetImageSizeFromPixels(CExportObjData& data, LONG cx, LONG cy);

// Lets the add-in fill data itself; nothing without an add-in.
void FillFromAddIn(IAddInObject* addIn, CExportObjData& data, LONG dx, LONG dy, LONG phase);

// Whether the phase carries content (text lines, pictures, values): 0 or 6.
inline bool CarriesContent(LONG phase) { return phase == kExportPhaseWhole || phase == kExportPhaseContent; }

// Units to pixels at 96 per inch, truncated towards zero, and back.
inline LONG UnitsToPixels(LONG units) { return static_cast<LONG>(static_cast<int64_t>(units) * plat::kScreenPixelsPerInch / plat::kUnitsPerInch); }
inline double PixelsToUnits(double pixels) { return plat::ScreenPixelsToUnits(pixels); }

// TextString (the plain text) and TextRtfString (the RTF block's bytes) of a text object.
void FillText(CVlxTextObjCo& object, CExportObjData& data);

// A text object's RTF block's bytes (TextRtfString).
std::string ObjectRtf(const CVlxTextObjCo& object);

// TextString: laidOut, the plain text of a layout of the object's RTF block (see
// PdfTextLines), where it is what the object reads for its words, else the object's own
// reading. One reading of the RTF serves the words and the lines.
void FillPlainText(CVlxTextObjCo& object, CExportObjData& data, std::optional<std::string> laidOut);

// A filled-in field's value: the field text of its record in its number format becomes
// TextString and the object's own text; TextRtfString is the object's RTF afterwards.
void ApplyFieldValue(CVlxTextObjCo& object, CExportObjData& data);

// Moves the text down (TextMarginTop) by what its laid-out height leaves free in the text
// rectangle, by the data's vertical alignment, as the filters cannot lay RTF out
// themselves. field: an edit field or combo box (laid out from its plain text).
void PlaceTextVertically(CVlxTextObjCo& object, CExportObjData& data, bool field);

// A text object's data for one filter: the standard fill with the object's text format.
plat::ComPtr<CExportObjData> TextData(CVlxTextObjCo& object, LONG dx, LONG dy);

// Hands a text object's data to the RTF filter. A table asks for its cells with the phase
// kExportKindTableCell: they go as that kind, whole; otherwise as kind in phase.
inline void SendRtfText(IExportRTF* rtf, CExportObjData* data, LONG kind, LONG phase)
{
    if (phase == kExportKindTableCell) Send(rtf, data, kExportKindTableCell, kExportPhaseWhole);
    else Send(rtf, data, kind, phase);
}

// A filled-in field's value as its text (ApplyFieldValue), placed vertically as a field's.
void ShowFieldValue(CVlxTextObjCo& field, CExportObjData& data);

// A text field (edit field or combo box) to the RTF filter, whole or as a table's cell: its
// text box, holding its value placed as a field's when filled in, whatever the phase.
void ExportFieldRtf(CVlxTextObjCo& field, IExportRTF* rtf, LONG dx, LONG dy, LONG phase, bool fillIn);

// A text field (edit field or combo box) to the PDF filter: its frame and, filled in and when
// the phase carries content, its value as text lines.
void ExportFieldPdf(CVlxTextObjCo& field, IUnknown* sink, IExportPDF* pdf, LONG dx, LONG dy, LONG phase, bool fillIn);

// Sends data's RTF text to the PDF filter of sink line by line, each line as a text line
// (kind 9, phase 6) placed by the data's margins and alignments. Nothing when the sink has
// no PDF interface or the text box has no area in pixels.
void ExportTextLinesPdf(IUnknown* sink, CExportObjData* data);

} // namespace objexport
