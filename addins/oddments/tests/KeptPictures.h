#pragma once
// Pictures a test drew, kept for a person to look at: written only when the variable
// VLX_TEST_ARTEFACTS names an existing folder, so that a test run writes nothing outside its
// own temporary folder.

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdlib>

inline void KeepPicture(const QImage& picture, const char* name)
{
    const char* folder = std::getenv("VLX_TEST_ARTEFACTS");
    if (!folder || !*folder) return;
    const QDir artefacts(QString::fromLocal8Bit(folder));
    if (artefacts.exists()) picture.save(artefacts.filePath(QString::fromUtf8(name)));
}

inline void KeepPicture(const QPixmap& picture, const char* name) { KeepPicture(picture.toImage(), name); }
