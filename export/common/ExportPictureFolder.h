#pragma once
// A private temporary folder for the picture files a filter asks objects to write. Nothing
// is written beside the user's file; the folder goes with everything in it when removed or
// destroyed.

#include <memory>
#include <string>

class QTemporaryDir;

class ExportPictureFolder {
public:
    ExportPictureFolder();
    ~ExportPictureFolder();
    ExportPictureFolder(const ExportPictureFolder&) = delete;
    ExportPictureFolder& operator=(const ExportPictureFolder&) = delete;

    // The path (UTF-8) of fileName inside the folder, which is made on first use; empty
    // when no folder can be made.
    std::string PathFor(const std::string& fileName);
    void Remove();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
