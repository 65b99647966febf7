#pragma once
// The components the database asks to find the database stream inside a form file
// (the form document component) or a filler data file (the application component).

#include "document/api/IFileComponent.h"

inline constexpr const char* kFormDocumentProgId = ProgId_VlxFileComponent;
inline constexpr const char* kApplicationProgId = "Karvatek.SkyvAppComponent.1";
