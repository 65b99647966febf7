/*
 * Paints the preview as a two-pixel sunken frame with the picture fitted inside. Each paint loads
 * the bytes or the file into the image component, sets the transparency and then draws, so the
 * setters only store values and a change shows at the next paint.
 */
#include "services/image/CImagePreviewButton.h"

#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

// The picture sits this far inside the frame.
constexpr int PictureInset = 7;

void DrawSunkenFrame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
    // corners to the other colour.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

} // namespace

CImagePreviewButton::CImagePreviewButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

QSize CImagePreviewButton::sizeHint() const { return {186, 236}; }

void CImagePreviewButton::paintEvent(QPaintEvent*)
{
    // Override cursors form a stack, so this call needs the restore at the end on every way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter(this);
    const QPalette pal = palette();
    const QRect whole = rect();
    painter.fillRect(whole, pal.color(QPalette::Base));
    DrawSunkenFrame(painter, whole, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    DrawSunkenFrame(painter, whole.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));

    if (m_image && (m_memoryMode || !m_path.empty())) {
        // The picture is read again at every paint, so the preview follows the file.
        if (m_memoryMode) {
            m_image->LoadImageMemory(m_memory.data(), static_cast<long>(m_memory.size()));
        } else {
            m_image->LoadImageFile(m_path.c_str());
        }
        // Transparency needs both the switch and a real colour; NoColor turns it off.
        m_image->SetTransparent(m_transparent && m_transparentColor != NoColor ? 1 : 0, m_transparentColor);
        // At the hinted size of 186 by 236 the box runs from 7 to 179 and from 7 to 229.
        const plat::Rect box{PictureInset, PictureInset, width() - PictureInset, height() - PictureInset};
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        m_image->DrawImage(dc.get(), nullptr, &box, nullptr, QOR_FIT_ASPECT, 0, nullptr);
    }
    QApplication::restoreOverrideCursor();
}
