#pragma once
// The owner-drawn list of arrow head types (solid, hollow, line), shared by the arrow line
// and annotation line pages, and the head pictures it shares with the direction list.

#include "common/OwnerDrawCombo.h"

#include <QRect>

class QPainter;

// Where an item's picture goes: the item narrowed by 2 pixels on the left and 4 on the
// right, the head's length (at most 12) and half height, and the middle line.
struct ArrowPictureMetrics {
    QRect area;
    int headLength = 0;
    int halfHeight = 0;
    int middle = 0;
};
ArrowPictureMetrics ArrowPictureMetricsOf(const QRect& item);

// A head with its tip at x on the middle line, pointing left (or right when mirrored);
// filled, outlined or as two open strokes, in the painter's pen colour.
enum class ArrowPictureHead { Filled, Outlined, Strokes };
void DrawArrowPictureHead(QPainter& painter, const ArrowPictureMetrics& m, int tipX, bool mirrored,
                          ArrowPictureHead head);

class CArrowTypeCombo : public COwnerDrawCombo {
public:
    // Adds the three item texts when the list is empty.
    void FillWhenEmpty();

protected:
    void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) override;
};
