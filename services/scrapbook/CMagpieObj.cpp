/*
 * Holds one group of copied drawing objects, moves it to and from a scrap file, and draws it
 * scaled into a rectangle. TakeObjects or Load fills the content, Save writes it out, and
 * DrawScrap prints it through each object's own drawing. The header carries two united rectangles:
 * the positions, which GetScrapInfo hands out, and the bounding rectangles, which DrawScrap fits
 * to its target. Drawing, copying and saving all work on the same content member, so whatever
 * replaces it changes what the others see.
 */
#include "services/scrapbook/CMagpieObj.h"

#include "common/QorClipRect.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/ByteStream.h"
#include "platform/gdi/DeviceContext.h"
#include "services/scrapbook/MagpieLogging.h"
#include "services/scrapbook/ScrapPlacement.h"

#include <algorithm>

namespace {

// Grows the first rectangle just enough to cover the second: (0, 0, 10, 10) with (5, -3, 20, 8)
// becomes (0, -3, 20, 10).
void Unite(plat::Rect& into, const plat::Rect& r)
{
    into.left = std::min(into.left, r.left);
    into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::max(into.bottom, r.bottom);
}

plat::Rect PositionOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

// Gives null for an object that does not offer the OLE item interface, which CopyOleItem takes as
// having no item to copy.
plat::ComPtr<IOleItemObject> ItemLinkOf(CVlxObjectBase* object)
{
    plat::ComPtr<IOleItemObject> result;
    object->Core()->QueryInterface(IID_IOleItemObject, result.PutVoid());
    return result;
}

// A copy of source's container item owned by copy (none when source has none).
std::unique_ptr<CYmrCntrItem> CopyOleItem(CVlxObjectBase* source, CVlxObjectBase* copy)
{
    const auto from = ItemLinkOf(source);
    const auto to = ItemLinkOf(copy);
    CYmrCntrItem* item = nullptr;
    if (!from || !to || FAILED(from->GetClientItem(&item)) || !item) return nullptr;
    auto clone = std::make_unique<CYmrCntrItem>();
    clone->SetItemRect(item->GetItemRect());
    clone->SetClientData(item->GetClientData());
    clone->SetHostId(copy->Core()->GetId());
    // The copy is given a plain pointer, while ownership goes to the caller with the return value.
    // The caller must therefore keep the item for as long as the copy uses it.
    to->SetClientItem(clone.get());
    return clone;
}

plat::Rect BoundsOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->DrawObject()->GetBoundingRect(&r);
    return r;
}

} // namespace

CMagpieObj::CMagpieObj(std::string name, IFileComponent* document, std::shared_ptr<plat::com::LastError> lastError)
    : m_name(std::move(name)), m_document(document), m_lastError(std::move(lastError))
{
}

CMagpieObj::~CMagpieObj() { Clear(); }

void* CMagpieObj::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IMagpieObjDisp) return static_cast<IDispatch*>(this);
    if (iid == IID_IMagpieObj) return static_cast<IMagpieObj*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

const plat::DispatchMap<CMagpieObj>& CMagpieObj::Map()
{
    using Args = std::vector<plat::Variant>;
    static const auto map =
        plat::DispatchMap<CMagpieObj>(IID_IMagpieObjDisp, "IMagpieObjDisp")
            .Property(
                DISPID_MAGPIEOBJ_NAME, "Name", plat::VT_BSTR,
                [](CMagpieObj& s) { return plat::Variant::Str(s.m_name); }, [](CMagpieObj&, const plat::Variant&) {})
            .Method(DISPID_MAGPIEOBJ_DRAW, "Draw", plat::VT_BOOL,
                    {{plat::VT_INT_PTR}, {plat::VT_I4}, {plat::VT_I4}, {plat::VT_I4}, {plat::VT_I4}},
                    [](CMagpieObj& s, Args& a) {
                        return plat::Variant::Bool(
                            s.DrawOnHandle(a[0].AsIntPtr(), a[1].AsI4(), a[2].AsI4(), a[3].AsI4(), a[4].AsI4()));
                    });
    return map;
}

HRESULT CMagpieObj::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError->Get(message, offset); }

void CMagpieObj::Clear() { m_scrap.Clear(); }

