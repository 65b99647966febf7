#pragma once
// A text's lines for the PDF filter, in two steps: the data object's RTF is laid out as the
// label shows it, whose plain text the label's own data can take before its frame goes,
// then each laid-out line goes as a text line.

#include "export/api/IExportPDF.h"
#include "objects/ExportObjData.h"
#include "objects/text/KeptExportWindow.h"
#include "platform/com/ComPtr.h"

#include <optional>
#include <string>

namespace objexport {

class PdfTextLines {
public:
    // Lays data's RTF text out when sink has a PDF interface and the text box an area in
    // pixels; data must outlive this.
    PdfTextLines(IUnknown* sink, CExportObjData& data);

    // The laid-out text's plain text when the layout holds the whole text (a single-line
    // layout keeps only its first paragraph): what reading the RTF for its words gives.
    std::optional<std::string> PlainText() const;
    // Sends the text line by line (see ExportTextLinesPdf); nothing when it was not laid out.
    void Send();

private:
    plat::ComPtr<IExportPDF> m_pdf;
    CExportObjData& m_data;
    plat::Rect m_pixels;
    std::optional<KeptExportWindow> m_lines;
};

} // namespace objexport
