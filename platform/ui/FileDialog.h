#pragma once
// The file open and save dialogs. The caller fills the fields, runs DoModal and reads the
// chosen path. The run goes through the dialog hook under the kind "file-open" or
// "file-save", so a test answers it by filling path (or paths) and returning IDOK.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <functional>
#include <string>
#include <vector>

class QFileDialog;

namespace plat {

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
};

class FileDialog {
public:
    enum class Mode { Open, Save };
    explicit FileDialog(Mode mode) : mode(mode) {}

    Mode mode;
    HWND owner = nullptr;
    std::string title;
    // "Description|*.ext;*.ext2|Description|*.*||"; empty shows every file.
    std::string filter;
    // 1-based index of the filter shown first; the chosen one afterwards.
    int filterIndex = 1;
    std::string initialFolder;
    // The file name proposed; the chosen path afterwards.
    std::string path;
    // Appended (with a dot) to a saved name that has no extension.
    std::string defaultExtension;
    DWORD flags = OFN_HIDEREADONLY;
    // Every chosen path (one unless OFN_ALLOWMULTISELECT).
    std::vector<std::string> paths;
    // Called with the Qt dialog once it is set up, before it runs.
    std::function<void(QFileDialog&)> prepare;

    // IDOK with path and paths filled, or IDCANCEL.
    int DoModal();

    // The filter as Qt name filters ("Description (*.ext *.ext2)").
    static std::vector<std::string> NameFilters(const std::string& filter);
};

} // namespace plat
