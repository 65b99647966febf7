#include "services/utility/CColorGridPopupWnd.h"

#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/SwatchPictures.h"
#include "services/utility/ToolwickStrings.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

namespace {

constexpr int GridLeft = 7;
// Displays with more bits per pixel than this show solid swatches.
constexpr int PaletteDisplayBits = 8;

QColor ToQColor(COLORREF c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

CColorGridPopupWnd::CColorGridPopupWnd(const NamedColor* table, int count, int gridTop, plat::Rect bottomButton,
                                       uint32_t defaultCaptionId, QByteArray (*swatchPicture)())
    : table_(table), count_(count), gridTop_(gridTop), bottomButton_(bottomButton),
      defaultCaptionId_(defaultCaptionId), swatchPicture_(swatchPicture)
{
}

CColorGridPopupWnd::~CColorGridPopupWnd()
{
    DropPalette();
}

void CColorGridPopupWnd::DropPalette()
{
    if (ownsPalette_) plat::DeleteObject(palette_);
    palette_ = nullptr;
    ownsPalette_ = false;
}

void CColorGridPopupWnd::SetCall(COLORREF current, const char* bottomCaption, plat::HWND notify,
                                 plat::HPALETTE palette)
{
    current_ = current;
    // A palette passed in stays the caller's (the designer passes its document's).
    DropPalette();
    palette_ = palette;
    bottomCaption_ = bottomCaption && *bottomCaption ? bottomCaption : ToolwickString(defaultCaptionId_);
    SetNotifyWindow(notify);
}

void CColorGridPopupWnd::ResetCall()
{
    current_ = 0;
    ClearParent();
    SetNotifyWindow(nullptr);
}

plat::Rect CColorGridPopupWnd::GridRect() const
{
    return {GridLeft, gridTop_, GridLeft + Columns * CellSize, gridTop_ + (count_ / Columns) * CellSize};
}

plat::Rect CColorGridPopupWnd::CellRect(int item) const
{
    const int left = GridLeft + CellSize * (item % Columns);
    const int top = gridTop_ + CellSize * (item / Columns);
    return {left, top, left + CellSize, top + CellSize};
}

int CColorGridPopupWnd::HitTest(plat::Point point) const
{
    if (bottomButton_.PtInRect(point)) return BottomButton;
    if (const int extra = HitTestExtra(point); extra != NoItem) return extra;
    if (GridRect().PtInRect(point)) return (point.x - GridLeft) / CellSize + Columns * ((point.y - gridTop_) / CellSize);
    return NoItem;
}

int CColorGridPopupWnd::SelectionFor(COLORREF current) const
{
    for (int i = 0; i < count_; ++i)
        if (table_[i].value == current) return i;
    return NoItem;
}

bool CColorGridPopupWnd::ExtraResult(int, COLORREF*) const
{
    return false;
}

int CColorGridPopupWnd::OnCreate()
{
    if (CGridPopupWnd::OnCreate() < 0) return -1;
    AddExtraTools();
    for (int i = 0; i < count_; ++i) AddTool(i + 1, CellRect(i), ToolwickString(table_[i].nameId));
    selected_ = SelectionFor(current_);

    if (!image_) {
        plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, image_.PutVoid());
        if (image_) {
            const QByteArray picture = swatchPicture_();
            image_->LoadImageMemory(picture.constData(), static_cast<long>(picture.size()));
        }
    }
    const std::unique_ptr<plat::DeviceContext> screen = plat::DeviceContext::ForScreen();
    if (!screen) return -1;
    if (!palette_ && image_) {
        palette_ = image_->CreateImagePalette(screen.get());
        ownsPalette_ = palette_ != nullptr;
    }
    MakeSwatchBitmap();
    pressed_ = false;
    return 0;
}

void CColorGridPopupWnd::MakeSwatchBitmap()
{
    swatches_ = QImage();
    if (!image_ || !image_->IsImageLoaded()) return;
    QImage bitmap(Columns * 12, (count_ / Columns) * 12, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        const std::unique_ptr<plat::DeviceContext> memory = plat::DeviceContext::ForImage(&bitmap);
        const plat::Rect whole{0, 0, bitmap.width(), bitmap.height()};
        image_->DrawImage(memory.get(), nullptr, &whole, nullptr, QOR_FIT_STRETCH, 0, nullptr);
    }
    swatches_ = bitmap;
}

void CColorGridPopupWnd::OnDestroy()
{
    CGridPopupWnd::OnDestroy();
    swatches_ = QImage();
    DropPalette();
}

void CColorGridPopupWnd::PaintSwatch(QPainter& painter, int item, const plat::Rect& inner, bool solid) const
{
    if (solid || swatches_.isNull()) {
        painter.fillRect(popup::ToQRect(inner), ToQColor(table_[item].value));
        return;
    }
    const QRect source((item % Columns) * 12, (item / Columns) * 12, 12, 12);
    painter.drawImage(popup::ToQRect(inner).topLeft(), swatches_, source);
}

void CColorGridPopupWnd::PaintItems(QPainter& painter)
{
    const int separatorY = GridRect().bottom + 3;
    painter.fillRect(QRect(5, separatorY, 148, 1), popup::Color(popup::SysColor::BtnShadow));
    painter.fillRect(QRect(5, separatorY + 1, 148, 1), popup::Color(popup::SysColor::BtnHighlight));
    PaintTextButton(painter, BottomButton, bottomButton_, bottomCaption_, true);
    PaintExtra(painter);

    const auto screen = plat::DeviceContext::ForScreen();
    const bool solid = !screen || screen->GetDeviceCaps(plat::BITSPIXEL) > PaletteDisplayBits;
    for (int i = 0; i < count_; ++i) {
        const plat::Rect cell = CellRect(i);
        painter.fillRect(popup::ToQRect(cell), popup::Color(popup::SysColor::BtnFace));
        plat::Rect inner = cell;
        inner.Deflate(3, 3);
        PaintSwatch(painter, i, inner, solid);
        PaintCellFrame(painter, i, cell);
    }
}

bool CColorGridPopupWnd::ChooseColor(COLORREF* color) const
{
    QColorDialog dialog(ToQColor(*color), QApplication::activeWindow());
    const int answer = plat::RunModal("color", &dialog, [&dialog] {
        return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
    if (answer != plat::IDOK) return false;
    const QColor chosen = dialog.currentColor();
    *color = static_cast<COLORREF>(chosen.red()) | (static_cast<COLORREF>(chosen.green()) << 8) |
             (static_cast<COLORREF>(chosen.blue()) << 16);
    return true;
}

void CColorGridPopupWnd::OnPopupClosed()
{
    DestroyWindow();
    const int hot = HotItem();
    COLORREF extra = 0;
    if (accepted_ && hot >= 0 && hot < count_) {
        current_ = table_[hot].value;
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(current_)));
    } else if (accepted_ && ExtraResult(hot, &extra)) {
        current_ = extra;
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(current_)));
    } else if (accepted_ && hot == BottomButton) {
        // A cancelled dialog reports the colour passed in.
        ChooseColor(&current_);
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(current_)));
    } else {
        PostResult(0, 0);
    }
    current_ = 0;
    ResetPerCall();
    CPopupWnd::OnPopupClosed();
}
