#include "objects/CVlxOleObjCo.h"

#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DeviceContext.h"

namespace {

// The record's one word after the rectangle's: the item is stored with the host document.
constexpr uint32_t kItemPlaceholderWord = 0xFFFFFFFF;
constexpr COLORREF kPlaceholderColour = 0x808080;

} // namespace

CVlxOleObjCo::CVlxOleObjCo()
{
    LONG fill[3] = {};
    GetFill(fill);
    fill[1] = kNoBackground;
    fill[2] = kPlainPattern;
    SetFill(fill);
}

void* CVlxOleObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IOleItemObject) return static_cast<IOleItemObject*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

HRESULT CVlxOleObjCo::GetClientItem(CYmrCntrItem** out)
{
    if (!out) return E_FAIL;
    *out = m_item;
    return S_OK;
}

HRESULT CVlxOleObjCo::SetClientItem(CYmrCntrItem* item)
{
    m_item = item;
    return S_OK;
}

void CVlxOleObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxRectObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) {
        ar << kItemPlaceholderWord;
        return;
    }
    ar.ReadUInt32(); // whatever an older writer put there
}

void CVlxOleObjCo::DrawFramedPlaceholder(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy)
{
    DrawRectBody(dc, dx, dy, clip);
    if (!InFillOutPrintMode(dc)) {
        const plat::Rect area = ShapeRect(dx, dy);
        const COLORREF colour = InFillOutScreenMode(dc) ? LightenColor(kPlaceholderColour) : kPlaceholderColour;
        const LineStyleBlock thinLine{0, kDashSolid, colour, 0};
        const CQorClipRect guard = ClipToShape(dc, dx, dy);
        DrawStyledLine(dc, {area.left, area.top}, {area.right, area.bottom}, thinLine);
        DrawStyledLine(dc, {area.left, area.bottom}, {area.right, area.top}, thinLine);
    }
    DrawRectFrame(dc, dx, dy, clip);
}

HRESULT CVlxOleObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    // An object with an item shows it in quick view too; without one it is a rectangle.
    if (!m_item && Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawFramedPlaceholder(dc, clipArea, dx, dy);
    return S_OK;
}

HRESULT CVlxOleObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    DrawFramedPlaceholder(dc, clipArea, dx, dy);
    return S_OK;
}

HRESULT CVlxOleObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    CVlxRectObjCo::CopyFrom(source, copyId);
    if (!source) return E_FAIL;
    plat::ComPtr<IOleItemObject> sourceOle;
    CYmrCntrItem* sourceItem = nullptr;
    if (SUCCEEDED(source->QueryInterface(IID_IOleItemObject, sourceOle.PutVoid())) && sourceOle)
        sourceOle->GetClientItem(&sourceItem);
    if (!sourceItem || copyId) return S_OK;
    // A duplicate needs an independent clone of the item, which only an OLE server can
    // make; sharing the source's item would tie two objects to one item. The copy is left
    // without an item and the caller told.
    m_item = nullptr;
    return E_FAIL;
}
