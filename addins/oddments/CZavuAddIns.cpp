/*
 * Assembles the server object from its parts and maps each interface identifier to the part that
 * implements it. The parts forward their IUnknown calls to this object, the kinds record load
 * errors in one common store, and the library, comb, form info and date work on one shared
 * document reference.
 */
#include "addins/oddments/CZavuAddIns.h"

#include "addins/oddments/api/OddmentsClasses.h"

// Members are built in the order the class declares them. The shared document and the error part
// must stay declared ahead of the parts that are given them.
CZavuAddIns::CZavuAddIns()
    : m_dispatch(*this),
      m_errors(*this),
      m_library(*this, m_sharedDocument),
      m_barCode(*this, m_errors.LastError()),
      m_comb(*this, m_sharedDocument, m_errors.LastError()),
      m_formInfo(*this, &m_sharedDocument, m_errors.LastError()),
      m_reelText(*this, m_errors.LastError()),
      m_arrowLine(*this, m_errors.LastError()),
      m_annotationLine(*this, m_errors.LastError()),
      m_circle(*this, m_errors.LastError()),
      m_curve(*this, m_errors.LastError()),
      m_dbText(*this, m_errors.LastError()),
      m_date(*this, m_sharedDocument, m_errors.LastError())
{
    // Done in the body because m_comb is declared after m_library and is constructed only by now.
    m_library.SetCombTracker(&m_comb);
}

CZavuAddIns::~CZavuAddIns() = default;

// Each pointer is cast to the exact interface before it becomes void*, since the client reads it
// back as that type. IUnknown gives the same part each time, as COM compares objects by that
// pointer.
void* CZavuAddIns::FindInterface(REFIID iid)
{
    // The interface map's order: automation, library, then the kinds.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ZavuAddInsDispatch)
        return static_cast<IDispatch*>(&m_dispatch);
    if (iid == IID_IAddInLibrary) return static_cast<IAddInLibrary*>(&m_library);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(&m_errors);
    if (iid == IID_IBarCodeAddIn) return static_cast<IBarCodeAddIn*>(&m_barCode);
    if (iid == IID_IComboTextAddIn) return static_cast<IComboTextAddIn*>(&m_comb);
    if (iid == IID_IFormInfoAddIn) return static_cast<IFormInfoAddIn*>(&m_formInfo);
    if (iid == IID_IReelTextAddIn) return static_cast<IReelTextAddIn*>(&m_reelText);
    if (iid == IID_IArrowLineAddIn) return static_cast<IArrowLineAddIn*>(&m_arrowLine);
    if (iid == IID_IAnnotationLineAddIn) return static_cast<IAnnotationLineAddIn*>(&m_annotationLine);
    if (iid == IID_ICircleLineAddIn) return static_cast<ICircleLineAddIn*>(&m_circle);
    if (iid == IID_IArchLineAddIn) return static_cast<IArchLineAddIn*>(&m_curve);
    if (iid == IID_IDBTextAddIn) return static_cast<IDBTextAddIn*>(&m_dbText);
    if (iid == IID_IDateAddIn) return static_cast<IDateAddIn*>(&m_date);
    return nullptr;
}
