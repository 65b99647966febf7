#include "export/pdf/PdfInstalledFont.h"

#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiTypes.h"

#include <cstring>

namespace pdf {

InstalledFont ResolveInstalledFont(const std::string& face, bool bold, bool italic)
{
    plat::LogFont lf;
    std::strncpy(lf.lfFaceName, face.c_str(), plat::LF_FACESIZE - 1);
    lf.lfWeight = bold ? plat::FW_BOLD : plat::FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    const plat::FontInstance instance = plat::MakeFontInstance(lf, 1000);
    return {instance.font, instance.family};
}

} // namespace pdf
