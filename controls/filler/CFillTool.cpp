#include "controls/filler/CFillTool.h"

#include "common/VlxObjectBase.h"
#include "controls/filler/CFillView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"

#include <QToolTip>
#include <QWidget>

using namespace plat;

void CFillTool::OnLButtonDown(CFillView& view, IFileComponent* document, Point point, bool canFill)
{
    if (canFill) {
        LONG code = -1;
        if (CVlxObjectBase* object = view.HitTest(point, &code); object && (code >= 0 || code == -3)) {
            LONG x = point.x, y = point.y;
            document->ClientToDoc(&x, &y);
            if (object->OnFillClick(x, y) == 0) return;
        }
    }
    if (view.FitMode() == 1) return;
    Rect page;
    document->GetPageRect(&page);
    if (!page.PtInRect(point)) return;
    SetCapture(view.GetSafeHwnd());
    m_dragging = true;
    m_last = point;
}

void CFillTool::OnLButtonUp(CFillView& view)
{
    if (GetCapture() == view.GetSafeHwnd() || m_dragging) {
        ReleaseCapture();
        m_dragging = false;
    }
}

void CFillTool::OnMouseMove(CFillView& view, IFileComponent* document, Point point)
{
    if (m_dragging) {
        if (GetCapture() != view.GetSafeHwnd()) {
            m_dragging = false;
            return;
        }
        view.ScrollToPoint(m_last, point);
        m_last = point;
        return;
    }
    LONG code = -1;
    CVlxObjectBase* object = view.HitTest(point, &code);
    IObjComponent* core = object ? object->Core() : nullptr;
    QWidget* widget = view.GetWidget();
    if (!core || code != 0 || !core->GetFillable() || !core->IsVisibleOnCurrentRepeat() || !widget) {
        QToolTip::hideText();
        return;
    }
    LONG left = 0, top = 0, right = 0, bottom = 0;
    core->GetPosition(&left, &top, &right, &bottom);
    document->DocToClient(&left, &top);
    document->DocToClient(&right, &bottom);
    const char* description = core->GetDescription();
    if (!description || !*description) return QToolTip::hideText();
    QToolTip::showText(widget->mapToGlobal(QPoint(left, bottom)), QString::fromUtf8(description), widget,
                       QRect(left, top, right - left, bottom - top));
}

void CFillTool::OnRButtonDown(CFillView& view, IFileComponent* document, Point point)
{
    if (GetCapture() == view.GetSafeHwnd()) return;
    LONG code = -1;
    CVlxObjectBase* object = view.HitTest(point, &code);
    if (!object || code < 0) return;
    LONG x = point.x, y = point.y;
    document->ClientToDoc(&x, &y);
    object->OnFillRightClick(x, y);
}

bool CFillTool::OnSetCursor(CFillView& view, IFileComponent* document, Point point, bool canFill)
{
    if (canFill) {
        LONG code = -1;
        CVlxObjectBase* object = view.HitTest(point, &code);
        IObjComponent* core = object ? object->Core() : nullptr;
        IDrawObject* draw = object ? object->DrawObject() : nullptr;
        const bool field = core && draw && core->IsVisibleOnCurrentRepeat() &&
                           ((code >= 0 && draw->GetFillWindow() != 0 && core->GetKind() != kKindTable) || code == -3);
        if (field) {
            SetCursor(LoadStandardCursor(IDC_ARROW));
            return true;
        }
    }
    Rect page;
    document->GetPageRect(&page);
    SetCursor(LoadStandardCursor(page.PtInRect(point) ? IDC_HAND : IDC_ARROW));
    return true;
}
