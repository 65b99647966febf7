/*
 * Pairs each built-in page-set number with the function that fills and adds its page.
 * InitSheetPages looks up its built-in entries here and calls what it gets with the selected
 * objects and the sheet.
 */
#include "designer/pages/PageInitialisers.h"

#include "designer/model/ModelRecords.h"

PageInitialiser InitialiserOf(LONG pageSet)
{
    // A new built-in page set needs a case here: InitSheetPages passes over a null result without
    // a message.
    switch (pageSet) {
    case kPageCommon: return &InitCommonAttrPage;
    case kPageLinePosition: return &InitLinePositionPage;
    case kPagePolyPosition: return &InitPolyPositionPage;
    case kPageLineAttr: return &InitLineAttrPage;
    case kPageRectPosition: return &InitRectPositionPage;
    case kPageBackground: return &InitBackgroundPage;
    case kPageBorderPattern: return &InitBorderPatternPage;
    case kPageFontAttr: return &InitFontAttrPage;
    case kPageTextGeneral: return &InitTextGeneralPage;
    case kPageAddInInfo: return &InitThrowAddInInfoPage;
    case kPageDataFormat: return &InitDataFormatPage;
    case kPageFieldData: return &InitFieldDataPage;
    case kPageComboBox: return &InitComboBoxPage;
    case kPageCheckBox: return &InitCheckBoxPage;
    case kPageImage: return &InitImagePage;
    case kPageImageField: return &InitImageFieldPage;
    case kPageTable: return &InitTableGeneralPage;
    default: return nullptr;
    }
}