bool CMagpieObj::TakeObjects(const VlxObjectList& source)
{
    if (!m_document || source.empty()) return false;
    // The new content is built aside and moved into the member at the end, so the early return
    // above leaves the present content alone.
    ScrapContent taken;
    // Both rectangles start from the first object and not from zero, which would stretch the union
    // to the origin: a group spanning 100 to 200 would come out as 0 to 200.
    taken.header.position = PositionOf(source.front());
    taken.header.bounds = BoundsOf(source.front());
    for (CVlxObjectBase* object : source) {
        Unite(taken.header.position, PositionOf(object));
        Unite(taken.header.bounds, BoundsOf(object));
    }
    for (CVlxObjectBase* object : source) {
        const LONG kind = object->Core()->GetKind();
        CVlxObjectBase* copy = nullptr;
        // A kind the document cannot create is left out and the rest are still copied. The count
        // is taken from the copies made, so five sources with one refused give 4.
        if (FAILED(m_document->CreateObject(&copy, kind)) || !copy) continue;
        taken.objects.push_back(copy);
        // An OLE object keeps its identifier, which ties it to its container item.
        copy->CopyFrom(object, kind == kKindOle);
        // Done after CopyFrom, so these settings hold whatever the copying brought along: the copy
        // belongs to the scrap's document and lies on no layer.
        copy->Core()->SetDocument(m_document.Get());
        copy->Core()->SetLayer(nullptr);
        // The container item takes its host identifier from the copy, so it can be made only once
        // CopyFrom has set that identifier.
        if (kind == kKindOle)
            if (auto item = CopyOleItem(object, copy)) taken.items.push_back(std::move(item));
    }
    taken.header.count = static_cast<int32_t>(taken.objects.size());
    m_scrap = std::move(taken);
    return true;
}

bool CMagpieObj::Save(const std::string& path)
{
    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        WriteScrap(m_document.Get(), *file, m_scrap);
        // Commit comes last, so an exception while writing skips it and the earlier file stays in
        // place.
        file->Commit();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcMagpie) << "Cannot save the scrap" << path.c_str() << ":" << e.what();
        return false;
    }
}

bool CMagpieObj::Load(const std::string& path)
{
    std::unique_ptr<plat::FileStream> file;
    try {
        // Open reports failure by an exception, which is turned into the shared last error here.
        // ReadScrap is handed the same holder and answers with a bool.
        file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    } catch (const std::exception& e) {
        m_lastError->SetFrom(lcMagpie(), e, "Scrap file " + path);
        return false;
    }
    return ReadScrap(m_document.Get(), *file, m_scrap, *m_lastError);
}

HRESULT CMagpieObj::DrawScrap(plat::DeviceContext* dc, const plat::Rect* rect)
{
    if (!dc || !rect || m_scrap.objects.empty()) return E_FAIL;
    const auto placement = PlaceScrap(m_scrap.header.bounds, *rect);
    if (!placement) return E_FAIL;

    // The clip uses the caller's coordinates, so it must be set before the mapping changes. The
    // state is saved after it and restored before the clip object goes out of scope, which undoes
    // the two in reverse order.
    CQorClipRect clip(dc, rect->left, rect->top, rect->right, rect->bottom);
    const int saved = dc->SaveDC();
    // The anisotropic mode has to come before the extents, since GDI ignores extents set under a
    // fixed mapping mode.
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(placement->windowExt);
    dc->SetViewportExt(placement->viewportExt);
    dc->SetWindowOrg(placement->windowOrg);
    dc->SetViewportOrg(placement->viewportOrg);
    // The print drawing: no design outlines or handles.
    for (CVlxObjectBase* object : m_scrap.objects) object->DrawObject()->Print(dc, nullptr, 0, 0);
    dc->RestoreDC(saved);
    return S_OK;
}

bool CMagpieObj::DrawOnHandle(intptr_t raw, LONG x, LONG y, LONG width, LONG height)
{
    if (!raw) return false;
    plat::DeviceContext dc;
    dc.Attach(reinterpret_cast<plat::GdiContext*>(raw));
    // The rectangle takes edges, not a size: x 10, y 20, width 100 and height 50 give (10, 20,
    // 110, 70).
    const plat::Rect rect(x, y, x + width, y + height);
    const bool drawn = SUCCEEDED(DrawScrap(&dc, &rect));
    // The handle belongs to the caller, so it is let go before the local wrapper is destroyed.
    dc.Detach();
    return drawn;
}

HRESULT CMagpieObj::GetScrapInfo(VlxObjectList** objects, plat::Rect* bounds)
{
    // This is the scrap's own list, not a copy: it changes when the scrap is cleared or refilled
    // and must not outlive the scrap. Either argument may be null when the caller does not want
    // that part.
    if (objects) *objects = &m_scrap.objects;
    if (bounds) *bounds = m_scrap.header.position;
    return S_OK;
}
