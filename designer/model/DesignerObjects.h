#pragma once
// The designer's data object of every kind: the kind's object proxy with its designer
// extension, which each object makes in its constructor and which points back to it.

#include "common/ComboBoxObject_Base.h"
#include "common/EditTextObject_Base.h"
#include "common/EllipseObject_Base.h"
#include "common/ExternalObject_Base.h"
#include "common/ExternalRectObject_Base.h"
#include "common/ExternalTextObject_Base.h"
#include "common/ImageObject_Base.h"
#include "common/LineObject_Base.h"
#include "common/PolyGonObject_Base.h"
#include "common/PolyLineObject_Base.h"
#include "common/RectObject_Base.h"
#include "common/StaticTextObject_Base.h"
#include "common/VlxCheckBoxObject_Base.h"
#include "common/VlxImageField_Base.h"
#include "common/VlxTableObject_Base.h"
#include "common/YmrOleObject_Base.h"

#define VLX_DESIGNER_OBJECT(Class, Wrapper) \
    class Class : public Wrapper {          \
        VLX_DECLARE_SERIAL(Class)           \
    public:                                 \
        Class();                            \
    };

VLX_DESIGNER_OBJECT(CRectObject, CRectObject_Base)
VLX_DESIGNER_OBJECT(CEllipseObject, CEllipseObject_Base)
VLX_DESIGNER_OBJECT(CVlxImageField, CVlxImageField_Base)
VLX_DESIGNER_OBJECT(CVlxCheckBoxObject, CVlxCheckBoxObject_Base)
VLX_DESIGNER_OBJECT(CImageObject, CImageObject_Base)
VLX_DESIGNER_OBJECT(CEditTextObject, CEditTextObject_Base)
VLX_DESIGNER_OBJECT(CComboBoxObject, CComboBoxObject_Base)
VLX_DESIGNER_OBJECT(CYmrOleObject, CYmrOleObject_Base)
VLX_DESIGNER_OBJECT(CExternalRectObject, CExternalRectObject_Base)
VLX_DESIGNER_OBJECT(CExternalTextObject, CExternalTextObject_Base)

#undef VLX_DESIGNER_OBJECT

// A click the add-in handles in design mode is a pending property change of the object (or
// of its table).
class CExternalObject : public CExternalObject_Base {
    VLX_DECLARE_SERIAL(CExternalObject)
public:
    CExternalObject();
    LONG OnFillClick(LONG x, LONG y) override;
};

// Labels open their text for editing in place when clicked again in design mode.
class CStaticTextObject : public CStaticTextObject_Base {
    VLX_DECLARE_SERIAL(CStaticTextObject)
public:
    CStaticTextObject();
    // 0 when the editor opened over the label; 1 outside its inner area, in fill-in mode or
    // when the editor did not open.
    LONG OnFillClick(LONG x, LONG y) override;
};

// Lines, polylines and polygons answer as point shapes: they are edited by their points.
#define VLX_DESIGNER_POINT_OBJECT(Class, Wrapper)     \
    class Class : public Wrapper {                    \
        VLX_DECLARE_SERIAL(Class)                     \
    public:                                           \
        Class();                                      \
        BOOL IsPointShape() override { return TRUE; } \
    };

VLX_DESIGNER_POINT_OBJECT(CLineObject, CLineObject_Base)
VLX_DESIGNER_POINT_OBJECT(CPolyLineObject, CPolyLineObject_Base)
VLX_DESIGNER_POINT_OBJECT(CPolyGonObject, CPolyGonObject_Base)

#undef VLX_DESIGNER_POINT_OBJECT
