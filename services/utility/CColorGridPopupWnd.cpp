/*
 * Runs the shared life of the two colour popups, from the caller's values to the posted answer.
 * SetCall stores the colour, caption and palette of one opening, then OnCreate builds the tool
 * tips, finds the selected cell and prepares the swatch bitmap. Painting and hit testing work from
 * the same cell arithmetic, so a cell is hit where it is drawn. OnPopupClosed turns the last hot
 * item into a colour, running the colour dialog if the bottom button was chosen. Subclasses add an
 * extra button through the virtual hooks.
 */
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

constexpr int ColorGridLeft = 7;
// Displays with more bits per pixel than this show solid swatches.
constexpr int PaletteDisplayBits = 8;

// COLORREF keeps red in the low byte, so 0x0000FF is pure red.
QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

CColorGridPopupWnd::CColorGridPopupWnd(const NamedColor* table, int count, int gridTop, plat::Rect bottomButton,
                                       uint32_t defaultCaptionId, QByteArray (*swatchPicture)())
    : m_table(table),
      m_count(count),
      m_gridTop(gridTop),
      m_bottomButton(bottomButton),
      m_defaultCaptionId(defaultCaptionId),
      m_swatchPicture(swatchPicture)
{
}

CColorGridPopupWnd::~CColorGridPopupWnd() { DropPalette(); }

// Deletes the palette only if the popup made it, then clears both fields, so a second call does
// nothing.
void CColorGridPopupWnd::DropPalette()
{
    if (m_ownsPalette) plat::DeleteObject(m_palette);
    m_palette = nullptr;
    m_ownsPalette = false;
}

void CColorGridPopupWnd::SetCall(COLORREF current, const char* bottomCaption, plat::HWND notify, plat::HPALETTE palette)
{
    m_current = current;
    // A palette passed in stays the caller's (the designer passes its document's).
    DropPalette();
    m_palette = palette;
    // A null or empty caption falls back to the popup's default string.
    m_bottomCaption = bottomCaption && *bottomCaption ? bottomCaption : ToolwickString(m_defaultCaptionId);
    SetNotifyWindow(notify);
}

void CColorGridPopupWnd::ResetCall()
{
    m_current = 0;
    ClearParent();
    SetNotifyWindow(nullptr);
}

plat::Rect CColorGridPopupWnd::GridRect() const
{
    // Whole rows are counted, so the table size has to be a multiple of 8. With 40 colours and a
    // grid top of 7 the grid runs from 7 to 97.
    return {ColorGridLeft, m_gridTop, ColorGridLeft + Columns * CellSize, m_gridTop + (m_count / Columns) * CellSize};
}

plat::Rect CColorGridPopupWnd::CellRect(int item) const
{
    const int left = ColorGridLeft + CellSize * (item % Columns);
    const int top = m_gridTop + CellSize * (item / Columns);
    return {left, top, left + CellSize, top + CellSize};
}

int CColorGridPopupWnd::HitTest(plat::Point point) const
{
    if (m_bottomButton.PtInRect(point)) return BottomButton;
    if (const int extra = HitTestExtra(point); extra != NoItem) return extra;
    // With a grid top of 7, the point (50, 30) gives column 43 / 18 = 2 and row 23 / 18 = 1, which
    // is item 10.
    if (GridRect().PtInRect(point))
        return (point.x - ColorGridLeft) / CellSize + Columns * ((point.y - m_gridTop) / CellSize);
    return NoItem;
}

int CColorGridPopupWnd::SelectionFor(COLORREF current) const
{
    // The first match wins, so a colour listed twice selects its lower index.
    for (int i = 0; i < m_count; ++i)
        if (m_table[i].value == current) return i;
    return NoItem;
}

bool CColorGridPopupWnd::ExtraResult(int, COLORREF*) const { return false; }

int CColorGridPopupWnd::OnCreate()
{
    if (CGridPopupWnd::OnCreate() < 0) return -1;
    AddExtraTools();
    // Tool ids start at 1, one above the item index.
    for (int i = 0; i < m_count; ++i) AddTool(i + 1, CellRect(i), ToolwickString(m_table[i].nameId));
    m_selected = SelectionFor(m_current);

    // The component and its picture are loaded once and reused by later openings. If creation
    // fails the popup still opens, and PaintSwatch fills the cells with solid colours.
    if (!m_image) {
        plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, m_image.PutVoid());
        if (m_image) {
            const QByteArray picture = m_swatchPicture();
            m_image->LoadImageMemory(picture.constData(), static_cast<long>(picture.size()));
        }
    }
    const std::unique_ptr<plat::DeviceContext> screen = plat::DeviceContext::ForScreen();
    if (!screen) return -1;
    // A palette from the caller takes precedence; one made here is marked as owned so that
    // DropPalette deletes it.
    if (!m_palette && m_image) {
        m_palette = m_image->CreateImagePalette(screen.get());
        m_ownsPalette = m_palette != nullptr;
    }
    MakeSwatchBitmap();
    m_pressed = false;
    return 0;
}

