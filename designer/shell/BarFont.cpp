/*
 * Builds the bars' font anew on each call from a resource string and the system locale.
 */
#include "designer/shell/BarFont.h"

#include "designer/model/PanelryLibrary.h"
#include "designer/view/print/DesignerResources.h"
#include "platform/core/Locale.h"

#include <QString>

namespace {
constexpr unsigned kBarFontFace = 40035;
}

QFont DesignerBarFont()
{
    QFont font(QString::fromStdString(DesignerResources().String(kBarFontFace)));
    font.setWeight(QFont::Normal);
    // Pixels rather than points, so the screen's resolution does not scale the height.
    font.setPixelSize(plat::SystemLocale() == 1041 ? 12 : 9);
    return font;
}
