#pragma once
// The owner-drawn combos of the attribute pages: line styles (five pen styles and, when
// asked, no line), line widths (hairline, three fractions of a point, 1 to 24 points) and
// shadow positions (none and the four corners). A page reads and writes the selection index.

#include "common/OwnerDrawCombo.h"

#include <QImage>

class CLineStyleCombo : public COwnerDrawCombo {
public:
    // Five items, or six with the no-line item.
    void Fill(BOOL withNone);

protected:
    void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) override;
};

class CLineWidthCombo : public COwnerDrawCombo {
public:
    static constexpr int kItemCount = 28;
    // Without the resource library the items show their texts without the fractions.
    void Fill();

protected:
    void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) override;

private:
    // The fraction strip for selected, normal and disabled items.
    QImage m_fractions[3];
};

class CShadowPositionCombo : public COwnerDrawCombo {
public:
    static constexpr int kItemCount = 5;
    // Stays empty when the resource library cannot be loaded.
    void Fill();

protected:
    void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) override;
    int HighlightStart() const override { return 19; }

private:
    // The glyph strip for enabled and disabled combos.
    QImage m_glyphs[2];
};
