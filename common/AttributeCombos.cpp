/*
 * Fills and paints three owner-drawn combos. Fill sets the item heights, creates the items and,
 * for widths and shadows, recolours a glyph strip with the combo's palette; DrawContent later
 * turns an item index into a pen style, a strip cell or a text. Fill has to run before painting,
 * and again before a changed palette reaches the strips.
 */
#include "common/AttributeCombos.h"

#include "common/ResourceBitmaps.h"
#include "common/ResourceStrings.h"

#include <QComboBox>
#include <QPainter>

namespace {

constexpr UINT kNoLineText = 40042;
constexpr UINT kHairlineText = 40043;
// Ordered by item index, not by resource number: item 0 shows 40048, item 1 shows 40044.
constexpr UINT kShadowTexts[CShadowPositionCombo::kItemCount] = {40048, 40044, 40045, 40046, 40047};
constexpr int kTextInset = 2;
constexpr UINT kShadowGlyphs = 401;
constexpr UINT kFractionGlyphs = 402;
// Strip colours that Fill swaps for palette colours. Red, green and blue are equal in each, so the
// byte order of COLORREF makes no difference.
constexpr COLORREF kKeyBlack = 0x000000;
constexpr COLORREF kKeyWhite = 0xFFFFFF;
constexpr COLORREF kKeyLightGrey = 0xC0C0C0;

// left is an offset from the rectangle's left edge, not a painter coordinate.
void DrawItemText(QPainter& painter, const QRect& rect, int left, const QString& text)
{
    painter.drawText(rect.adjusted(left, 0, -kTextInset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
}

void AddItems(QComboBox* combo, int count)
{
    combo->clear();
    // The texts stay empty because DrawContent works out what to show from the index.
    for (int i = 0; i < count; ++i) combo->addItem(QString());
}

} // namespace

void CLineStyleCombo::Fill(BOOL withNone)
{
    SetItemHeights(15, 15);
    if (QComboBox* combo = Combo()) AddItems(combo, withNone ? 6 : 5);
}

void CLineStyleCombo::DrawContent(QPainter& painter, const QRect& rect, int index, ItemState)
{
    if (index < 0 || index > 5) return;
    if (index == 5) {
        DrawItemText(painter, rect, kTextInset, QString::fromStdString(LoadResourceString(kNoLineText)));
        return;
    }
    // Index 5 has returned above, so indexes 0 to 4 stay inside this array.
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    QPen pen = painter.pen();
    pen.setWidth(1);
    pen.setStyle(kStyles[index]);
    painter.setPen(pen);
    const int y = rect.top() + rect.height() / 2;
    painter.drawLine(rect.left() + kTextInset, y, rect.right() - kTextInset, y);
}

void CLineWidthCombo::Fill()
{
    SetItemHeights(15, 15);
    QComboBox* combo = Combo();
    if (!combo) return;
    AddItems(combo, kItemCount);
    const QImage strip = LoadVlxBitmap(kFractionGlyphs);
    const QPalette palette = combo->palette();
    // DrawContent relies on this slot order: 0 selected, 1 normal, 2 disabled.
    m_fractions[0] = MapBitmapColors(strip, {{kKeyBlack, palette.color(QPalette::HighlightedText)},
                                             {kKeyLightGrey, palette.color(QPalette::Highlight)}});
    m_fractions[1] = MapBitmapColors(
        strip, {{kKeyBlack, palette.color(QPalette::Text)}, {kKeyLightGrey, palette.color(QPalette::Base)}});
    m_fractions[2] = MapBitmapColors(strip, {{kKeyBlack, palette.color(QPalette::Disabled, QPalette::Text)},
                                             {kKeyLightGrey, palette.color(QPalette::Button)}});
}

void CLineWidthCombo::DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state)
{
    if (index < 0 || index >= kItemCount) return;
    if (index == 0) {
        DrawItemText(painter, rect, kTextInset, QString::fromStdString(LoadResourceString(kHairlineText)));
        return;
    }
    if (index <= 3) {
        // Disabled wins over selected. Items 1 to 3 take the 7 by 9 cells at x 0, 7 and 14; in a
        // rectangle 15 high the cell starts 3 below the top.
        const QImage& strip = m_fractions[state.disabled ? 2 : state.selected ? 0 : 1];
        if (!strip.isNull())
            painter.drawImage(QPoint(rect.left() + 2, rect.top() + (rect.height() - 9) / 2), strip,
                              QRect((index - 1) * 7, 0, 7, 9));
        DrawItemText(painter, rect, 12, QStringLiteral("pt"));
        return;
    }
    // Whole points follow the fractions: index 4 gives 1pt, index 27 gives 24pt.
    DrawItemText(painter, rect, kTextInset, QStringLiteral("%1pt").arg(index - 3));
}

void CShadowPositionCombo::Fill()
{
    SetItemHeights(15, 17);
    QComboBox* combo = Combo();
    const QImage strip = LoadVlxBitmap(kShadowGlyphs);
    // Tested before clear(), so without a strip the combo's items are left as they were.
    if (!combo || strip.isNull()) return;
    const QPalette palette = combo->palette();
    m_glyphs[0] = MapBitmapColors(strip, {{kKeyLightGrey, palette.color(QPalette::Base)}});
    m_glyphs[1] = MapBitmapColors(strip, {{kKeyLightGrey, palette.color(QPalette::Button)},
                                          {kKeyBlack, palette.color(QPalette::Disabled, QPalette::Text)},
                                          {kKeyWhite, palette.color(QPalette::Button)}});
    combo->clear();
    for (UINT id : kShadowTexts) combo->addItem(QString::fromStdString(LoadResourceString(id)));
}

void CShadowPositionCombo::DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state)
{
    if (index < 0 || index >= kItemCount || !Combo()) return;
    // Cells are 15 by 15, so item 4 is read from x 60.
    painter.drawImage(QPoint(rect.left() + 2, rect.top() + (rect.height() - 15) / 2), m_glyphs[state.disabled ? 1 : 0],
                      QRect(index * 15, 0, 15, 15));
    DrawItemText(painter, rect, 22, Combo()->itemText(index));
}
