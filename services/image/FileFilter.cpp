/*
 * Splits a classic filter string at its bars and turns each name and pattern pair into one Qt name
 * filter, so "Pictures|*.bmp;*.jpg||" gives "Pictures (*.bmp *.jpg)".
 */
#include "services/image/FileFilter.h"

#include <QRegularExpression>
#include <QString>

QStringList NameFiltersFromClassic(const std::string& classic)
{
    const QStringList parts = QString::fromStdString(classic).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // The closing double bar yields empty parts, which end the list here.
        if (name.isEmpty() || patterns.isEmpty()) break;
        // A name that already ends in its patterns is shown as it stands.
        if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('('))) filters << name;
        else filters << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}
