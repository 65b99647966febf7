#pragma once
// One laid-out line of an object's text: its RTF read into runs, each written with its
// font, size and colour in one text object. Fonts are collected in the document's font list.

#include "export/pdf/PdfShapes.h"

#include <string>

namespace pdf {

// Writes the line; false (writing nothing, with the reason in *error) when its RTF cannot be
// read.
bool ExportText(PdfPage& page, const CExportObjDataDriver& data, std::string* error);

} // namespace pdf
