#include "designer/model/PageAppliers.h"

namespace {
PageApplierObserver& ApplierObserver()
{
    static PageApplierObserver observer;
    return observer;
}

void NoteApplier(const char* name, CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    if (ApplierObserver()) ApplierObserver()(name, sheet, object);
}
} // namespace

void SetPageApplierObserver(PageApplierObserver observer) { ApplierObserver() = std::move(observer); }

void ApplyCommonAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyCommonAttrPage", sheet, object); }
void ApplyLineAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyLineAttrPage", sheet, object); }
void ApplyLinePositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyLinePositionPage", sheet, object); }
void ApplyPolyPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyPolyPositionPage", sheet, object); }
void ApplyRectPositionPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyRectPositionPage", sheet, object); }
void ApplyBackgroundPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyBackgroundPage", sheet, object); }
void ApplyBorderPatternPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyBorderPatternPage", sheet, object); }
void ApplyTextGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyTextGeneralPage", sheet, object); }
void ApplyFontAttrPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyFontAttrPage", sheet, object); }
void ApplyDataFormatPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyDataFormatPage", sheet, object); }
void ApplyFieldDataPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyFieldDataPage", sheet, object); }
void ApplyCheckBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyCheckBoxPage", sheet, object); }
void ApplyImageFieldPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyImageFieldPage", sheet, object); }
void ApplyImagePage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyImagePage", sheet, object); }
void ApplyComboBoxPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyComboBoxPage", sheet, object); }
void ApplyTableGeneralPage(CVlxPropertySheet* sheet, CVlxObjectBase* object) { NoteApplier("ApplyTableGeneralPage", sheet, object); }
