#pragma once
// A line printed straight from its characters: a document that holds one plain line draws
// as a bare text layout of that line does, without laying the document's text out.

#include <QPen>
#include <QTextLayout>

#include <memory>

class QFont;
class QPaintDevice;
class QTextDocument;

struct PrintedLine {
    PrintedLine(const QString& text, const QFont& font, QPaintDevice* device) : layout(text, font, device) {}

    // The document's one line laid out in its own formats, when the document draws as that
    // layout does: one left-aligned, left-to-right, single-spaced paragraph without margins
    // or list, holding one run without background, lines or raised text (the layout leaves
    // the line at the frame's origin, as wide as its text). Null otherwise.
    static std::unique_ptr<PrintedLine> Of(QTextDocument* document);

    QTextLayout layout;
    // The pen the text draws with.
    QPen pen;
};
