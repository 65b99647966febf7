// The external rectangle object's property interfaces, the IExternalObject slots that take
// the rectangle from the inner object, its record blocks and its copy.
#include "objects/CVlxExternalRectObjCo.h"
#include "objects/CInnerInterfaceCo.h"

#include "addins/api/IAddInObject.h"
#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"

namespace {

// Calls one method of the inner object's interface I, reached by a query on its
// automation interface as any holder would; E_FAIL when the object or interface is not
// there.
template <class I, class Call>
auto ThroughInner(CInnerInterfaceCo* inner, REFIID iid, Call call) -> decltype(call(static_cast<I*>(nullptr)))
{
    using Result = decltype(call(static_cast<I*>(nullptr)));
    if (!inner) return static_cast<Result>(E_FAIL);
    plat::ComPtr<I> face;
    if (FAILED(static_cast<IInnerInterface*>(inner)->QueryInterface(iid, face.PutVoid())) || !face)
        return static_cast<Result>(E_FAIL);
    return call(face.Get());
}

} // namespace

void* CVlxExternalRectObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IRectStyle) return static_cast<IRectStyle*>(this);
    if (iid == IID_ILineFill) return static_cast<ILineFill*>(this);
    return CVlxExternalObjCo::FindInterface(iid);
}

// ---- IRectStyle, ILineFill ----------------------------------------------------------------

HRESULT CVlxExternalRectObjCo::GetRectData(void* out84)
{
    if (!out84) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->GetRectData(out84); });
}

HRESULT CVlxExternalRectObjCo::SetRectData(const void* in84)
{
    if (!in84) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->SetRectData(in84); });
}

HRESULT CVlxExternalRectObjCo::GetRectBlock(void* out56)
{
    if (!out56) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->GetRectBlock(out56); });
}

HRESULT CVlxExternalRectObjCo::SetRectBlock(const void* in56)
{
    if (!in56) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->SetRectBlock(in56); });
}

HRESULT CVlxExternalRectObjCo::GetRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->GetRect(out); });
}

HRESULT CVlxExternalRectObjCo::SetRect(const plat::Rect* in)
{
    if (!in) return E_FAIL;
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [&](IRectStyle* s) { return s->SetRect(in); });
}

LONG CVlxExternalRectObjCo::GetFrameFlag()
{
    return ThroughInner<IRectStyle>(Inner(), IID_IRectStyle, [](IRectStyle* s) { return s->GetFrameFlag(); });
}

HRESULT CVlxExternalRectObjCo::GetLineStyle(LONG* out4)
{
    if (!out4) return E_FAIL;
    return ThroughInner<ILineFill>(Inner(), IID_ILineFill, [&](ILineFill* f) { return f->GetLineStyle(out4); });
}

HRESULT CVlxExternalRectObjCo::SetLineStyle(const LONG* in4)
{
    if (!in4) return E_FAIL;
    return ThroughInner<ILineFill>(Inner(), IID_ILineFill, [&](ILineFill* f) { return f->SetLineStyle(in4); });
}

HRESULT CVlxExternalRectObjCo::GetFill(LONG* out3)
{
    if (!out3) return E_FAIL;
    return ThroughInner<ILineFill>(Inner(), IID_ILineFill, [&](ILineFill* f) { return f->GetFill(out3); });
}

HRESULT CVlxExternalRectObjCo::SetFill(const LONG* in3)
{
    if (!in3) return E_FAIL;
    return ThroughInner<ILineFill>(Inner(), IID_ILineFill, [&](ILineFill* f) { return f->SetFill(in3); });
}

// ---- IExternalObject ------------------------------------------------------------------------

HRESULT CVlxExternalRectObjCo::InitNew(const plat::Point* start, const plat::Point* end, plat::HGLOBAL points)
{
    if (start && end) {
        const plat::Rect spanned = plat::Rect{start->x, start->y, end->x, end->y}.Normalized();
        SetRect(&spanned);
        // The add-in gets the points as the user gave them.
        if (AddIn()) AddIn()->InitNew(start->x, start->y, end->x, end->y, points);
    }
    SetTitle(AddInName().c_str());
    return S_OK;
}

HRESULT CVlxExternalRectObjCo::MoveBy(LONG dx, LONG dy)
{
    // The add-in moves the rectangle it borrows; GetBoundingRect takes the new position.
    if (AddIn()) {
        AddIn()->MoveBy(dx, dy);
        return S_OK;
    }
    // Without it the rectangle follows the user as the placeholder's position does, so
    // the object does not stay behind when the user drags it.
    plat::Rect r;
    if (SUCCEEDED(GetRect(&r))) {
        const plat::Rect moved = r.Offsetted(dx, dy);
        SetRect(&moved);
    }
    MoveWhileMissing(dx, dy);
    return S_OK;
}

// The rectangle was stored where the moves made while the add-in was missing left it. The
// add-in catches up with its own shape; one that moves the rectangle it borrows as well
// would take it that far again, so the rectangle goes back to where the user left it.
void CVlxExternalRectObjCo::CatchUpAddIn(LONG dx, LONG dy)
{
    plat::Rect kept;
    const bool held = SUCCEEDED(GetRect(&kept));
    CVlxExternalObjCo::CatchUpAddIn(dx, dy);
    if (held) SetRect(&kept);
}

HRESULT CVlxExternalRectObjCo::GetBoundingRect()
{
    // The add-in starts from the host's rectangle: a kind that keeps no bounds of its own
    // leaves it as it is.
    plat::Rect bounds;
    if (FAILED(GetRect(&bounds)) && !AddIn()) return S_OK;
    if (AddIn() && FAILED(AddIn()->GetBoundingRect(&bounds))) return S_OK;
    if (bounds.right == bounds.left) bounds.right = bounds.left + 1;
    if (bounds.bottom == bounds.top) bounds.bottom = bounds.top + 1;
    SetPosition(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return S_OK;
}

HRESULT CVlxExternalRectObjCo::DrawHandles(plat::DeviceContext* dc, LONG state)
{
    return AddIn() ? AddIn()->DrawHandles(dc, state) : 0;
}

// ---- record and copy -------------------------------------------------------------------------

void CVlxExternalRectObjCo::StoreKindBlocks(plat::Archive& ar)
{
    const RectData& data = Inner()->Data();
    WriteArchiveBlock(&ar, &data.rect, sizeof data.rect);
    WriteArchiveBlock(&ar, &data.line, sizeof data.line);
    WriteArchiveBlock(&ar, &data.fill, sizeof data.fill);
}

std::function<void()> CVlxExternalRectObjCo::LoadKindBlocks(plat::Archive& ar)
{
    RectData data = Inner()->Data();
    ReadArchiveBlock(&ar, &data.rect, sizeof data.rect);
    ReadArchiveBlock(&ar, &data.line, sizeof data.line);
    ReadArchiveBlock(&ar, &data.fill, sizeof data.fill);
    return [this, data] { Inner()->SetRectData(&data); };
}

HRESULT CVlxExternalRectObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxExternalObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IRectStyle> style;
    if (source && SUCCEEDED(source->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) {
        RectData data;
        if (SUCCEEDED(style->GetRectData(&data))) SetRectData(&data);
    }
    return S_OK;
}

HRESULT CVlxExternalRectObjCo::RegisterField()
{
    CVlxExternalObjCo::RegisterField();
    return S_OK;
}
