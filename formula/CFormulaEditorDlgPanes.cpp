// The Formula Editor's pane frames and captions, and dragging the splitters between panes.
#include "formula/CFormulaEditorDlg.h"

#include "formula/CFormulaEditorDlgTracker.h"
#include "platform/core/Locale.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/SystemInfo.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <cstring>
#include <memory>

namespace formula {

namespace {

// Indexed by pane number minus kFieldPane, so the order here must follow the order of the palette
// panes.
constexpr const char* kPaneCaptions[] = {"Field Tree", "Operator Tree", "Function Tree",
                                         "Variable Tree"}; // 40003-40006
constexpr uint32_t kLocaleSimplifiedChinese = 2052;
// The caption strip lies from this far below the pane area's top ...
constexpr int kCaptionTop = 2;
// ... to this far.
constexpr int kCaptionBottom = 20;

plat::Point PointOf(const QMouseEvent* event)
{
    return {event->position().toPoint().x(), event->position().toPoint().y()};
}

// Cursors 1013 (over a splitter between palettes: two bars with arrows left and right)
// and 1014 (over the splitter above the formula window: the same turned upright), 32 x 32.
QCursor SplitterCursor(bool upright)
{
    // The picture starts fully transparent, so only the bars and arrows show over the dialog.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the cursor; a pixmap
        // should not be copied while it is still being painted on.
        QPainter painter(&picture);
        // This matrix swaps x and y: the bar 2 wide and 20 high at (13, 6) becomes one 20 wide and
        // 2 high at (6, 13), and the left and right arrows point up and down.
        if (upright) painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        painter.setPen(Qt::white);
        painter.setBrush(Qt::black);
        painter.drawRect(13, 6, 2, 20);
        painter.drawRect(17, 6, 2, 20);
        painter.drawPolygon(QPolygon({QPoint(4, 16), QPoint(10, 10), QPoint(10, 22)}));
        painter.drawPolygon(QPolygon({QPoint(28, 16), QPoint(22, 10), QPoint(22, 22)}));
    }
    return QCursor(picture, 16, 16);
}

} // namespace

plat::LogFont CFormulaEditorDlg::CaptionFont(uint32_t locale)
{
    plat::LogFont lf;
    lf.lfHeight = 9;
    lf.lfWeight = plat::FW_NORMAL;
    std::strcpy(lf.lfFaceName, "MS Sans Serif"); // 40002
    if (locale == plat::LOCALE_JA_JP || locale == kLocaleSimplifiedChinese) {
        lf.lfCharSet = locale == plat::LOCALE_JA_JP ? 128 : 134;
        // A negative height asks for the height of the characters, a positive one for that of the
        // whole cell. Only Japanese changes it; Simplified Chinese keeps 9.
        if (locale == plat::LOCALE_JA_JP) lf.lfHeight = -12;
        lf.lfPitchAndFamily = 0x31;
    }
    return lf;
}

void CFormulaEditorDlg::paintEvent(QPaintEvent* event)
{
    CHelpDialog::paintEvent(event);
    const std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPaintDevice(this);
    const COLORREF shadow = plat::GetSysColor(plat::COLOR_3DSHADOW);
    const COLORREF highlight = plat::GetSysColor(plat::COLOR_3DHIGHLIGHT);
    const plat::Rect area = PaneArea();
    // A frame only 2 pixels high is a shadow line directly above a highlight line, which reads as
    // an etched groove.
    dc->Draw3dRect({area.left, area.top, area.right, area.top + 2}, shadow, highlight);
    // Takes the pane by value, so shrinking it for the frame leaves the rectangles in m_layout as
    // they are.
    auto sunken = [&](plat::Rect pane) {
        pane.Deflate(1, 1);
        dc->Draw3dRect(pane, shadow, highlight);
    };
    sunken(m_layout.m_panes[FormulaEditorLayout::kFormulaPane]);
    plat::Font font(CaptionFont(plat::SystemLocale()));
    plat::Font* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(plat::TRANSPARENT);
    dc->SetTextColor(plat::GetSysColor(plat::COLOR_BTNTEXT));
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane) {
        if (!m_layout.m_visible[size_t(pane)]) continue;
        const plat::Rect& rect = m_layout.m_panes[size_t(pane)];
        // The caption takes its left and right from the pane but its height from the top of the
        // pane area.
        plat::Rect caption{rect.left, area.top + kCaptionTop, rect.right, area.top + kCaptionBottom};
        dc->Draw3dRect(caption, shadow, highlight);
        dc->DrawText(kPaneCaptions[pane - FormulaEditorLayout::kFieldPane], &caption,
                     plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
        sunken(rect);
    }
    // The local font is destroyed when the method returns, so it must be out of the device context
    // by then.
    dc->SelectObject(oldFont);
}

