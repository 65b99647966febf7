/*
 * Shows the moving splitter without repainting the dialog. Begin must come first, since Invert
 * draws into the picture it takes; paintEvent copies the changed parts to the screen, and End
 * drops the picture.
 */
#include "formula/CFormulaEditorDlgTracker.h"

#include "formula/CFormulaWnd.h"
#include "platform/gdi/DeviceContext.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace formula {

CFormulaEditorDlgTracker::CFormulaEditorDlgTracker(QWidget* dialog) : QWidget(dialog)
{
    // Mouse events pass through to the dialog below, whose handlers run the drag.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CFormulaEditorDlgTracker::Begin()
{
    // The tracker is a child of the dialog, so it would appear in the grabbed picture if it were
    // still visible.
    hide();
    m_picture = parentWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    m_picture.setDevicePixelRatio(1);
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    raise();
    show();
}

void CFormulaEditorDlgTracker::Invert(const plat::Rect& rect)
{
    plat::Rect inner = rect;
    inner.Deflate(1, 1);
    {
        const std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForImage(&m_picture);
        plat::Brush halftone = CFormulaWnd::CheckerBrush(0xFFFFFF);
        plat::Brush* old = dc->SelectObject(&halftone);
        dc->PatBlt(inner.left, inner.top, inner.Width(), inner.Height(), plat::PATINVERT);
        dc->SelectObject(old);
    }
    update(inner.left, inner.top, inner.Width(), inner.Height());
}

void CFormulaEditorDlgTracker::End()
{
    hide();
    m_picture = QImage();
}

void CFormulaEditorDlgTracker::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

} // namespace formula
