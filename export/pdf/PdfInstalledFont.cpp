/*
 * Looks up the installed font for a face and style, and wraps a loaded font as a function that
 * returns its tables by tag.
 */
#include "export/pdf/PdfInstalledFont.h"

#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiTypes.h"

#include <QByteArray>
#include <QRawFont>

#include <cstring>

namespace pdf {

InstalledFont ResolveInstalledFont(const std::string& face, bool bold, bool italic)
{
    plat::LogFont lf;
    // Longer face names are cut to the room LogFont has.
    std::strncpy(lf.lfFaceName, face.c_str(), plat::LF_FACESIZE - 1);
    lf.lfWeight = bold ? plat::FW_BOLD : plat::FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    const plat::FontInstance instance = plat::MakeFontInstance(lf, 1000);
    return {instance.font, instance.family};
}

FontTableSource FontTablesOf(const QRawFont& raw)
{
    // Captures the font by value, so the function stays usable after the caller's font is gone.
    return [raw](std::string_view tag) {
        if (!raw.isValid()) return std::string();
        const QByteArray table = raw.fontTable(std::string(tag).c_str());
        return std::string(table.constData(), static_cast<size_t>(table.size()));
    };
}

} // namespace pdf
