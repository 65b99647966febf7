#pragma once
// What the sheet and its pages take from the running designer. Each answers safely when
// the designer application does not run (its strings then come from the resource library
// loaded here, the page sets are the built-in ones).

#include "designer/model/ModelRecords.h"

#include <QPixmap>

#include <string>
#include <vector>

struct IAnnexlib;

// A string of the designer resource library; empty when it has none.
std::string DesignerString(UINT id);
// A bitmap of the designer resource library with its key colour transparent; null when
// it has none.
QPixmap DesignerBitmap(UINT id);
// The designer's folder of help topics; empty without the application.
std::string DesignerHelpFolder();
// The external-object library component; null without it.
IAnnexlib* AnnexLibrary();
// The page-set list: the 18 built-in sets, then the sets of the add-in libraries.
std::vector<VlxPageEntry> PropSetList();
// Opens help topic context & 0xFFFF in the designer's help folder; false when there is none.
bool ShowDesignerHelp(UINT context);
