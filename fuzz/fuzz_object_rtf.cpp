// The object RTF reader of the export filters: every byte of an object's text comes from the
// document. Both outputs read the same input; what the HTML output makes must stay free of
// raw markup characters from the text.

#include "export/common/RTFReaderHtml.h"
#include "export/common/RTFReaderRuns.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    RTFRunReader runs;
    runs.SetDefaultColour(0x123456);
    runs.Parse(rtf);
    if (runs.Colours().empty() || runs.Fonts().empty()) std::abort();
    for (const TextRun& run : runs.Runs())
        if (run.font < 0 || static_cast<size_t>(run.font) >= runs.Fonts().size()) std::abort();

    RTFHtmlReader html;
    html.Parse(rtf);
    // Every "<" starts one of the reader's own tags.
    const std::string& out = html.Output();
    for (size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
        const std::string_view rest = std::string_view(out).substr(at);
        if (!(rest.starts_with("<B>") || rest.starts_with("</B>") || rest.starts_with("<I>") ||
              rest.starts_with("</I>") || rest.starts_with("<U>") || rest.starts_with("</U>") ||
              rest.starts_with("<STRIKE>") || rest.starts_with("</STRIKE>") || rest.starts_with("<FONT style=\"") ||
              rest.starts_with("</FONT>")))
            std::abort();
    }
    return 0;
}
