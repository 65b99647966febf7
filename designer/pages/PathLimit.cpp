/*
 * Checks a picture path against a byte limit and tells the user when it is too long.
 */
#include "designer/pages/PathLimit.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

bool PathFitsField(const std::string& path, size_t maxBytes, QWidget* owner)
{
    // The size counts bytes, not characters, so "é" takes two in UTF-8. A path of exactly maxBytes
    // passes.
    if (path.size() <= maxBytes) return true;
    const QString text = QObject::tr("The picture path is too long: a path may hold at most %1 bytes.").arg(maxBytes);
    plat::MessageBox(owner ? plat::HandleFromWidget(owner) : plat::GetActiveWindow(), text.toStdString(),
                     QCoreApplication::applicationName().toStdString(), plat::MB_OK | plat::MB_ICONWARNING);
    return false;
}
