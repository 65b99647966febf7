/*
 * Describes three creatable kinds from a small table and runs a mouse-driven creation that yields
 * two points. A creation goes from BeginCreate through button and move calls to CreateFinish, and
 * EndCreate then clears it. These steps share m_creating, m_mode and m_points, and the button,
 * move and finish calls do nothing useful unless m_creating holds a kind from the table. Most
 * lookups answer S_OK even for unknown input and leave the output untouched, so callers should
 * preset it.
 */
#include "objects/tests/addin/TestKindsLibrary.h"

#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

namespace {

struct KindEntry {
    const IID* id;
    const char* name;
};

// Row order matters: GetObjectTypeIID uses the position as its index, so 0 is Stamp and 2 is
// Ribbon.
const KindEntry kKinds[kTestKindCount] = {
    {&IID_TestStampKind, "Stamp"},
    {&IID_TestMarkerKind, "Marker"},
    {&IID_TestRibbonKind, "Ribbon"},
};
const char* const kMarkerVariantNames[kTestMarkerVariants] = {"Dot", "Cross", "Ring"};

const KindEntry* FindKind(const IID& kind)
{
    for (const KindEntry& entry : kKinds)
        if (*entry.id == kind) return &entry;
    return nullptr;
}

} // namespace

void* CTestKindsLibrary::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IAddInLibrary) return static_cast<IAddInLibrary*>(this);
    return nullptr;
}

HRESULT CTestKindsLibrary::GetObjectTypeIID(LONG index, IID* out)
{
    if (out && index >= 0 && index < kTestKindCount) *out = *kKinds[index].id;
    return S_OK;
}

HRESULT CTestKindsLibrary::GetObjectDefaults(IID kind, AddInObjectDefaults* out)
{
    if (!out) return S_OK;
    if (kind == IID_TestStampKind) {
        out->hostKind = 1;
        out->pageSets = out->pageSetsSingle = 0x50;
    } else if (kind == IID_TestMarkerKind) {
        out->subTypeCount = kTestMarkerVariants;
        out->pageSets = out->pageSetsSingle = 0x10;
    } else if (kind == IID_TestRibbonKind) {
        out->pageSets = out->pageSetsSingle = 0x80;
        out->isLineShape = 1;
    }
    return S_OK;
}

HRESULT CTestKindsLibrary::GetObjectTypeName(IID kind, char** name)
{
    const KindEntry* entry = FindKind(kind);
    // The caller gets its own task-memory copy and has to free it.
    if (name && entry) *name = plat::TaskStrDup(entry->name);
    return S_OK;
}

HRESULT CTestKindsLibrary::GetSubTypeName(IID kind, LONG subType, char** name)
{
    if (name && kind == IID_TestMarkerKind && subType >= 0 && subType < kTestMarkerVariants)
        *name = plat::TaskStrDup(kMarkerVariantNames[subType]);
    return S_OK;
}

HRESULT CTestKindsLibrary::DrawObjectTypeIcon(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType)
{
    // 0xFFFFFFFF means that no background was given; the callee then uses kTestIconFace.
    return DrawObjectTypeIconState(kind, dc, rect, subType, 0xFFFFFFFF);
}

HRESULT CTestKindsLibrary::DrawObjectTypeIconState(IID kind, plat::DeviceContext* dc, const plat::Rect* rect,
                                                   LONG subType, COLORREF background)
{
    if (!dc || !rect || !FindKind(kind)) return S_OK;
    COLORREF mark = kTestStampColor;
    // A variant out of range takes the first colour, which keeps the index inside the array.
    if (kind == IID_TestMarkerKind)
        mark = kTestMarkerColors[subType >= 0 && subType < kTestMarkerVariants ? subType : 0];
    else if (kind == IID_TestRibbonKind) mark = kTestRibbonColor;
    // Only the rectangle's corner is used; the size is fixed. The mark leaves a margin of 3 on
    // every side: 3 + 10 + 3 = 16 across and 3 + 9 + 3 = 15 down.
    dc->FillSolidRect(rect->left, rect->top, 16, 15, background == 0xFFFFFFFF ? kTestIconFace : background);
    dc->FillSolidRect(rect->left + 3, rect->top + 3, 10, 9, mark);
    return S_OK;
}