void CColorGridPopupWnd::MakeSwatchBitmap()
{
    m_swatches = QImage();
    if (!m_image || !m_image->IsImageLoaded()) return;
    // Twelve pixels per cell is what remains of an 18-pixel cell after PaintItems takes 3 from
    // every side. Forty colours give a bitmap of 96 by 60.
    QImage bitmap(Columns * 12, (m_count / Columns) * 12, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        // The inner scope ends the drawing context before the bitmap is handed to m_swatches.
        const std::unique_ptr<plat::DeviceContext> memory = plat::DeviceContext::ForImage(&bitmap);
        const plat::Rect whole{0, 0, bitmap.width(), bitmap.height()};
        m_image->DrawImage(memory.get(), nullptr, &whole, nullptr, QOR_FIT_STRETCH, 0, nullptr);
    }
    m_swatches = bitmap;
}

void CColorGridPopupWnd::OnDestroy()
{
    CGridPopupWnd::OnDestroy();
    m_swatches = QImage();
    // The image component stays loaded; the palette and bitmap are rebuilt by the next OnCreate.
    DropPalette();
}

void CColorGridPopupWnd::PaintSwatch(QPainter& painter, int item, const plat::Rect& inner, bool solid) const
{
    if (solid || m_swatches.isNull()) {
        painter.fillRect(popup::ToQRect(inner), ToQColor(m_table[item].value));
        return;
    }
    // Item 10 is cut from (24, 12). The piece is drawn unscaled, so its size has to equal the
    // inner rectangle.
    const QRect source((item % Columns) * 12, (item / Columns) * 12, 12, 12);
    painter.drawImage(popup::ToQRect(inner).topLeft(), m_swatches, source);
}

void CColorGridPopupWnd::PaintItems(QPainter& painter)
{
    const int separatorY = GridRect().bottom + 3;
    painter.fillRect(QRect(5, separatorY, 148, 1), popup::Color(popup::SysColor::BtnShadow));
    painter.fillRect(QRect(5, separatorY + 1, 148, 1), popup::Color(popup::SysColor::BtnHighlight));
    PaintTextButton(painter, BottomButton, m_bottomButton, m_bottomCaption, true);
    PaintExtra(painter);

    const auto screen = plat::DeviceContext::ForScreen();
    // Without a screen context the depth is unknown, and solid colours are used.
    const bool solid = !screen || screen->GetDeviceCaps(plat::BITSPIXEL) > PaletteDisplayBits;
    for (int i = 0; i < m_count; ++i) {
        const plat::Rect cell = CellRect(i);
        painter.fillRect(popup::ToQRect(cell), popup::Color(popup::SysColor::BtnFace));
        plat::Rect inner = cell;
        inner.Deflate(3, 3);
        PaintSwatch(painter, i, inner, solid);
        // The frame comes after the swatch because its shadow line lies on the edge of the same
        // inner rectangle.
        PaintCellFrame(painter, i, cell);
    }
}

bool CColorGridPopupWnd::ChooseColor(COLORREF* color) const
{
    QColorDialog dialog(ToQColor(*color), QApplication::activeWindow());
    const int answer = plat::RunModal(
        "color", &dialog, [&dialog] { return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL; });
    // Returning here leaves the caller's colour untouched.
    if (answer != plat::IDOK) return false;
    const QColor chosen = dialog.currentColor();
    *color = static_cast<COLORREF>(chosen.red()) | (static_cast<COLORREF>(chosen.green()) << 8) |
             (static_cast<COLORREF>(chosen.blue()) << 16);
    return true;
}

void CColorGridPopupWnd::OnPopupClosed()
{
    DestroyWindow();
    // The hot item outlives the window and is what the user chose; m_accepted tells a choice from
    // a cancel.
    const int hot = HotItem();
    COLORREF extra = 0;
    if (m_accepted && hot >= 0 && hot < m_count) {
        m_current = m_table[hot].value;
        // The cast through int32_t keeps the sign, so NoFill arrives as -2.
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(m_current)));
    } else if (m_accepted && ExtraResult(hot, &extra)) {
        m_current = extra;
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(m_current)));
    } else if (m_accepted && hot == BottomButton) {
        // A cancelled dialog reports the colour passed in.
        ChooseColor(&m_current);
        PostResult(1, static_cast<plat::LPARAM>(static_cast<int32_t>(m_current)));
    } else {
        PostResult(0, 0);
    }
    // The per-call state is cleared after the result has been posted from it.
    m_current = 0;
    ResetPerCall();
    CPopupWnd::OnPopupClosed();
}
