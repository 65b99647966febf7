/*
 * Paints a fill-in field that has a drop button and recognises the keys that open it. The text is
 * painted in layers: background, then the rich text in the document's zoom, then the focus
 * rectangle in the caller's own coordinates.
 */
#include "common/FieldWindowPaint.h"

#include "common/RichTextWnd.h"
#include "document/api/IFileComponent.h"
#include "objects/api/TextFormat.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

bool OpensDropDown(UINT message, plat::WPARAM key)
{
    // Windows sends a key pressed with Alt as WM_SYSKEYDOWN, so Down alone does not match, nor
    // does Alt+F4.
    return (message == plat::WM_KEYDOWN && key == plat::VK_F4) ||
           (message == plat::WM_SYSKEYDOWN && key == plat::VK_DOWN);
}

void PaintDropButton(QPainter& painter, const plat::Rect& button, bool pressed)
{
    QStyleOptionButton option;
    option.rect = QRect(button.left, button.top, button.Width(), button.Height());
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    QStyle* style = QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
}

void PaintFieldWindowText(plat::DeviceContext* dc, const plat::Rect& area, IFileComponent* document,
                          CRichTextWnd* renderer, plat::HGLOBAL rtf, const TextFormat& format, bool focused)
{
    if (!dc || !document) return;
    COLORREF background = plat::GetSysColor(plat::COLOR_WINDOW);
    if (document->GetHighlightFillAreas()) document->GetHighlightColor(&background);
    dc->FillSolidRect(area, background);
    DCState saved;
    // The renderer is tested first, so PrepareZoomDC runs only where RestoreZoomDC can follow it.
    if (renderer && SUCCEEDED(document->PrepareZoomDC(dc, &saved))) {
        // The window's corner is the text's corner: no scrolling applies inside it.
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        plat::Rect inner = area;
        // Leaves a border of one unit round the text: an area of 0, 0, 100, 20 gives 1, 1, 99, 19.
        inner.Deflate(1, 1);
        renderer->Draw(dc, inner.left, inner.top, inner.right, inner.bottom, rtf, ShownVAlign(format),
                       ShownHAlign(format), format.bullet, static_cast<long>(format.lineSpacing));
        document->RestoreZoomDC(dc, &saved);
    }
    // Drawn after the zoom is restored, and over the text. The colours and mode it sets are put
    // back afterwards, so the caller's context keeps its own.
    if (focused) {
        const COLORREF textColour = dc->SetTextColor(0x000000);
        const COLORREF backColour = dc->SetBkColor(0xFFFFFF);
        const int mode = dc->SetBkMode(plat::TRANSPARENT);
        dc->DrawFocusRect(area);
        dc->SetBkMode(mode);
        dc->SetBkColor(backColour);
        dc->SetTextColor(textColour);
    }
}
