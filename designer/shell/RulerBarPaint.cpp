// Composing a ruler: scale, band, labels, frames, guide markers, mouse line, marks and
// read-outs, along either axis.
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/RulerBar.h"
#include "designer/view/print/DesignerResources.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/SystemInfo.h"
#include "resources/panelry/api/PanelryResources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

constexpr unsigned kReadoutFontString = 40076;
constexpr QRgb kReadoutFill = qRgb(0xFF, 0xFF, 0xC0);
constexpr QRgb kMouseLineColour = qRgb(0x00, 0x80, 0x80);
constexpr QRgb kMarkLineColour = qRgb(0xBF, 0xBF, 0xBF);

// Rectangles and lines given along the ruler's axis and across it.
struct RulerAxes {
    bool horizontal;
    // Both ends are inclusive, because a QRect made from two points contains its bottom-right
    // point. Span(10, 19, 4, 19) is 10 pixels long and 16 across on either axis, so a caller
    // holding an exclusive end passes one less, as Compose does for the band.
    QRect Span(int along0, int along1, int across0, int across1) const
    {
        return horizontal ? QRect(QPoint(along0, across0), QPoint(along1, across1))
                          : QRect(QPoint(across0, along0), QPoint(across1, along1));
    }
    QLine Across(int along, int across0, int across1) const
    {
        return horizontal ? QLine(along, across0, along, across1) : QLine(across0, along, across1, along);
    }
    QLine Along(int across, int along0, int along1) const
    {
        return horizontal ? QLine(along0, across, along1, across) : QLine(across, along0, across, along1);
    }
};

QFont RulerFont(const std::string& face)
{
    // The size is fixed in pixels, not points, because the label and read-out boxes are laid out
    // in pixels too. An empty face, which a resource string may give, falls back to Arial.
    QFont font(QString::fromStdString(face.empty() ? std::string("Arial") : face));
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    return font;
}

QRgb SystemRgb(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    // A COLORREF keeps red in its low byte and blue in its third, the reverse of QRgb, so the
    // bytes are taken apart and reordered: 0x00112233 becomes red 0x33, green 0x22, blue 0x11.
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The marker bitmaps are drawn in the classic button greys; they follow the system's
// button colours, and their pure green shows black.
QRgb MarkerColour(QRgb pixel)
{
    switch (pixel & 0xFFFFFFu) {
    case 0x808080u: return SystemRgb(plat::COLOR_BTNSHADOW);
    case 0x000000u: return SystemRgb(plat::COLOR_3DDKSHADOW);
    case 0xC0C0C0u: return SystemRgb(plat::COLOR_BTNFACE);
    case 0xFFFFFFu: return SystemRgb(plat::COLOR_BTNHIGHLIGHT);
    case 0x00FF00u: return qRgb(0, 0, 0);
    default: return pixel;
    }
}

// A marker sprite: the image half, in the system's colours, where the mask half is dark.
QImage MarkerSprite(unsigned id, bool horizontal)
{
    const QImage sheet = DesignerResources().Picture(PANELRY_BITMAP, id).toImage();
    const int w = horizontal ? 9 : 8;
    const int h = horizontal ? 8 : 9;
    QImage sprite(w, h, QImage::Format_ARGB32);
    sprite.fill(Qt::transparent);
    // The sheet holds image and mask side by side, hence twice the width. A sheet that is too
    // small, or a null one, yields a fully transparent sprite, so the marker draws nothing and the
    // pixel reads below stay in range.
    if (sheet.width() < 2 * w || sheet.height() < h) return sprite;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(sheet.pixel(x + w, y)) < 128)
                sprite.setPixel(x, y, MarkerColour(sheet.pixel(x, y)) | 0xFF000000u);
    return sprite;
}

} // namespace

