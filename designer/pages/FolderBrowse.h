#pragma once
// The folder browser: a directory chooser run through the modal hook as "folder-browse",
// whose request is a FolderBrowseRequest (a test answers it by filling folder).

#include "platform/ui/Handles.h"

#include <string>

struct FolderBrowseRequest {
    plat::HWND owner = nullptr;
    std::string title;
    // In: the folder selected at start; out: the chosen folder.
    std::string folder;
};

// IDOK with request.folder the chosen folder, or IDCANCEL with it unchanged.
int BrowseForFolder(FolderBrowseRequest& request);
