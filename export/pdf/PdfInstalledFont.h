#pragma once
// The installed font a face, weight and slant draw with, resolved as every other text of
// the system is (the forms' usual faces through their metric-compatible families).

#include <QFont>
#include <QString>

#include <string>

namespace pdf {

struct InstalledFont {
    QFont font;
    QString family;
};

InstalledFont ResolveInstalledFont(const std::string& face, bool bold, bool italic);

} // namespace pdf
