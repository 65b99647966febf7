/*
 * Describes the library's kinds to the host from the kind table and runs one interactive creation
 * at a time. BeginCreate records the kind, document and mode, the click, move and finish calls go
 * to that kind's tracker, and EndCreate drops the document. While the document reference is null,
 * no creation call reaches a tracker. The lookups by kind identifier answer S_OK for an unknown
 * kind and leave the output untouched, so callers should preset it.
 */
#include "addins/oddments/CAddInLibraryPart.h"

#include "addins/oddments/AddInIcons.h"
#include "addins/oddments/AddInKinds.h"
#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/comb/CCombKind.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SystemInfo.h"

#include <cstring>

namespace {

// Stands for "no background given". A COLORREF colour uses only its low 24 bits, so no plain RGB
// value equals it.
constexpr COLORREF kDefaultIconBackground = 0xFFFFFFFF;

// The copy includes the terminator, so "abc" takes four bytes. It is null when the allocation
// fails; otherwise it passes to the receiver, who frees it as task memory.
char* TaskCopy(const std::string& text)
{
    char* copy = static_cast<char*>(plat::TaskMemAlloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are taken apart
// and repacked: 0x00112233 becomes 0xFF332211, with opaque alpha.
QRgb RgbOf(COLORREF colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

} // namespace

const char* CAddInLibraryPart::GetLibraryName()
{
    // The text is kept in a member because the caller gets a bare pointer into it, which must stay
    // valid after the return.
    if (m_libraryName.empty()) m_libraryName = AddInString(kStrLibraryName);
    return m_libraryName.c_str();
}

LONG CAddInLibraryPart::GetObjectTypeCount() { return kListedKindCount; }

HRESULT CAddInLibraryPart::GetObjectTypeIID(LONG index, IID* out)
{
    const AddInKindInfo* kind = KindAtLibraryIndex(index);
    // The index is checked before the output pointer, so a bad index with a null output answers
    // E_INVALIDARG.
    if (!kind) return E_INVALIDARG;
    if (!out) return E_POINTER;
    *out = *kind->iid;
    return S_OK;
}

HRESULT CAddInLibraryPart::GetObjectDefaults(IID kind, AddInObjectDefaults* out)
{
    const AddInKindInfo* info = FindKind(kind);
    if (info && out) ApplyKindDefaults(*info, out);
    return S_OK;
}

HRESULT CAddInLibraryPart::GetObjectTypeName(IID kind, char** name)
{
    const AddInKindInfo* info = FindKind(kind);
    if (info && name) *name = TaskCopy(AddInString(info->nameId));
    return S_OK;
}

HRESULT CAddInLibraryPart::GetSubTypeName(IID kind, LONG subType, char** name)
{
    // The range check also guards the array access below: sub-types 0 to 3 have names, and other
    // values leave name untouched.
    if (name && kind == IID_ICircleLineAddIn && subType >= 0 && subType < 4)
        *name = TaskCopy(AddInString(kCircleSubTypeNames[subType]));
    return S_OK;
}

HRESULT CAddInLibraryPart::DrawObjectTypeIcon(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType)
{
    return DrawObjectTypeIconState(kind, dc, rect, subType, kDefaultIconBackground);
}

// Repaints the face-coloured pixels of the kind's icon strip in the wanted background, then copies
// one cell to the rectangle's top left corner. The cell keeps its fixed size, so the rectangle's
// right and bottom play no part. A missing argument or bitmap draws nothing and still answers
// S_OK.
HRESULT CAddInLibraryPart::DrawObjectTypeIconState(IID kind, plat::DeviceContext* dc, const plat::Rect* rect,
                                                   LONG subType, COLORREF background)
{
    const AddInKindInfo* info = FindKind(kind);
    if (!info || !dc || !rect) return S_OK;
    QImage bitmap = AddInIconBitmap(info->iconBitmap);
    if (bitmap.isNull()) return S_OK;
    // The circle's cells lie side by side by sub-type: sub-type 2 is copied from x = 2 *
    // kIconCellWidth. Other kinds, and numbers outside 1 to 3, take cell 0.
    const int column = kind == IID_ICircleLineAddIn && subType >= 1 && subType <= 3 ? subType : 0;
    const COLORREF face = background == kDefaultIconBackground ? plat::GetSysColor(plat::COLOR_BTNFACE) : background;
    const QRgb from = RgbOf(kIconFaceColour);
    const QRgb to = RgbOf(face);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Reading the row as QRgb needs an image with 32 bits per pixel. The comparison masks out
        // alpha, so a face pixel matches whatever its alpha byte holds.
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (from & 0xFFFFFF)) line[x] = to;
    }
    plat::DeviceContext memory;
    if (!memory.CreateCompatibleDC(dc)) return S_OK;
    plat::Bitmap cells;
    if (!cells.CreateFromImage(bitmap)) return S_OK;
    plat::Bitmap* old = memory.SelectObject(&cells);
    dc->BitBlt(rect->left, rect->top, kIconCellWidth, kIconCellHeight, &memory, column * kIconCellWidth, 0,
               plat::SRCCOPY);
    // The old bitmap must go back before the function ends: cells is destroyed before memory, and
    // GDI does not delete a bitmap that is still selected into a context.
    memory.SelectObject(old);
    return S_OK;
}

LONG CAddInLibraryPart::GetToolCount() { return kListedKindCount; }

LONG CAddInLibraryPart::GetToolNumber(LONG index)
{
    // Tool numbers run parallel to the listed kinds; an index outside the list answers 0 instead
    // of reading past the array.
    return index >= 0 && index < kListedKindCount ? kToolNumbers[index] : 0;
}

// Finds the kind by its number, has its fill step load the selection into the shared page and adds
// that page to the sheet. The page stays the property of CAddInApp, so the sheet must not delete
// it.
HRESULT CAddInLibraryPart::AddPropertyPages(LONG kindNumber, CPropertySheet* sheet, VlxPtrList* selection)
{
    const AddInKindInfo* info = nullptr;
    for (const AddInKindInfo& kind : AddInKindTable())
        if (kind.kindNumber == kindNumber) info = &kind;
    if (!info) return S_OK; // a number without a page
    // The enumerator is the row's position in the table, so table rows and AddInKind must stay in
    // the same order: the row at offset 3 gives the enumerator with value 3.
    const auto kind = static_cast<AddInKind>(info - AddInKindTable().data());
    const CAddInApp& app = CAddInApp::Instance();
    plat::CPropertyPage* page = app.Page(kind);
    const AddInPageFill fill = app.PageFill(kind);
    if (!page || !fill || !sheet) return E_FAIL;
    // An empty selection is no error for the bar code, which then adds no page; for the other
    // kinds it is a failure.
    if (!selection || selection->empty()) return kind == AddInKind::BarCode ? S_OK : E_FAIL;
    if (!selection->front()) return E_FAIL;
    const HRESULT filled = fill(*page, *selection);
    // S_FALSE counts as success for FAILED, so without this test of its own the page would be
    // added although the fill step declined it.
    if (filled == S_FALSE) return S_OK;
    if (FAILED(filled)) return filled;
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
    return S_OK;
}

// The circle's number is stored unchecked and reaches its tracker with each click. The arrow line
// stores 0 whatever is asked, and other kinds ignore the call.
HRESULT CAddInLibraryPart::SetCreateSubType(IID kind, LONG subType)
{
    if (kind == IID_ICircleLineAddIn) m_circleSubType = subType;
    else if (kind == IID_IArrowLineAddIn) m_arrowSubType = 0;
    return S_OK;
}

LONG CAddInLibraryPart::GetCreateSubType(IID kind)
{
    if (kind == IID_ICircleLineAddIn) return m_circleSubType;
    if (kind == IID_IArrowLineAddIn) return m_arrowSubType;
    return 0;
}

HRESULT CAddInLibraryPart::BeginCreate(IID kind, IUnknown* document, LONG* mode)
{
    m_creating = kind;
    // Dropped before the query, so a null document, or one without IFileComponent, cannot leave
    // the previous creation's document in use.
    m_creationDocument.Reset();
    if (document) document->QueryInterface(IID_IFileComponent, m_creationDocument.PutVoid());

    // Only 0 and 1 are taken from the caller; a mode of 5 or a null pointer gives 0. The branches
    // below may still overrule it by kind.
    LONG chosen = mode && (*mode == 0 || *mode == 1) ? *mode : 0;
    if (kind == IID_IReelTextAddIn) {
        m_points.clear();
    } else if (kind == IID_IAnnotationLineAddIn || kind == IID_ICircleLineAddIn || kind == IID_IArchLineAddIn) {
        // These three kinds start in mode 1 whatever the caller asked, and all three trackers are
        // reset together, whichever kind begins.
        chosen = 1;
        m_points.clear();
        m_annotationTracker.Reset();
        m_circleTracker.Reset();
        m_curveTracker.Reset();
    } else if (kind == IID_IDBTextAddIn) {
        chosen = 0;
        m_circleTextTracker = {};
    }
    // Written back because the kind may have overruled the request: a caller who asked for 0 on a
    // circle reads 1 here.
    if (mode) *mode = chosen;
    m_mode = chosen;
    return S_OK;
}

// With the document gone, a click answers 1, a move fails and CreateFinish gives null. The host
// must therefore fetch the result first.
HRESULT CAddInLibraryPart::EndCreate()
{
    m_creationDocument.Reset();
    m_creating = IID{};
    m_mode = 0;
    return S_OK;
}

// Kinds without a creation tracker of their own never complete a held creation by a click
// and hand over no creation points.
LONG CAddInLibraryPart::CreateButtonDown(LONG x, LONG y, CreationFeedback* feedback)
{
    // Without a document no creation is held, so the answer is 1 and not the 0 that keeps a held
    // creation open.
    if (!m_creationDocument) return 1;
    // Until SetCombTracker has supplied a comb, a combo text creation matches no branch and falls
    // through to the final 0.
    if (m_comb && m_creating == IID_IComboTextAddIn) return m_comb->CombCreateButtonDown(x, y, feedback, m_mode);
    // The points of the clicks are gathered in m_points, which CreateFinish later hands to the
    // same tracker.
    if (m_creating == IID_IReelTextAddIn)
        return m_reelCreation.ButtonDown(m_creationDocument.Get(), m_points, x, y, feedback);
    if (m_creating == IID_IArrowLineAddIn)
        return m_arrowTracker.ButtonDown(*m_creationDocument.Get(), m_mode, x, y, feedback);
    if (m_creating == IID_IAnnotationLineAddIn)
        return m_annotationTracker.ButtonDown(*m_creationDocument.Get(), m_mode, x, y, feedback);
    if (m_creating == IID_ICircleLineAddIn)
        return m_circleTracker.ButtonDown(*m_creationDocument.Get(), m_mode, m_circleSubType, x, y, feedback);
    if (m_creating == IID_IArchLineAddIn)
        return m_curveTracker.ButtonDown(*m_creationDocument.Get(), m_mode, x, y, feedback);
    if (m_creating == IID_IDBTextAddIn)
        return m_circleTextTracker.ButtonDown(*m_creationDocument.Get(), x, y, feedback);
    return 0;
}

// At most one branch runs, since m_creating equals one identifier at a time. The comb's own answer
// is passed on; for the other kinds, also those without a tracker, the answer is S_OK.
HRESULT CAddInLibraryPart::CreateMouseMove(LONG x, LONG y, CreationFeedback* feedback)
{
    if (!m_creationDocument) return E_FAIL;
    if (m_comb && m_creating == IID_IComboTextAddIn) return m_comb->CombCreateMouseMove(x, y, feedback);
    if (m_creating == IID_IReelTextAddIn) m_reelCreation.MouseMove(m_creationDocument.Get(), x, y, feedback);
    if (m_creating == IID_IArrowLineAddIn) m_arrowTracker.MouseMove(*m_creationDocument.Get(), x, y, feedback);
    if (m_creating == IID_IAnnotationLineAddIn)
        m_annotationTracker.MouseMove(*m_creationDocument.Get(), x, y, feedback);
    if (m_creating == IID_ICircleLineAddIn) m_circleTracker.MouseMove(*m_creationDocument.Get(), x, y, feedback);
    if (m_creating == IID_IArchLineAddIn) m_curveTracker.MouseMove(*m_creationDocument.Get(), x, y, feedback);
    if (m_creating == IID_IDBTextAddIn) m_circleTextTracker.MouseMove(*m_creationDocument.Get(), x, y, feedback);
    return S_OK;
}

// Returns the tracker's result as a global memory handle, or null without a document or for a kind
// that has no tracker. Reel text and circle text get the mode only here, while the other trackers
// received it with each click. EndCreate clears both mode and document, so it has to come after
// this call.
plat::HGLOBAL CAddInLibraryPart::CreateFinish()
{
    if (!m_creationDocument) return nullptr;
    if (m_comb && m_creating == IID_IComboTextAddIn) return m_comb->CombCreateFinish();
    if (m_creating == IID_IReelTextAddIn) return m_reelCreation.Finish(m_creationDocument.Get(), m_mode, m_points);
    if (m_creating == IID_IArrowLineAddIn) return m_arrowTracker.Finish(m_creationDocument.Get());
    if (m_creating == IID_IAnnotationLineAddIn) return m_annotationTracker.Finish(m_creationDocument.Get());
    if (m_creating == IID_ICircleLineAddIn) return m_circleTracker.Finish(m_creationDocument.Get());
    if (m_creating == IID_IArchLineAddIn) return m_curveTracker.Finish(m_creationDocument.Get());
    if (m_creating == IID_IDBTextAddIn) return m_circleTextTracker.Finish(m_mode);
    return nullptr;
}
