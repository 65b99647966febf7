/*
 * Resolves a class identifier to its library path, asking the process-wide cache first and the
 * class keys second, then storing the result.
 */
#include "platform/com/ClassLibrary.h"

#include "platform/com/ClassKeyCache.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <optional>

namespace plat::com {

std::string ClassLibraryFile(REFCLSID clsid)
{
    if (std::optional<std::string> known = ProcessClassKeyCache().LibraryOf(clsid)) return *known;
    const std::optional<std::string> path =
        ProcessClassKeyCache().Lookup("CLSID\\" + clsid.ToString() + "\\InprocServer32").text;
    // A missing or empty entry is returned without being remembered as a library.
    if (!path || path->empty()) return {};
    const QString file = QString::fromStdString(*path);
    // With the class-key file in /a, "lib/x.so" becomes "/a/lib/x.so"; an absolute path stays
    // unchanged.
    const std::string library = QFileInfo(file).isAbsolute()
                                    ? *path
                                    : QFileInfo(QFileInfo(QString::fromStdString(ClassKeysFile())).absoluteDir(), file)
                                          .absoluteFilePath()
                                          .toStdString();
    ProcessClassKeyCache().RememberLibrary(clsid, library);
    return library;
}

} // namespace plat::com
