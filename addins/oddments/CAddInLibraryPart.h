/*
 * Keeps what the library must remember between host calls: the running creation, the sub-types
 * chosen for new objects and one tracker per interactive kind. A creation runs from BeginCreate
 * through clicks and moves to CreateFinish, and ends with EndCreate. The document reference and
 * the comb are borrowed from the server object, while the points and the other trackers belong to
 * this part.
 */
#pragma once
// The library interface part of the server object: the kinds, their names, icons, defaults
// and tools, and interactive creation.

#include "addins/api/IAddInLibrary.h"
#include "addins/oddments/circletext/CircleTextCreateTracker.h"
#include "addins/oddments/lines/AnnotationLineCreateTracker.h"
#include "addins/oddments/lines/ArrowLineCreateTracker.h"
#include "addins/oddments/lines/CircleCreateTracker.h"
#include "addins/oddments/lines/CurveCreateTracker.h"
#include "addins/oddments/reeltext/ReelTextCreation.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"

#include <string>
#include <vector>

class CCombKind;

// Lives as a member of CZavuAddIns and has no reference count of its own: the IUnknown calls go to
// the outer object.
class CAddInLibraryPart : public IAddInLibrary {
public:
    // creationDocument is the object's shared second document reference.
    CAddInLibraryPart(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>& creationDocument)
        : m_outer(outer), m_creationDocument(creationDocument)
    {
    }
    CAddInLibraryPart(const CAddInLibraryPart&) = delete;
    CAddInLibraryPart& operator=(const CAddInLibraryPart&) = delete;

    // The comb whose tracker the creation calls reach while a comb is created.
    void SetCombTracker(CCombKind* comb) { m_comb = comb; }

    HRESULT QueryInterface(REFIID iid, void** out) override { return m_outer.QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return m_outer.AddRefImpl(); }
    ULONG Release() override { return m_outer.ReleaseImpl(); }

    const char* GetLibraryName() override;
    LONG GetObjectTypeCount() override;
    HRESULT GetObjectTypeIID(LONG index, IID* out) override;
    HRESULT GetObjectDefaults(IID kind, AddInObjectDefaults* out) override;
    HRESULT GetObjectTypeName(IID kind, char** name) override;
    HRESULT GetSubTypeName(IID kind, LONG subType, char** name) override;
    HRESULT DrawObjectTypeIcon(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType) override;
    LONG GetToolCount() override;
    LONG GetToolNumber(LONG index) override;
    HRESULT AddPropertyPages(LONG kindNumber, CPropertySheet* sheet, VlxPtrList* selection) override;
    HRESULT SetCreateSubType(IID kind, LONG subType) override;
    LONG GetCreateSubType(IID kind) override;
    // mode works both ways: it brings the caller's wish and returns the mode the creation really
    // uses. It may be null.
    HRESULT BeginCreate(IID kind, IUnknown* document, LONG* mode) override;
    HRESULT EndCreate() override;
    LONG CreateButtonDown(LONG x, LONG y, CreationFeedback* feedback) override;
    HRESULT CreateMouseMove(LONG x, LONG y, CreationFeedback* feedback) override;
    plat::HGLOBAL CreateFinish() override;
    HRESULT DrawObjectTypeIconState(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType,
                                    COLORREF background) override;

private:
    plat::com::ObjectBase& m_outer;
    // Bound to the owner's pointer, not a copy of it: a reset here is seen by every kind sharing
    // it, and the owner must construct it before this part.
    plat::ComPtr<IFileComponent>& m_creationDocument;
    // Backs the pointer GetLibraryName returns, so changing it would invalidate what callers hold.
    std::string m_libraryName;
    // All zero while no creation runs.
    IID m_creating = {};
    // Settled by BeginCreate as 0 or 1, and back to 0 after EndCreate.
    LONG m_mode = 0;
    std::vector<plat::Point> m_points; // filled by the point-collecting trackers
    ReelTextCreationTracker m_reelCreation;
    // Survives EndCreate, so the choice holds for later circles until it is set again.
    LONG m_circleSubType = 0;
    LONG m_arrowSubType = 0;
    // Borrowed, and null until SetCombTracker; the creation calls test it before use.
    CCombKind* m_comb = nullptr;
    ArrowLineCreateTracker m_arrowTracker;
    AnnotationLineCreateTracker m_annotationTracker;
    CircleCreateTracker m_circleTracker;
    CurveCreateTracker m_curveTracker;
    CircleTextCreateTracker m_circleTextTracker;
};
