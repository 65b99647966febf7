/*
 * Keeps a line's style and width choices exclusive, and carries line values between records and
 * controls. In LineValues, -1 stands for a value that differs between the merged records.
 */
#include "designer/pages/LineControls.h"

#include "common/RoundingAndAngles.h"

#include <QComboBox>

void ConnectStyleAndWidth(CLineStyleCombo& style, CLineWidthCombo& width, std::function<void()> changed)
{
    // The handlers hold references to both combos, which must outlive the connections.
    QObject::connect(style.Combo(), &QComboBox::currentIndexChanged, style.Combo(), [&width, changed](int index) {
        // Resetting the other box gives it index 0, which fails its own test, so the two can't
        // reset each other endlessly.
        if (index > 0) width.SetCurSel(0);
        changed();
    });
    QObject::connect(width.Combo(), &QComboBox::currentIndexChanged, width.Combo(), [&style, changed](int index) {
        if (index > 0) style.SetCurSel(0);
        changed();
    });
}

LineValues LineValues::FromRecord(const LONG record[4])
{
    return {static_cast<int>(record[1]), static_cast<int>(record[3]), record[2]};
}

void LineValues::Merge(const LONG record[4])
{
    if (style != record[1]) style = -1;
    if (widthIndex != record[3]) widthIndex = -1;
    if (color != record[2]) color = -1;
}

void LineValues::WriteTo(LONG record[4]) const
{
    // Mixed values are skipped, so each record keeps its own.
    if (color != -1) record[2] = color;
    if (style != -1) record[1] = style;
    if (widthIndex >= 0) {
        record[3] = widthIndex;
        record[0] = LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    }
}
