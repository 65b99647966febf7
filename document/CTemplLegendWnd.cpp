/*
 * Paints one line that explains the template tab images: a lead text, then three pairs of image
 * and text inside a sunken frame. OnPaint moves a running x from piece to piece, and NeededWidth
 * adds up the same pieces beforehand so that the owner can size the strip. A change to a gap or
 * margin in one has to be made in the other.
 */
#include "document/CTemplLegendWnd.h"

#include "document/BinderlyStrings.h"
#include "document/TemplateTabImages.h"
#include "platform/ui/SystemInfo.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// NeededWidth sums these, while OnPaint names them one by one; both must use the same four.
constexpr UINT kLegendTexts[] = {IDS_LEGEND_COMMENT, IDS_LEGEND_SELECT_NONE, IDS_LEGEND_SELECT_ALL,
                                 IDS_LEGEND_SELECT_SOME};

} // namespace

int CTemplLegendWnd::NeededWidth(const QFont& font)
{
    // The frame and margin on both sides, each text with its 2 pixels, and the three images
    // with the gaps before (6 after the first text) and after them.
    const QFontMetrics metrics(font);
    int width = 4;
    for (UINT id : kLegendTexts) width += metrics.horizontalAdvance(QString::fromStdString(BinderlyString(id))) + 2;
    // Besides the texts and images the fixed part is 4 + 4 * 2 + 3 * 2 + 2 * 6 = 30 pixels. The 6
    // pixel gap counts twice because the first image has none.
    return width + 3 * (kTemplImageWidth + 2) + 2 * 6;
}

void CTemplLegendWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    const plat::Rect client = GetClientRect();
    const QColor face = TemplSystemColour(plat::COLOR_BTNFACE);
    painter.fillRect(client.left, client.top, client.Width(), client.Height(), face);
    painter.setPen(TemplSystemColour(plat::COLOR_BTNSHADOW));
    painter.drawLine(client.left, client.top, client.right - 1, client.top);
    painter.drawLine(client.left, client.top, client.left, client.bottom - 1);
    // Drawn after the shadow lines, so the bottom left and top right corner pixels take the
    // highlight colour.
    painter.setPen(TemplSystemColour(plat::COLOR_BTNHIGHLIGHT));
    painter.drawLine(client.left, client.bottom - 1, client.right - 1, client.bottom - 1);
    painter.drawLine(client.right - 1, client.top, client.right - 1, client.bottom - 1);

    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QRect area(client.left + 2, client.top + 2, client.Width() - 4, client.Height() - 4);
    const QFontMetrics metrics(m_font);
    int x = area.left();
    const auto text = [&](UINT id) {
        const QString line = QString::fromStdString(BinderlyString(id));
        const int width = metrics.horizontalAdvance(line) + 2;
        painter.drawText(QRect(x, area.top(), width, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        x += width;
    };
    const auto image = [&](int index, int gap) {
        x += gap;
        const QImage picture = TemplateStateImage(index, face);
        // In a strip lower than the image, the bottom of the image is cut off and the rest fills
        // the height.
        const int height = std::min(kTemplImageWidth, area.height());
        painter.drawImage(QPoint(x, area.top() + (area.height() - height) / 2), picture,
                          QRect(0, 0, kTemplImageWidth, height));
        x += kTemplImageWidth + 2;
    };
    text(IDS_LEGEND_COMMENT);
    image(kTemplImageNone, 0);
    text(IDS_LEGEND_SELECT_NONE);
    image(kTemplImageAll, 6);
    text(IDS_LEGEND_SELECT_ALL);
    image(kTemplImageSome, 6);
    text(IDS_LEGEND_SELECT_SOME);
}
