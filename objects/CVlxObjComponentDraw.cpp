// The core's share of IDrawObject drawing: the drawing gate, the design outline, the
// shadow growth of bounding rectangles and the fill-in toggle.
#include "objects/CVlxObjComponent.h"

#include "common/QorSelectObject.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

constexpr COLORREF kOutlineGrey = 0x808080;

} // namespace

// A null dc fails. An object marked not printable is turned away just while the dc is printing, so
// it still shows on screen. The repeat test runs for mode 1 alone; other modes skip it.
bool CVlxObjComponent::PassesDrawingGate(plat::DeviceContext* dc, int16_t mode)
{
    if (!dc) return false;
    const bool printable = m_printable || !dc->IsPrinting();
    const bool shownInMode = mode != 1 || IsVisibleOnCurrentRepeat();
    return printable && shownInMode;
}

HRESULT CVlxObjComponent::Draw(plat::DeviceContext* dc, const plat::Rect*, LONG, LONG)
{
    return PassesDrawingGate(dc) ? S_OK : E_FAIL;
}

HRESULT CVlxObjComponent::PrintContent(plat::DeviceContext*, const plat::Rect*, LONG, LONG) { return S_OK; }

HRESULT CVlxObjComponent::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const plat::Rect area = clip ? *clip : kWholePlane;
    // Just the object's own rectangle, moved by dx and dy, is tested; a shadow reaching beyond it
    // does not count. A null clip means the whole plane here, but PrintContent is still handed the
    // null.
    const plat::Rect position{m_core.left + dx, m_core.top + dy, m_core.right + dx, m_core.bottom + dy};
    if (!Meets(position, area)) return E_FAIL;
    // Through IDrawObject, so the most derived kind's shadow is drawn.
    return static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
}

HRESULT CVlxObjComponent::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = {m_core.left, m_core.top, m_core.right, m_core.bottom};
    return S_OK;
}

HRESULT CVlxObjComponent::Export(IUnknown*, LONG, LONG, LONG) { return S_OK; }

HRESULT CVlxObjComponent::AddToRegion(plat::Region*) { return S_OK; }

// Asks the virtual GetBoundingRect, so a kind that widens its bounds for line width or shadow is
// tested with the wider ones. The bounds are moved by dx and dy, the clip is not.
bool CVlxObjComponent::MeetsClip(const plat::Rect& clip, LONG dx, LONG dy)
{
    plat::Rect bounds;
    GetBoundingRect(&bounds);
    return Meets(bounds.Offsetted(dx, dy), clip);
}

// Grows the two sides the shadow falls towards, by the width looked up from shadowWidthIndex. With
// a width of 20 and kShadowLowerRight, {100, 100, 300, 200} becomes {100, 100, 320, 220}. Any
// style outside the four leaves the rectangle as it is.
void CVlxObjComponent::InflateRectByShadowStyle(plat::Rect& rect) const
{
    const int16_t style = m_core.shadowStyle;
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(m_core.shadowWidthIndex));
    switch (style) {
    case kShadowLowerLeft:
        rect.left -= w;
        rect.bottom += w;
        break;
    case kShadowLowerRight:
        rect.right += w;
        rect.bottom += w;
        break;
    case kShadowUpperLeft:
        rect.left -= w;
        rect.top -= w;
        break;
    case kShadowUpperRight:
        rect.right += w;
        rect.top -= w;
        break;
    default: break;
    }
}

void CVlxObjComponent::DrawDesignOutline(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy)
{
    if (!dc) return;
    const plat::Rect position{m_core.left + dx, m_core.top + dy, m_core.right + dx, m_core.bottom + dy};
    if (!Meets(position, clip)) return;
    // As in GDI, a pen of width 0 is one pixel wide at any scale. It is declared before selectPen
    // so that it outlives it.
    plat::Pen pen(plat::PS_SOLID, 0, kOutlineGrey);
    const CQorSelectObject selectPen(dc, &pen);
    const CQorSelectObject selectBrush(dc, plat::NULL_BRUSH);
    dc->Rectangle(position);
}

HRESULT CVlxObjComponent::ToggleFillIn(BOOL)
{
    plat::Window* view = nullptr;
    plat::HWND editWindow = nullptr;
    if (m_document) {
        m_document->GetViewWindow(&view);
        m_document->GetEditWindow(&editWindow);
    }
    // Opening answers with the window's result (non-zero when one opened): the tab walk
    // stops at the first field that answers non-zero.
    IDrawObject* self = static_cast<IDrawObject*>(this);
    // Without a document editWindow is still null, so that case opens the window here too.
    if (!editWindow || !plat::IsWindow(editWindow)) return self->OpenFillWindow();

    // The edit window's control id tells what is being edited: for an object in a table it is
    // compared with the table's id, otherwise with the object's own.
    const int openId = plat::GetDlgCtrlID(editWindow);
    if (m_parentTableId != 0) {
        if (openId == m_parentTableId) {
            if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
            return S_OK;
        }
        return self->OpenFillWindow();
    }
    if (openId == m_core.id) return S_OK;
    return self->OpenFillWindow();
}
