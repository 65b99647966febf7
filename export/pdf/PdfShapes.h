#pragma once
// The writers behind the PDF filter's ExportObject: each reads the export data object and
// appends PDF operators to the page's content. Shadows are a black copy of the shape moved
// by the shadow offset, drawn first. A point (x, y) in units, y down from the top of the
// page, becomes points with y up from the bottom.

#include "export/common/ExportObjDataDriver.h"
#include "export/pdf/PdfDocument.h"

#include <optional>
#include <string>

namespace pdf {

struct PdfPage {
    PdfDocument& document;
    int32_t height = 0; // the page height in units
};

// A page point in PDF space as "x y", moved by (ox, oy) units in PDF space.
struct PdfPointWriter {
    int32_t pageHeight = 0;
    double ox = 0;
    double oy = 0;
    int decimals = 1;

    std::string X(double x) const;
    std::string Y(double y) const;
    std::string Point(double x, double y) const { return X(x) + " " + Y(y); }
};

// The shadow offset in PDF space of a shadow style and offset; false when there is none.
bool ShadowOffset(LONG style, LONG offset, double* ox, double* oy);
// The writer of the points of the object's shadow (its ShadowStyle and ShadowOffset) on a
// page of pageHeight units; nothing when the object has no shadow.
std::optional<PdfPointWriter> ObjectShadow(const CExportObjDataDriver& data, int32_t pageHeight);
// The dash operator of a border style with CR LF; empty: no border or line is drawn.
std::string DashOperator(LONG style);
// A length in units as points.
std::string Points(double length, int decimals);

void ExportFramedShape(PdfPage& page, const CExportObjDataDriver& data, LONG phase);
// Kind 1 a straight line, kind 2 a polyline; phase 6 leaves the shadow out.
void ExportLineShape(PdfPage& page, const CExportObjDataDriver& data, LONG kind, LONG phase);
// A polygon (kind 4, or the rotated-text add-in) or an ellipse (kind 5, or the circle-text
// add-in); addInKind is the data object's AddinsObjectID for add-in hosts, else 0.
void ExportClosedShape(PdfPage& page, const CExportObjDataDriver& data, LONG kind, LONG addInKind);
// Places the picture file at path; false (writing nothing, with the reason in *error) when
// it cannot be read.
bool ExportPicture(PdfPage& page, const CExportObjDataDriver& data, const std::string& path, std::string* error);
void ExportCheckBox(PdfPage& page, const CExportObjDataDriver& data);
// The heads of an arrow line (3) or the end head of an annotation line (4).
void ExportArrowHeads(PdfPage& page, const CExportObjDataDriver& data, LONG addInKind);

} // namespace pdf
