/*
 * Greys out the four margin fields, found by their object names; a name without a match is
 * skipped.
 */
#include "platform/print/PageSetupMargins.h"

#include <QWidget>

namespace plat {

void DisableMarginFields(QWidget* pageSetup)
{
    for (const char* name : {"topMargin", "leftMargin", "rightMargin", "bottomMargin"})
        if (auto* field = pageSetup->findChild<QWidget*>(QLatin1String(name))) field->setEnabled(false);
}

} // namespace plat
