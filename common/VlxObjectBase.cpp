/*
 * Ties a drawing object of the document to its component through two interfaces: m_core for
 * identity and attributes, m_draw for drawing, bounds and storage. AttachComObject fetches both
 * and must come before Serialize, which throws without m_draw. Repainting starts from
 * GetInvalidateRect in document units, goes through the owner's conversion to client coordinates
 * and ends at the view window; without an owner or a view it does nothing.
 */
#include "common/VlxObjectBase.h"

#include "common/RoundingAndAngles.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

VLX_IMPLEMENT_SERIAL(CVlxObjectBase, nullptr, 1)
static const plat::RuntimeClassRegistration extensionClassRegistration(CVlxObjBaseExV::ClassRecord());

CVlxObjectBase::CVlxObjectBase() = default;
// Defined where the extension's full type is included, since unique_ptr needs it to delete the
// extension.
CVlxObjectBase::~CVlxObjectBase() = default;

void CVlxObjectBase::SetExtension(std::unique_ptr<CVlxObjBaseExV> extension) { m_extension = std::move(extension); }

void CVlxObjectBase::SetOwner(IFileComponent* owner) { m_owner = plat::ComPtr<IFileComponent>(owner); }

void CVlxObjectBase::Serialize(plat::Archive& archive)
{
    // Taken before the record is read, so both errors point at its start. Throwing also makes a
    // layer's load discard the objects it has built so far.
    const uint64_t offset = archive.Position();
    if (!m_draw)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, offset, "object without component");
    if (FAILED(m_draw->Serialize(&archive)))
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, offset, "object record refused");
}

int CVlxObjectBase::Draw(plat::DeviceContext* dc, plat::Rect clip, LONG dx, LONG dy)
{
    if (!m_draw) return E_FAIL;
    // Content comes first, so whatever Draw paints lands over it; only Draw's result is returned.
    m_draw->PrintContent(dc, &clip, dx, dy);
    return m_draw->Draw(dc, &clip, dx, dy);
}

namespace {

plat::HWND ViewOf(IFileComponent* owner)
{
    plat::Window* view = nullptr;
    if (!owner || FAILED(owner->GetViewWindow(&view)) || !view) return nullptr;
    return view->GetSafeHwnd();
}

// Works on its own copy of the rectangle; GetRegion relies on that when it keeps shifting its
// document rectangle row by row.
plat::Rect DocRectToClient(IFileComponent* owner, plat::Rect r)
{
    owner->DocToClient(&r.left, &r.top);
    owner->DocToClient(&r.right, &r.bottom);
    return r;
}

// The table of the current page whose identifier is id, or null.
CVlxObjectBase* FindTableOnCurrentPage(IFileComponent* owner, LONG id)
{
    VlxLayerList* layers = nullptr;
    if (FAILED(owner->GetLayerList(&layers, -1)) || !layers) return nullptr;
    for (CVlxLayerBase* layer : *layers) {
        VlxObjectList* objects = layer ? layer->GetObjectList() : nullptr;
        if (!objects) continue;
        // Compares identifiers only; GetRegion finds out whether the match is a table by asking
        // for ITableObject.
        for (CVlxObjectBase* object : *objects)
            if (object && object->Core() && object->Core()->GetId() == id) return object;
    }
    return nullptr;
}

} // namespace

void CVlxObjectBase::Invalidate()
{
    const plat::HWND view = ViewOf(m_owner.Get());
    if (!view) return;
    plat::Rect area;
    GetInvalidateRect(&area);
    const plat::Rect client = DocRectToClient(m_owner.Get(), area);
    plat::InvalidateRect(view, &client, TRUE);
}