LONG CTestKindsLibrary::GetToolNumber(LONG index)
{
    return index >= 0 && index < kTestKindCount ? kTestToolNumbers[index] : 0;
}

HRESULT CTestKindsLibrary::AddPropertyPages(LONG kindNumber, CPropertySheet*, VlxPtrList*)
{
    return kindNumber == 5 || kindNumber == 7 ? S_OK : E_INVALIDARG;
}

HRESULT CTestKindsLibrary::SetCreateSubType(IID kind, LONG subType)
{
    // A refused variant keeps the earlier choice. EndCreate does not reset it either.
    if (kind == IID_TestMarkerKind && subType >= 0 && subType < kTestMarkerVariants) m_markerVariant = subType;
    return S_OK;
}

LONG CTestKindsLibrary::GetCreateSubType(IID kind) { return kind == IID_TestMarkerKind ? m_markerVariant : 0; }

HRESULT CTestKindsLibrary::BeginCreate(IID kind, IUnknown*, LONG* mode)
{
    if (!FindKind(kind)) return E_INVALIDARG;
    m_creating = kind;
    m_points.clear();
    // Any mode other than 1, or a null pointer, counts as 0. The mode in force is written back, so
    // a ribbon asked for with 0 reports 1.
    m_mode = mode && *mode == 1 ? 1 : 0;
    if (kind == IID_TestRibbonKind) m_mode = 1; // two separate clicks
    if (mode) *mode = m_mode;
    return S_OK;
}

HRESULT CTestKindsLibrary::EndCreate()
{
    // The points go too, so CreateFinish has to be called before this.
    m_creating = {};
    m_mode = 0;
    m_points.clear();
    return S_OK;
}

LONG CTestKindsLibrary::CreateButtonDown(LONG x, LONG y, CreationFeedback* feedback)
{
    if (!FindKind(m_creating)) return 1;
    m_points.push_back({x, y});
    if (feedback) *feedback = {3, x, y, 0, 0};
    // 1 ends the clicking. In mode 1 the second click does so; in mode 0 a click returns 0 and the
    // caller decides when to finish.
    return m_mode == 1 && m_points.size() >= 2 ? 1 : 0;
}

HRESULT CTestKindsLibrary::CreateMouseMove(LONG x, LONG y, CreationFeedback* feedback)
{
    if (!FindKind(m_creating)) return E_FAIL;
    if (feedback) *feedback = {3, x, y, 0, 0};
    // In mode 0 the pointer drags the second point: a press at (10,10) and moves to (20,15) and
    // (30,25) leave (10,10) and (30,25). Mode 1 must not add points here, or a move would count as
    // the second click.
    if (m_mode == 0 && !m_points.empty()) {
        if (m_points.size() < 2) m_points.push_back({x, y});
        else m_points.back() = {x, y};
    }
    return S_OK;
}

plat::HGLOBAL CTestKindsLibrary::CreateFinish()
{
    if (!FindKind(m_creating) || m_points.empty()) return nullptr;
    // With a single point, first and last are the same, so a click without a move still gives a
    // block.
    const plat::Point first = m_points.front();
    const plat::Point last = m_points.back();
    const int32_t longs[4] = {first.x, first.y, last.x, last.y};
    // GHND memory is movable, so it must be locked to get an address for the copy. The unlocked
    // handle passes to the caller.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, sizeof(longs));
    if (!block) return nullptr;
    std::memcpy(plat::GlobalLock(block), longs, sizeof(longs));
    plat::GlobalUnlock(block);
    return block;
}
