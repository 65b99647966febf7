// Filling in a comb: a click in fill-in mode opens the fill-in window over the comb.
#include "addins/oddments/comb/CCombKind.h"

#include "addins/oddments/comb/CombValueText.h"
#include "addins/oddments/pages/CCombFillWnd.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <cstdlib>

// FALSE means the click was taken and the fill-in window is open. Working mode 0, a field that is
// not for fill-in and a failed opening all answer TRUE.
BOOL CCombKind::OnFillInLButtonDown(LONG, LONG, UINT ctrlId)
{
    if (WorkingMode() == 0 || IsFillInField() != 1) return TRUE;
    return CreateFillInWindow(ctrlId) ? FALSE : TRUE;
}

BOOL CCombKind::CreateFillInWindow(UINT ctrlId)
{
    // Nothing is destroyed or created until the geometry is known, so a refusal up to the
    // empty-size check leaves an earlier fill-in window standing.
    plat::Window* view = nullptr;
    if (!m_document || WorkingMode() == 0 || FAILED(m_document->GetViewWindow(&view)) || !view || !view->GetSafeHwnd())
        return FALSE;
    // Sent, not posted, so the view has dealt with it before the rectangle and the field's value
    // are read below.
    view->SendMessage(FVM_ENDEDIT, 0, 0);
    std::optional<plat::Rect> hostRect = GetCombHostRect();
    auto component = HostComponent();
    if (!hostRect || !component || !HostText()) return FALSE;
    plat::Rect rect = *hostRect;
    const TextFormat format = HostTextFormat();
    const LONG record = component->GetRecordIndex();
    const LONG table = component->GetParentTableId();
    // The row offset goes into a copy; m_cells keeps its own coordinates for the next row or
    // click.
    CombCells moved = m_cells;
    if (table != 0) {
        const LONG dy = component->GetRowOffset();
        rect.Offset(0, dy);
        for (CombCell& cell : moved) {
            cell.cellBlock.top += dy;
            cell.cellBlock.bottom += dy;
        }
    }
    auto toClient = [&](LONG x, LONG y) {
        m_document->DocToClient(&x, &y);
        return plat::Point{x, y};
    };
    // Margins and widths are measured as differences between converted points, so they carry the
    // view's scaling and no scroll position.
    const plat::Point topLeft = toClient(rect.left, rect.top);
    const plat::Point bottomRight = toClient(rect.right, rect.bottom);
    const LONG leftPx = std::abs(toClient(rect.left + format.marginLeft, rect.top).x - topLeft.x);
    const LONG topPx = std::abs(toClient(rect.left, rect.top + format.marginTop).y - topLeft.y);
    const LONG rightPx = std::abs(bottomRight.x - toClient(rect.right - format.marginRight, rect.bottom).x);
    const LONG bottomPx = std::abs(bottomRight.y - toClient(rect.right, rect.bottom - format.marginBottom).y);
    const LONG heightPx = bottomRight.y - topLeft.y;
    std::vector<plat::Rect> cellRects;
    LONG xs = 0;
    // Cell boxes are relative to the window's own corner, laid side by side, each inset by the
    // margins. With widths of 40, margins of 2 left and 3 right, the first spans 2 to 37 and the
    // second 42 to 77.
    for (const CombCell& cell : moved) {
        const LONG widthPx = std::abs(toClient(cell.cellBlock.right, cell.cellBlock.top).x -
                                      toClient(cell.cellBlock.left, cell.cellBlock.top).x);
        cellRects.push_back({leftPx + xs, topPx, xs + widthPx - rightPx, heightPx - bottomPx});
        xs += widthPx;
    }
    if (topLeft.x == bottomRight.x || topLeft.y == bottomRight.y) return FALSE;
    if (m_fillWindow->GetSafeHwnd()) m_fillWindow->DestroyWindow();
    char* value = nullptr;
    // The text comes back in task memory that is released below; a null value stands for an empty
    // field.
    m_document->GetFieldText(m_host, record, &value);
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    // A failed call may have left zoom in any state, so both failure and a value not above zero
    // fall back to 1.0.
    if (FAILED(m_document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
    CCombFillWnd::Setup setup{
        std::move(moved),     value ? value : "", std::move(cellRects), format, m_host, m_document.Get(), zoom,
        {rect.left, rect.top}};
    if (value) plat::TaskMemFree(value);
    m_fillWindow->Prepare(std::move(setup));
    // Created empty and without the visible style: the document is told of the field and the
    // window first, then the window is placed and shown, and last it takes the focus.
    if (!m_fillWindow->Create("", plat::WS_CHILD, plat::Rect{}, view->GetSafeHwnd(), static_cast<int>(ctrlId)))
        return FALSE;
    m_document->SetFocusField(static_cast<LONG>(ctrlId), table != 0 ? component->GetId() : 0);
    const plat::HWND window = m_fillWindow->GetSafeHwnd();
    m_document->SetEditWindow(window);
    plat::SetWindowPos(window, plat::HWND_TOP, topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                       bottomRight.y - topLeft.y, 0);
    plat::ShowWindow(window, plat::SW_SHOW);
    m_fillWindow->SetFocus();
    return TRUE;
}