// Repaints the whole ruler into m_buffer. The order of the steps is the stacking order: each one
// may cover what came before, so the read-outs come last.
void RulerBar::Compose()
{
    const plat::Rect client = GetClientRect();
    // At least one pixel each way, since a painter cannot open on an empty image.
    const QSize size(std::max(client.Width(), 1), std::max(client.Height(), 1));
    if (m_buffer.size() != size) m_buffer = QImage(size, QImage::Format_RGB32);
    const QPalette palette = GetWidget() ? GetWidget()->palette() : QApplication::palette();
    const RulerAxes axes{m_horizontal};
    const int thickness = Thickness();

    QPainter painter(&m_buffer);
    painter.fillRect(m_buffer.rect(), palette.button());
    // The printable band between the printer margins.
    const LONG marginStart = m_horizontal ? m_info[2] : m_info[3];
    const LONG marginEnd = m_horizontal ? m_info[4] : m_info[5];
    const int bandStart = RulerPixel(m_metrics, marginStart);
    // The end margin is measured back from the far page edge. With 10 units per pixel, origin 1,
    // scroll 0, offset 25, a page of 2100 and a margin of 100, this is 200 + 1 + 25 = 226, and the
    // band's last pixel is 225.
    const int bandEnd = RulerPixel(m_metrics, m_metrics.pageExtent - marginEnd);
    painter.fillRect(axes.Span(bandStart, bandEnd - 1, 4, 19), palette.light());

    DrawScale(painter);
    const std::vector<LONG> guides = Guides();
    // The guide being dragged is left out at its stored place, because the next step draws it at
    // m_guidePosition. While a new guide is being created, all the stored ones are drawn.
    for (size_t i = 0; i < guides.size(); ++i)
        if (m_creating || !m_tracking || static_cast<LONG>(i) != m_guideIndex)
            DrawMarker(painter, RulerPixel(m_metrics, guides[i]), false);
    if (m_tracking && !m_outside) DrawMarker(painter, RulerPixel(m_metrics, m_guidePosition), true);
    DrawFrames(painter, bandStart, bandEnd);
    // Clears the corner of the horizontal ruler after the scale, markers and frames, so that
    // whatever scrolled into it is covered.
    if (m_horizontal) painter.fillRect(QRect(QPoint(2, 3), QPoint(23, thickness - 1)), palette.button());
    if (!m_tracking) DrawMouseLine(painter);

    if (m_positionMark || m_extentMark) {
        painter.setPen(QColor(kMarkLineColour));
        // The start line and the read-out serve both kinds of mark; only an extent has a second
        // line.
        painter.drawLine(axes.Across(RulerPixel(m_metrics, m_markStart), 5, thickness - 4));
        if (m_extentMark) painter.drawLine(axes.Across(RulerPixel(m_metrics, m_markEnd), 5, thickness - 4));
        DrawReadout(painter, RulerPixel(m_metrics, m_markStart), ReadoutText());
    }
    if (m_tracking && !m_outside && m_component) {
        double display = 0;
        m_component->ToDisplayUnits(m_guidePosition, &display, 3);
        // The marker reaches 4 pixels past its position, so starting 6 further on leaves a gap of
        // one pixel, unless RulerReadoutStart has to pull the box back.
        DrawReadout(painter, RulerPixel(m_metrics, m_guidePosition) + 6, RulerNumber(display, m_metrics.unit));
    }
}

void RulerBar::DrawScale(QPainter& painter) const
{
    const QPalette palette = GetWidget() ? GetWidget()->palette() : QApplication::palette();
    const RulerAxes axes{m_horizontal};
    const int half = Thickness() / 2;
    painter.setPen(palette.color(QPalette::Dark));
    // A long tick covers 8 pixels across the ruler and a short one 4, both placed relative to its
    // middle.
    for (const RulerTick& tick : RulerTicks(m_metrics))
        painter.drawLine(tick.longTick ? axes.Across(tick.pixel, half - 2, half + 5)
                                       : axes.Across(tick.pixel, half, half + 3));

    painter.setFont(RulerFont("Arial"));
    painter.setPen(palette.color(QPalette::WindowText));
    for (const RulerLabelMark& mark : RulerMarks(m_metrics)) {
        const QString text = QString::number(mark.label);
        if (m_horizontal) {
            painter.drawText(QRect(QPoint(mark.pixel - 8, 6), QPoint(mark.pixel + 10, 20)), Qt::AlignCenter, text);
            continue;
        }
        // Turned a quarter to the left, centred on the mark (further for two digits).
        const int centre = mark.pixel + (mark.label >= 10 ? 14 : 10);
        painter.save();
        // After the turn the text's x axis points up the ruler, so a rectangle centred on the
        // origin puts the number's middle at this point. Without the save and restore the turns
        // would add up from label to label.
        painter.translate(13, centre);
        painter.rotate(-90);
        painter.drawText(QRect(-20, -7, 40, 14), Qt::AlignCenter, text);
        painter.restore();
    }
}

