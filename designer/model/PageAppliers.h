#pragma once
// The page appliers: each writes the values of one attribute page to an object when the
// page is in the sheet. The pages library installs the writer of each page it has; a page
// without one changes nothing. A test may watch the calls through the observer.

#include "platform/com/ComBase.h"

#include <functional>

class CVlxPropertySheet;
class CVlxObjectBase;

void ApplyCommonAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyLineAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyLinePositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyPolyPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyRectPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyBackgroundPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyBorderPatternPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyTextGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyFontAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyDataFormatPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyFieldDataPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyCheckBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyImageFieldPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyImagePage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyComboBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);
void ApplyTableGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object);

// Called with the applier's name before each applier runs; empty to stop watching.
using PageApplierObserver = std::function<void(const char* applier, CVlxPropertySheet*, CVlxObjectBase*)>;
void SetPageApplierObserver(PageApplierObserver observer);

// The writer of built-in page set pageSet (null removes it).
using PageApplierFunction = void (*)(CVlxPropertySheet*, CVlxObjectBase*);
void SetPageApplier(LONG pageSet, PageApplierFunction applier);
