#pragma once
// The installed font a face, weight and slant draw with, resolved as every other text of
// the system is (the forms' usual faces through their metric-compatible families), and
// its tables as the font writers read them.

#include "export/pdf/PdfTrueTypeSubset.h"

#include <QFont>
#include <QString>

#include <string>

class QRawFont;

namespace pdf {

struct InstalledFont {
    QFont font;
    QString family;
};

InstalledFont ResolveInstalledFont(const std::string& face, bool bold, bool italic);

// The tables of an installed font by tag; every table reads as empty for a font Qt could
// not load.
FontTableSource FontTablesOf(const QRawFont& raw);

} // namespace pdf
