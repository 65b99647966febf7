#include "services/image/CImagePreviewButton.h"

#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

// The picture sits this far inside the frame.
constexpr int PictureInset = 7;

void Frame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

} // namespace

CImagePreviewButton::CImagePreviewButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize CImagePreviewButton::sizeHint() const
{
    return {186, 236};
}

void CImagePreviewButton::paintEvent(QPaintEvent*)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter(this);
    const QPalette pal = palette();
    const QRect whole = rect();
    painter.fillRect(whole, pal.color(QPalette::Base));
    Frame(painter, whole, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    Frame(painter, whole.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));

    if (image_ && (memoryMode_ || !path_.empty())) {
        // The picture is read again at every paint, so the preview follows the file.
        if (memoryMode_) {
            image_->LoadImageMemory(memory_.data(), static_cast<long>(memory_.size()));
        } else {
            image_->LoadImageFile(path_.c_str());
        }
        image_->SetTransparent(transparent_ && transparentColor_ != NoColor ? 1 : 0, transparentColor_);
        const plat::Rect box{PictureInset, PictureInset, width() - PictureInset, height() - PictureInset};
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        image_->DrawImage(dc.get(), nullptr, &box, nullptr, QOR_FIT_ASPECT, 0, nullptr);
    }
    QApplication::restoreOverrideCursor();
}