void RulerBar::DrawFrames(QPainter& painter, int bandStart, int bandEnd) const
{
    const QPalette palette = GetWidget() ? GetWidget()->palette() : QApplication::palette();
    const int thickness = Thickness();
    const int extent = Extent();
    const RulerAxes axes{m_horizontal};
    // The sunken frame around the scale, then the raised one around the band.
    const int first = m_horizontal ? 23 : 0;
    // The bottom-right colour is drawn second and so takes the corners both pairs of lines share.
    // Dark at the top left looks sunken, light looks raised.
    const auto frame = [&](int along0, int along1, int across0, int across1, const QColor& topLeft,
                           const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(axes.Along(across0, along0, along1));
        painter.drawLine(axes.Across(along0, across0, across1));
        painter.setPen(bottomRight);
        painter.drawLine(axes.Along(across1, along0, along1));
        painter.drawLine(axes.Across(along1, across0, across1));
    };
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    frame(first, extent - 1, 4, thickness - 3, shadow, light);
    // One pixel inside the previous frame with the colours swapped, so the two together look like
    // an etched groove.
    frame(first + 1, extent - 2, 5, thickness - 4, light, shadow);
    // The band's frame sits just outside the band but is held within the ruler. On a horizontal
    // ruler a band scrolled to end at pixel 10 gives band0 = 23 and band1 = 11, and no frame is
    // drawn.
    const int band0 = std::max(first, bandStart - 1);
    const int band1 = std::min(extent - 1, bandEnd + 1);
    if (band0 < band1) {
        frame(band0, band1, 4, thickness - 3, shadow, light);
        frame(band0 + 1, band1 - 1, 5, thickness - 4, palette.color(QPalette::Midlight),
              palette.color(QPalette::Midlight));
    }
}

void RulerBar::DrawMarker(QPainter& painter, int pixel, bool dragged) const
{
    // 434 and 435 are the resting and dragged markers of the horizontal ruler, 436 and 437 those
    // of the vertical one.
    const unsigned id = (m_horizontal ? 434 : 436) + (dragged ? 1 : 0);
    const QImage sprite = MarkerSprite(id, m_horizontal);
    // The sprite is 9 pixels long along the ruler, so starting 4 before the position centres it
    // there, matching the reach of RulerGuideHit.
    painter.drawImage(m_horizontal ? QPoint(pixel - 4, 11) : QPoint(11, pixel - 4), sprite);
}

void RulerBar::DrawMouseLine(QPainter& painter) const
{
    // A coordinate of -1 stands for no mouse position, and a position or extent mark takes the
    // line's place.
    if (m_positionMark || m_extentMark || m_mouse.x == -1 || m_mouse.y == -1) return;
    painter.save();
    // Exclusive-or keeps the line visible on differing backgrounds: over white, 0x008080 gives
    // 0xFF7F7F. The restore below returns to normal drawing, which the read-outs need.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QColor(kMouseLineColour));
    painter.drawLine(RulerAxes{m_horizontal}.Across(m_horizontal ? m_mouse.x : m_mouse.y, 6, 19));
    painter.restore();
}

void RulerBar::DrawReadout(QPainter& painter, int pixel, const std::string& text) const
{
    if (text.empty()) return;
    const QPalette palette = GetWidget() ? GetWidget()->palette() : QApplication::palette();
    const QFont font = RulerFont(DesignerResources().String(kReadoutFontString));
    const QString label = QString::fromStdString(text);
    const int textWidth = QFontMetrics(font).horizontalAdvance(label);
    const int start = RulerReadoutStart(pixel, textWidth, Extent(), m_horizontal);
    // The inclusive end makes the box textWidth + 6 pixels long, the length RulerReadoutStart
    // reserves: width 30 from pixel 23 covers 23 to 58.
    const QRect box = RulerAxes{m_horizontal}.Span(start, start + textWidth + 5, 5, Thickness() - 4);
    painter.save();
    painter.setPen(palette.color(QPalette::Shadow));
    // The fill and outline that follow cover this shifted rectangle except at its right and bottom
    // edges, which remain as a shadow.
    painter.drawRect(box.translated(1, 1));
    painter.fillRect(box, QColor(kReadoutFill));
    painter.setPen(palette.color(QPalette::Button));
    painter.drawRect(box);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    const QRect inner = box.adjusted(1, 1, -1, -1);
    painter.setClipRect(inner);
    if (m_horizontal) {
        painter.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, label);
    } else {
        // The origin moves to the lower left so that the turned text reads upwards; the rectangle
        // then takes its width from the box's height and the other way round.
        painter.translate(inner.left() + 1, inner.bottom() - 2);
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, inner.height(), inner.width()), Qt::AlignLeft | Qt::AlignTop, label);
    }
    painter.restore();
}
