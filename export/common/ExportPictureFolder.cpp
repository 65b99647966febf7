/*
 * Hands out picture paths in a temporary folder that is made lazily and owned by a QTemporaryDir,
 * whose destruction deletes it from disk.
 */
#include "export/common/ExportPictureFolder.h"

#include <QDir>
#include <QTemporaryDir>

ExportPictureFolder::ExportPictureFolder() = default;
ExportPictureFolder::~ExportPictureFolder() = default;

std::string ExportPictureFolder::PathFor(const std::string& fileName)
{
    if (!m_folder) {
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vellumix-export-XXXXXX"));
        if (!folder->isValid()) return {};
        m_folder = std::move(folder);
    }
    return m_folder->filePath(QString::fromStdString(fileName)).toStdString();
}

// A later PathFor makes a fresh folder, so earlier paths are dead.
void ExportPictureFolder::Remove() { m_folder.reset(); }
