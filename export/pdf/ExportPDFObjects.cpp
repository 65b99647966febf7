// Which writers each object kind and phase reaches.

#include "export/pdf/ExportPDF.h"
#include "export/pdf/PdfShapes.h"
#include "export/pdf/PdfText.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/ShapewellClasses.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSendoff)

namespace {

// The range test relies on the phase constants from shadow to frame being consecutive; a new
// constant placed between them would count as a frame phase too.
bool IsFramePhase(LONG phase) { return phase >= kExportPhaseShadow && phase <= kExportPhaseFrame; }

} // namespace

// A picture that cannot be written does not stop the export: the reason goes to m_lastError and
// the caller carries on. The message is put together after the attempt, from m_picturePath as it
// stands then.
void ExportPDF::WritePicture(IDispatch* data)
{
    pdf::PdfPage page{m_document, m_pageHeight};
    std::string error;
    if (!pdf::ExportPicture(page, CExportObjDataDriver(data), m_picturePath, &error))
        m_lastError.Set(lcSendoff(), "picture \"" + m_picturePath + "\" left out: " + error);
}

void ExportPDF::WriteText(IDispatch* data)
{
    pdf::PdfPage page{m_document, m_pageHeight};
    std::string error;
    if (!pdf::ExportText(page, CExportObjDataDriver(data), &error))
        m_lastError.Set(lcSendoff(), "text line left out: " + error);
}

// The answer says whether the kind is known, not whether anything was drawn. A failed picture, an
// add-in number without a case or a polyline that is too short still gives true.
bool ExportPDF::WriteObject(IDispatch* data, LONG kind, LONG phase)
{
    const CExportObjDataDriver object(data);
    pdf::PdfPage page{m_document, m_pageHeight};
    // The phase is a parameter of its own because some kinds draw several frame phases within one
    // call.
    auto frame = [&](LONG p) { pdf::ExportFramedShape(page, object, p); };
    switch (kind) {
    case kKindLine:
    case kKindPolyline: pdf::ExportLineShape(page, object, kind, phase); return true;
    case kKindRect:
    case kKindTable:
    case kKindEdit:
    case kKindCombo:
    case kKindExternalText: frame(phase); return true;
    // The phase is not passed on, so each call writes the shape again. The final 0 stands where
    // external objects pass their add-in number.
    case kKindPolygon:
    case kKindEllipse: pdf::ExportClosedShape(page, object, kind, 0); return true;
    case kKindImageField:
    case kKindImage:
        // Later drawing covers earlier drawing in a PDF, so the picture must come after the fill,
        // which would hide it, and before the border, which has to stay visible on top.
        if (phase == kExportPhaseWhole) {
            frame(kExportPhaseShadow);
            frame(kExportPhaseFill);
            WritePicture(data);
            frame(kExportPhaseBorder);
        } else if (phase == kExportPhaseContent) {
            WritePicture(data);
        } else {
            frame(phase);
        }
        return true;
    case kKindCheckBox:
        // The whole phase passes both tests, drawing the frame first and the check box over it; a
        // frame phase or the content phase alone draws its own part.
        if (phase == kExportPhaseWhole || IsFramePhase(phase)) frame(phase);
        if (phase == kExportPhaseWhole || phase == kExportPhaseContent) pdf::ExportCheckBox(page, object);
        return true;
    case kKindStatic:
        if (phase == kExportPhaseContent) WriteText(data);
        else frame(phase);
        return true;
    case kKindExternal: {
        const LONG addIn = object.GetLong(DISPID_EOD_ADDINSOBJECTID);
        switch (addIn) {
        case 2:
        case 5: pdf::ExportClosedShape(page, object, kind, addIn); break;
        case 3:
            // The line writer is given the plain line kind instead of the external one, and the
            // arrow heads follow so that they lie over the line.
            pdf::ExportLineShape(page, object, kKindLine, phase);
            pdf::ExportArrowHeads(page, object, addIn);
            break;
        case 4:
            // Fewer than two points give neither a segment nor a direction for an arrow head, so
            // nothing is written.
            if (object.GetLong(DISPID_EOD_POLYPOINTCOUNT) >= 2) {
                pdf::ExportLineShape(page, object, kKindPolyline, phase);
                pdf::ExportArrowHeads(page, object, addIn);
            }
            break;
        case 6: frame(phase); break;
        default: break;
        }
        return true;
    }
    case kKindExternalRect:
        switch (object.GetLong(DISPID_EOD_ADDINSOBJECTID)) {
        case 1:
            // This case ignores the phase and draws no fill: each call writes shadow, picture and
            // border in that order.
            frame(kExportPhaseShadow);
            WritePicture(data);
            frame(kExportPhaseBorder);
            break;
        case 7:
        case 8: frame(phase); break;
        default: break;
        }
        return true;
    default: return false;
    }
}
