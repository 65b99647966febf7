#pragma once
// Running the object property sheet for the selected objects: choosing the page sets every
// object uses, filling and adding their pages (the common page last), recording the
// pending undo step, the caption, and opening on the page of the last apply.

#include "common/api/VlxLists.h"
#include "designer/model/ModelRecords.h"

#include <string>
#include <vector>

class CPropertiesDlg;
namespace plat {
class CPropertyPage;
}

// Runs the whole sheet for objects (at least one).
void ShowPropertySheet(VlxObjectList& objects);
// The entries of candidates that every object uses.
std::vector<VlxPageEntry> FilterPageSets(const VlxObjectList& objects, std::vector<VlxPageEntry> candidates);
// Fills and adds the pages of entries, walking from the last to the first.
void InitSheetPages(const VlxObjectList& objects, const std::vector<VlxPageEntry>& entries, CPropertiesDlg* sheet);
// The caption of a sheet for objects.
std::string SheetCaption(const VlxObjectList& objects);
// Opens the sheet on the remembered page when it holds it, runs it with the keyboard in it
// (SheetKeyboard.h), and remembers the page of its last apply.
int RunPropertySheet(CPropertiesDlg* sheet);
// The page the next sheet opens on.
plat::CPropertyPage*& LastPropertyPage();