// Setting m_splitter is what marks a drag as running for the mouse handlers. The tracker must take
// its picture before the first Invert, because the rectangle is drawn into that picture.
void CFormulaEditorDlg::BeginSplitterDrag(int splitter)
{
    m_splitter = splitter;
    m_dragStart = m_dragRect = m_layout.SplitterRect(splitter);
    m_tracker->Begin();
    // The press holds the mouse for the dialog until the button goes up.
    m_tracker->Invert(m_dragRect);
}

void CFormulaEditorDlg::EndSplitterDrag(bool commit)
{
    // Drawing the rectangle again removes it.
    m_tracker->Invert(m_dragRect);
    m_tracker->End();
    // The number is kept in a local because the drag state is cleared first, for a commit and a
    // cancel alike. A cancelled drag returns before the layout is touched.
    const int splitter = m_splitter;
    m_splitter = FormulaEditorLayout::kNoSplitter;
    if (!commit) return;
    m_layout.MoveSplitter(splitter, m_dragStart, m_dragRect, PaneArea());
    PositionPanes();
    update();
}

void CFormulaEditorDlg::mousePressEvent(QMouseEvent* event)
{
    if (m_splitter != FormulaEditorLayout::kNoSplitter) {
        // The cancelling press ends here, so it cannot start another drag or reach the base class.
        EndSplitterDrag(false);
        return;
    }
    const int splitter = m_layout.HitTestSplitter(PointOf(event), PaneArea());
    if (event->button() == Qt::LeftButton && splitter != FormulaEditorLayout::kNoSplitter) {
        BeginSplitterDrag(splitter);
        return;
    }
    CHelpDialog::mousePressEvent(event);
}

void CFormulaEditorDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_splitter == FormulaEditorLayout::kNoSplitter) {
        const int splitter = m_layout.HitTestSplitter(PointOf(event), PaneArea());
        // No drag is running, so this only picks the cursor. Splitter 0 is the one above the
        // formula window and gets the upright form.
        if (splitter == FormulaEditorLayout::kNoSplitter) unsetCursor();
        else setCursor(SplitterCursor(splitter == 0));
        CHelpDialog::mouseMoveEvent(event);
        return;
    }
    const plat::Rect moved = m_layout.TrackSplitter(m_splitter, m_dragStart, PointOf(event), PaneArea());
    // While the rectangle stays put there is nothing to redraw, which spares two inversions.
    if (moved == m_dragRect) return;
    // The old rectangle must be inverted at exactly the place it was drawn before m_dragRect
    // changes; otherwise its trace stays in the picture.
    m_tracker->Invert(m_dragRect);
    m_dragRect = moved;
    m_tracker->Invert(m_dragRect);
}

void CFormulaEditorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not commit the drag.
    if (m_splitter != FormulaEditorLayout::kNoSplitter && event->button() == Qt::LeftButton) {
        EndSplitterDrag(true);
        return;
    }
    CHelpDialog::mouseReleaseEvent(event);
}

} // namespace formula
