/*
 * Extends the shared colour grid with a second wide button above the cells, which stands for
 * NoFill. The base class calls the overrides here while it hit-tests, creates, paints and closes,
 * so the button takes part in each stage under the item number TopButton. Arrow keys use their own
 * order, since GridNeighbour knows one wide button.
 */
#include "services/utility/CFillColorPopupWnd.h"

#include "platform/ui/VirtualKeys.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/SwatchPictures.h"
#include "services/utility/ToolwickStrings.h"

#include <QPainter>

namespace {

constexpr uint32_t NoFillId = 40102;
constexpr uint32_t MoreFillColorsId = 40103;
// Has to stay the last index of FillTable, because NextItem takes its bounds from here.
constexpr int LastFillItem = 63;

} // namespace

CFillColorPopupWnd::CFillColorPopupWnd()
    : CColorGridPopupWnd(FillTable().data(), static_cast<int>(FillTable().size()), 35, {5, 187, 153, 212},
                         MoreFillColorsId, &FillSwatchPicture)
{
}

void CFillColorPopupWnd::SetTopCaption(const char* caption)
{
    // The default string is chosen here and not while painting, so the button has no text until
    // this has been called.
    m_topCaption = caption && *caption ? caption : ToolwickString(NoFillId);
}

int CFillColorPopupWnd::HitTestExtra(plat::Point point) const
{
    return TopButtonRect().PtInRect(point) ? TopButton : NoItem;
}

void CFillColorPopupWnd::AddExtraTools() { AddTool(BottomButton, TopButtonRect(), m_topCaption); }

int CFillColorPopupWnd::SelectionFor(COLORREF current) const
{
    // NoFill is a marker and not a table colour, so it is tested before the table search.
    return current == NoFill ? TopButton : CColorGridPopupWnd::SelectionFor(current);
}

bool CFillColorPopupWnd::ExtraResult(int hot, COLORREF* color) const
{
    // Returning false makes the base class go on to test for the bottom button.
    if (hot != TopButton) return false;
    *color = NoFill;
    return true;
}

void CFillColorPopupWnd::PaintExtra(QPainter& painter)
{
    const plat::Rect button = TopButtonRect();
    if (SelectedItem() == TopButton) {
        popup::FillHalftone(painter, button);
        popup::DrawSunken(painter, button);
    } else {
        // The empty text makes this draw the hot or pressed look alone; the caption is drawn
        // below, inside its frame.
        PaintTextButton(painter, TopButton, button, "", false);
    }
    plat::Rect textFrame = button;
    textFrame.Deflate(3, 3);
    popup::FrameRect(painter, textFrame, popup::Color(popup::SysColor::BtnShadow));
    painter.setFont(PopupFont());
    painter.setPen(popup::Color(popup::SysColor::BtnText));
    painter.drawText(popup::ToQRect(textFrame), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(m_topCaption));
}

int CFillColorPopupWnd::NextItem(int virtualKey, int hot) const
{
    // The keys run in a ring: TopButton, cells 0 to 63, BottomButton, and back to TopButton.
    if (hot < 0) return TopButton;
    switch (virtualKey) {
    case plat::VK_LEFT:
        if (hot == TopButton) return BottomButton;
        if (hot == BottomButton) return LastFillItem;
        return hot == 0 ? TopButton : hot - 1;
    case plat::VK_UP:
        if (hot == TopButton) return BottomButton;
        if (hot == BottomButton) return LastFillItem;
        return hot >= Columns ? hot - Columns : TopButton;
    case plat::VK_RIGHT:
        if (hot == TopButton) return 0;
        if (hot == LastFillItem) return BottomButton;
        if (hot == BottomButton) return TopButton;
        return hot + 1;
    case plat::VK_DOWN:
        if (hot == BottomButton) return TopButton;
        if (hot == TopButton) return 0;
        // From cell 55 this moves to 63; cells 56 to 63 are the last row and lead to BottomButton.
        return hot < LastFillItem + 1 - Columns ? hot + Columns : BottomButton;
    default: return hot;
    }
}
