#pragma once
// The server's one class: an object per hosted add-in object, carrying the automation part,
// the library interface and one interface part per kind. The interface asked for decides
// the kind a client works with; each kind keeps its own document, host and attributes.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/CAddInDispatchPart.h"
#include "addins/oddments/CAddInErrorPart.h"
#include "addins/oddments/CAddInLibraryPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/barcode/CBarCodeKind.h"
#include "addins/oddments/circletext/CCircleTextKind.h"
#include "addins/oddments/comb/CCombKind.h"
#include "addins/oddments/date/CDateKind.h"
#include "addins/oddments/forminfo/CFormInfoKind.h"
#include "addins/oddments/reeltext/CReelTextKind.h"
#include "addins/oddments/lines/CAnnotationLineKind.h"
#include "addins/oddments/lines/CArrowLineKind.h"
#include "addins/oddments/lines/CCircleKind.h"
#include "addins/oddments/lines/CCurveKind.h"
#include "platform/com/Object.h"

class CZavuAddIns : public plat::com::ObjectBase {
public:
    CZavuAddIns();
    ~CZavuAddIns() override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    // The second document reference of the comb, date and form info kinds, which is also the
    // library's creation document.
    plat::ComPtr<IFileComponent> m_sharedDocument;

    CAddInDispatchPart m_dispatch;
    CAddInErrorPart m_errors;
    CAddInLibraryPart m_library;
    CBarCodeKind m_barCode;
    CCombKind m_comb;
    CFormInfoKind m_formInfo;
    CReelTextKind m_reelText;
    CArrowLineKind m_arrowLine;
    CAnnotationLineKind m_annotationLine;
    CCircleKind m_circle;
    CCurveKind m_curve;
    CCircleTextKind m_dbText;
    CDateKind m_date;
};
