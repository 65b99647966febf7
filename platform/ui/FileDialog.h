#pragma once
// The file open and save dialogs. The caller fills the fields, runs DoModal and reads the
// chosen path. The run goes through the dialog hook under the kind "file-open" or
// "file-save", so a test answers it by filling path (or paths) and returning IDOK.
//
// A save dialog gives the name the file will really have: a name typed without an extension
// gets the one of the chosen file type, and the question whether to replace a file (with
// OFN_OVERWRITEPROMPT) names and checks that completed name. The dialog asks it itself, not
// Qt, so that it asks once, also when a hook answered the dialog; No returns to the dialog.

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
    // Appended (with a dot) to a saved name that has no extension when the chosen filter
    // names no single extension of its own ("*.*").
    std::string defaultExtension;
    DWORD flags = OFN_HIDEREADONLY;
    // Every chosen path (one unless OFN_ALLOWMULTISELECT).
    std::vector<std::string> paths;
    // Called with the Qt dialog once it is set up, before it runs.
    std::function<void(QFileDialog&)> prepare;

    // IDOK with path and paths filled, or IDCANCEL.
    int DoModal();
    // The same for a component whose hooks answer a request of its own: the hook is given
    // request in place of this dialog, and read copies its answer into path and filterIndex.
    int DoModal(void* request, const std::function<void()>& read);

    // The filter as Qt name filters ("Description (*.ext *.ext2)").
    static std::vector<std::string> NameFilters(const std::string& filter);
    // The name a save dialog writes for path: a file name without an extension gets the one
    // the filter at filterIndex (1-based) names first ("*.htm; *.html" gives ".htm"), else
    // defaultExtension; a name with an extension, a folder or an empty name stays as it is.
    static std::string CompletedName(const std::string& path, const std::string& filter, int filterIndex,
                                     const std::string& defaultExtension);
    // Asks (a question titled title) before a save replaces the file at path; true when no
    // such file exists or the user answers Yes.
    static bool ConfirmReplace(HWND owner, const std::string& path, const std::string& title);
};

} // namespace plat
