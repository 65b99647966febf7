/*
 * Checks each code point a key press would type and returns true, which stops the event, for a
 * character names cannot hold.
 */
#include "services/scrapbook/NameEditFilter.h"

#include "services/scrapbook/ScrapNames.h"

#include <QKeyEvent>

bool NameEditFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const char32_t ch : text.toUcs4())
            if (IsSwallowedNameChar(ch)) return true;
    }
    return QObject::eventFilter(watched, event);
}