void CVlxObjectBase::InvalidateOnPage(LONG page)
{
    const plat::HWND view = ViewOf(m_owner.Get());
    if (!view) return;
    LONG current = 0;
    m_owner->GetCurrentPage(&current);
    // A negative page means whichever page is shown; any other must be the current one.
    if (page >= 0 && page != current) return;
    plat::Rect client;
    plat::GetClientRect(view, &client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    plat::Region region;
    GetRegion(&region);
    plat::Region clientRegion;
    clientRegion.CreateRectRgnIndirect(client);
    plat::Region visible;
    // In GDI's codes an error is 0 and an empty region 1, so this stops on both.
    if (visible.CombineRgn(&region, &clientRegion, plat::RGN_AND) <= plat::NULLREGION) return;
    // Rectangle by rectangle, so the space between the rows of a repeated field is not repainted.
    for (const plat::Rect& r : visible.Rectangles()) plat::InvalidateRect(view, &r, TRUE);
}

void CVlxObjectBase::GetRegion(plat::Region* out)
{
    if (!out || !m_owner) return;
    plat::Rect doc;
    GetInvalidateRect(&doc);
    plat::Rect client = DocRectToClient(m_owner.Get(), doc);
    // Added after the conversion, so the margin is one client pixel at any scale.
    client.Inflate(1, 1);
    out->CreateRectRgnIndirect(client);
    if (!m_core || m_core->GetParentTableId() == 0) return;
    const LONG rowOffset = m_core->GetRowOffset();
    if (rowOffset >= 0) {
        // The conversion may also move the origin, so the shift is the difference of two converted
        // points: if 0 maps to 50 and the row offset to 90, the region moves by 40.
        LONG x0 = 0, y0 = rowOffset, x1 = 0, y1 = 0;
        m_owner->DocToClient(&x0, &y0);
        m_owner->DocToClient(&x1, &y1);
        out->OffsetRgn(0, y0 - y1);
        return;
    }
    // With a negative row offset the region covers the field in every row. If the table or its
    // format cannot be had, it stays at the first row's rectangle.
    CVlxObjectBase* table = FindTableOnCurrentPage(m_owner.Get(), m_core->GetParentTableId());
    plat::ComPtr<ITableObject> tableObject;
    if (!table || !table->Core() || FAILED(table->Core()->QueryInterface(IID_ITableObject, tableObject.PutVoid())))
        return;
    TableFormatBlock format;
    if (FAILED(tableObject->GetTableFormat(&format))) return;
    // Row 0 is already in the region, so 3 rows of height 100 add bands at 100 and 200. Shifting
    // in document units keeps rounding from adding up.
    for (LONG row = 1; row < format.rows; ++row) {
        doc.Offset(0, format.rowHeight);
        plat::Region band;
        band.CreateRectRgnIndirect(DocRectToClient(m_owner.Get(), doc));
        out->CombineRgn(out, &band, plat::RGN_OR);
    }
}

void CVlxObjectBase::CopyFrom(CVlxObjectBase* source, BOOL copyId)
{
    if (m_draw && source && source->m_draw) m_draw->CopyFrom(source->m_draw.Get(), copyId);
}

// Without a drawing component the rectangle is left untouched, so the callers here pass a fresh
// one.
void CVlxObjectBase::GetInvalidateRect(plat::Rect* out)
{
    if (out && m_draw) m_draw->GetBoundingRect(out);
}

void CVlxObjectBase::AttachComObject(IUnknown* object)
{
    m_core.Reset();
    m_draw.Reset();
    if (!object) return;
    object->QueryInterface(IID_IObjComponent, m_core.PutVoid());
    object->QueryInterface(IID_IDrawObject, m_draw.PutVoid());
}

BOOL CVlxObjectBase::CreateFillWindow() { return m_draw ? m_draw->OpenFillWindow() : FALSE; }

LONG CVlxObjectBase::HasFillWindow() { return m_draw ? m_draw->GetFillWindow() : 0; }

BOOL CVlxObjectBase::IsOutsideRect(plat::Rect r, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    area.Offset(dx, dy);
    // Areas that merely share an edge count as outside, as their intersection is empty.
    return plat::Rect::Intersect(area, r).IsEmpty() ? TRUE : FALSE;
}

// Grows the rectangle towards the side the shadow falls on and returns the shadow's width; a null
// rectangle only asks for the width. With style 2 and a width of 20, (0, 0, 100, 50) becomes (0,
// 0, 120, 70). Style 0 returns the raw offset index instead of a width and changes nothing.
LONG CVlxObjectBase::InflateByShadow(plat::Rect* r)
{
    if (!m_core) return 0;
    const int16_t style = m_core->GetShadowStyle();
    const int16_t index = m_core->GetShadowOffset();
    if (style == 0) return index;
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(index));
    if (!r) return w;
    switch (style) {
    case 1:
        r->left -= w;
        r->bottom += w;
        break;
    case 2:
        r->right += w;
        r->bottom += w;
        break;
    case 3:
        r->left -= w;
        r->top -= w;
        break;
    case 4:
        r->right += w;
        r->top -= w;
        break;
    default: break;
    }
    return w;
}

BOOL CVlxObjectBase::HitTest(LONG x, LONG y)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return area.PtInRect({x, y}) ? TRUE : FALSE;
}

// 1 means the click was not used, as in the check box and image field overrides.
LONG CVlxObjectBase::OnFillClick(LONG, LONG) { return 1; }

void CVlxObjectBase::OnFillRightClick(LONG, LONG) {}

// Uses the extension's hit codes, but knows only body (0) and nothing (-1), no handles.
LONG CVlxObjectBase::HitTestCode(LONG x, LONG y) { return HitTest(x, y) ? 0 : -1; }

BOOL CVlxObjectBase::IsPointShape() { return FALSE; }

BOOL CVlxObjectBase::IsTableCellField() { return m_core && m_core->GetParentTableId() != 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsExternalType() { return m_core && m_core->GetKind() < 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsRepeated() { return IsTableCellField(); }

// False means that no rectangle can be vouched for, not that the object draws nothing.
bool CVlxObjectBase::GetCullRect(const void* document, plat::Rect* out) const
{
    if (!m_core || !m_draw || !out || m_core->GetShadowStyle() != kShadowNone) return false;
    // The document serves only as an address to compare and is never dereferenced.
    if (static_cast<const void*>(m_core->GetDocument()) != document) return false;
    // The kinds whose drawing starts by testing their bounding rectangle against the clip
    // and draws nothing without a shadow before it.
    switch (m_core->GetKind()) {
    case kKindLine:
    case kKindRect:
    case kKindEllipse:
    case kKindImageField:
    case kKindCheckBox:
    case kKindStatic:
    case kKindEdit:
    case kKindImage:
    case kKindTable:
    case kKindOle:
    case kKindCombo:
        return SUCCEEDED(m_draw->GetBoundingRect(out));
    default:
        return false;
    }
}
