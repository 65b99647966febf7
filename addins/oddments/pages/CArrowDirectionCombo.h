#pragma once
// The owner-drawn list of arrow directions: heads at both points, at the begin point, at
// the end point.

#include "common/OwnerDrawCombo.h"

class CArrowDirectionCombo : public COwnerDrawCombo {
public:
    // Adds the three item texts when the list is empty.
    void FillWhenEmpty();

protected:
    void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) override;
};
