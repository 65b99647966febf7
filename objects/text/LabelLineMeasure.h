#pragma once
// What the PDF export measures of one laid-out line of a label, read from the label's own
// layout instead of laying the line out again on its own: only where the line alone would
// lay out exactly as it does in the label (one font, no list, no indents, a proportional
// spacing, a line that ends at a blank or at its paragraph's end).

#include <QString>

#include <optional>

class QTextDocument;

struct LabelLineMeasure {
    double heightTwips = 0; // what the line advances the text by
    double widthTwips = 0;  // its natural width
    QString face;           // its font's face and size, for the ascent
    double points = 0;
};

// The line of document (laid out, without wrapping inside words) that holds characters
// [first, end), end -1 for the end of the text; none where the line alone could differ.
std::optional<LabelLineMeasure> MeasureLabelLine(QTextDocument* document, int first, int end);
