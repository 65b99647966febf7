// The fill-order mode: the data fields of the current layer numbered in their fill-in
// order with badges at their top-left corners, renumbered by clicking (the order tool).
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/FillTools.h"
#include "designer/view/undo/UndoTypes.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <cstring>
#include <string>

namespace {

// Badge size in pixels, because badges are drawn with MM_TEXT and placed from client coordinates.
// Zooming moves a badge with its field but does not resize it.
constexpr int kBadgeWidth = 24;
constexpr int kBadgeHeight = 18;
// The badge's triangle and the area tested against the clip reach this far right and down.
constexpr int kBadgeTail = 8;
// A COLORREF keeps blue in its high byte, so this is dark blue and the picked colour below is full
// blue, not red.
constexpr COLORREF kBadgeColour = 0x800000;
constexpr COLORREF kPickedBadgeColour = 0xFF0000;

// The box lies outside the field, its bottom-right corner on the field's top-left one. A field
// starting at (100, 50) gets the box (76, 32) to (100, 50), so the number hides none of the
// field's content.
plat::Rect BadgeBox(const plat::Rect& field)
{
    return {field.left - kBadgeWidth, field.top - kBadgeHeight, field.left, field.top};
}

} // namespace

// Works as a toggle: a second call returns to the select tool and leaves the collected list as it
// is.
void CVellumixView::OnFillOrder()
{
    if (CurrentToolId() == kToolFillOrder) {
        SetCurrentTool(kToolSelect);
        return;
    }
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    // Tested before SetCurrentTool, which replaces the tool id this condition reads.
    if (CurrentToolId() == kToolAddIn) plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
    SetCurrentTool(kToolFillOrder);
    // Emptied before the layer check, so a missing or hidden layer leaves no fields of an earlier
    // layer to draw or hit.
    m_fillOrder.clear();
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer || layer->GetRecord()->visible == 0) return;
    for (CVlxObjectBase* object : *layer->GetObjectList()) {
        IDrawObject* draw = object->DrawObject();
        if (draw && draw->IsDataField() && draw->GetFillWindow() != 0) m_fillOrder.push_back(object);
    }
    // The pick is dropped before drawing, since DrawFillOrder reads it to choose a badge's colour.
    if (auto* tool = static_cast<CFillOrderTool*>(CDesignTool::FindTool(kToolFillOrder))) tool->ResetPick();
    DrawFillOrder(0, -1, nullptr, nullptr);
    AddUndoRecord(kUndoSetObjectOrder, nullptr, TRUE);
}

// Returns false with the rectangle untouched if the field has no core or the view no component.
// The corners are converted separately and not put in order, so a caller that needs left below
// right must normalize.
bool CVellumixView::FieldClientRect(CVlxObjectBase* field, plat::Rect* rect) const
{
    if (!field->Core() || !m_component) return false;
    field->Core()->GetPosition(&rect->left, &rect->top, &rect->right, &rect->bottom);
    m_component->DocToClient(&rect->left, &rect->top);
    m_component->DocToClient(&rect->right, &rect->bottom);
    return true;
}

// Draws the badges from first to last, both included and counted from 0. The bounds compare as
// unsigned, so a last of -1 is the largest value and means up to the end: (0, -1) draws all, (3,
// 1) is swapped to 1 through 3, and (-1, 2) becomes 2 to the end.
void CVellumixView::DrawFillOrder(LONG first, LONG last, plat::DeviceContext* paintDC, const plat::Rect* clip)
{
    if (static_cast<ULONG>(first) > static_cast<ULONG>(last)) std::swap(first, last);
    CVlxLayerBase* layer = CurrentLayer();
    if (!layer || layer->GetRecord()->visible == 0) return;
    const auto count = static_cast<LONG>(m_fillOrder.size());
    if (first > count) first = count;
    if (last > count) last = count;
    plat::Rect area = GetClientRect();
    if (clip) area = plat::Rect::Intersect(area, *clip);
    if (area.IsEmpty()) return;
    // Badges go on the client area: the context being painted, else the view's own.
    std::unique_ptr<plat::DeviceContext> own = paintDC ? nullptr : GetClientDC();
    plat::DeviceContext* dc = paintDC ? paintDC : own.get();
    if (!dc) return;
    dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    plat::Font font;
    plat::LogFont description;
    // A negative height asks for the character height, here 12 pixels, instead of the cell height.
    description.lfHeight = -12;
    description.lfWeight = 700;
    std::strcpy(description.lfFaceName, "Arial");
    font.CreateFontIndirect(description);
    plat::Font* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(plat::TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(0xFFFFFF);
    const auto* tool = static_cast<CFillOrderTool*>(CDesignTool::FindTool(kToolFillOrder));
    const LONG picked = tool ? tool->PickIndex() : -1;
    // A last of -1 passes the unsigned test for every index, so it is the comparison with count
    // that ends the loop.
    for (LONG i = first; static_cast<ULONG>(i) <= static_cast<ULONG>(last) && i < count; ++i) {
        plat::Rect field;
        if (i < 0 || !FieldClientRect(m_fillOrder[i], &field)) continue;
        const plat::Rect box = BadgeBox(field);
        // With the box (76, 32) to (100, 50) this reaches (108, 58), so a badge is still repainted
        // when the clip touches only its tail.
        const plat::Rect grown(box.left, box.top, box.right + kBadgeTail, box.bottom + kBadgeTail);
        if (plat::Rect::Intersect(grown, area).IsEmpty()) continue;
        const COLORREF colour = i == picked ? kPickedBadgeColour : kBadgeColour;
        dc->FillSolidRect(box, colour);
        plat::Brush brush;
        brush.CreateSolidBrush(colour);
        plat::Pen pen(plat::PS_SOLID, 0, colour);
        plat::Brush* oldBrush = dc->SelectObject(&brush);
        plat::Pen* oldPen = dc->SelectObject(&pen);
        const plat::Point triangle[3] = {
            {box.right, box.bottom}, {grown.right, grown.bottom}, {box.right - 5, box.bottom}};
        dc->Polygon(triangle, 3);
        // The old pen and brush go back before the local ones are destroyed at the end of this
        // pass; a GDI object must not be deleted while selected.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        plat::Rect text = box;
        dc->DrawText(std::to_string(i + 1), &text, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    }
    dc->SetTextColor(oldText);
    dc->SelectObject(oldFont);
    dc->RestoreDC(-1);
}

// Searches in fill order, so where fields or badges overlap the lower number wins. The index is
// written only on a hit and may be null if the caller needs just the object.
CVlxObjectBase* CVellumixView::HitTestFillOrder(LONG x, LONG y, LONG* index)
{
    for (size_t i = 0; i < m_fillOrder.size(); ++i) {
        plat::Rect field;
        if (!FieldClientRect(m_fillOrder[i], &field)) continue;
        const plat::Rect box = BadgeBox(field);
        if (field.Normalized().PtInRect({x, y}) || box.PtInRect({x, y})) {
            if (index) *index = static_cast<LONG>(i);
            return m_fillOrder[i];
        }
    }
    return nullptr;
}
