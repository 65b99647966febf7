/*
 * Turns a kind code into a newly allocated object of the matching class, handed to the caller as a
 * raw pointer.
 */
#include "designer/model/ObjectFactory.h"

#include "designer/model/DesignerObjects.h"
#include "designer/model/VlxTableObject.h"

CVlxObjectBase* CreateObjectByType(IUnknown**, LONG kind)
{
    // The external kinds have the top bit set, so as a LONG they are negative; the unsigned cast
    // lets them match labels such as 0x80000001.
    switch (static_cast<uint32_t>(kind)) {
    case 1: return new CLineObject();
    case 2: return new CPolyLineObject();
    case 3: return new CRectObject();
    case 4: return new CPolyGonObject();
    case 5: return new CEllipseObject();
    case 7: return new CVlxImageField();
    case 8: return new CVlxCheckBoxObject();
    case 9: return new CStaticTextObject();
    case 10: return new CEditTextObject();
    case 11: return new CImageObject();
    case 12: return new CVlxTableObject();
    case 14: return new CYmrOleObject();
    case 15: return new CComboBoxObject();
    case 0x80000000u: return new CExternalObject();
    case 0x80000001u: return new CExternalRectObject();
    case 0x80000002u: return new CExternalTextObject();
    // Codes without a case, such as 6 and 13, end here.
    default: return nullptr;
    }
}
