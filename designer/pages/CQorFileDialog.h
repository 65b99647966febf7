#pragma once
// The designer's file dialog for forms (filter 1, ".vlx") and templates (filter 2, ".vlt"):
// the platform's non-native Qt dialog whose file name follows the chosen file type.

#include "platform/ui/FileDialog.h"

#include <string>

class CQorFileDialog : public plat::FileDialog {
public:
    explicit CQorFileDialog(Mode mode);
};

// name with the extension of the file type of filterIndex: ".vlx" for 1, ".vlt" for 2; any
// other index, or an empty name, leaves it as it is.
std::string NameForFileType(const std::string& name, int filterIndex);
