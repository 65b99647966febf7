#pragma once
// The page initialisers: each fills its shared page from the selected objects and appends
// it to the sheet, or adds nothing when its own condition fails.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

class CPropertiesDlg;

using PageInitialiser = void (*)(const VlxObjectList& objects, CPropertiesDlg* sheet);

void InitCommonAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitLinePositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitPolyPositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitRectPositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitLineAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitBackgroundPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitBorderPatternPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitFontAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitTextGeneralPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitThrowAddInInfoPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitDataFormatPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitFieldDataPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitComboBoxPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitCheckBoxPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitImagePage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitImageFieldPage(const VlxObjectList& objects, CPropertiesDlg* sheet);
void InitTableGeneralPage(const VlxObjectList& objects, CPropertiesDlg* sheet);

// The initialiser of a built-in page-set number; null for a set without a page.
PageInitialiser InitialiserOf(LONG pageSet);
