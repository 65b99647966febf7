#pragma once
// A line printed straight from its characters: a document that holds one plain line draws
// as a bare text layout of that line does, without laying the document's text out.

#include <QFont>
#include <QPen>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPaintDevice;
class QTextDocument;

struct PrintedLine {
    PrintedLine(const QString& text, const QFont& lineFont, QPaintDevice* lineDevice)
        : layout(text, lineFont, lineDevice), font(lineFont), device(lineDevice)
    {
    }

    // The document's one line laid out in its own formats, when the document draws as that
    // layout does: one left-aligned, left-to-right, single-spaced paragraph without margins
    // or list, holding one run without background, lines or raised text (the layout leaves
    // the line at the frame's origin, as wide as its text). Null otherwise.
    static std::unique_ptr<PrintedLine> Of(QTextDocument* document);
    // The same for a document whose text is laid out at its own width, wrapping or not: its
    // line when the layout put the whole text on that one line, which then lies where the
    // unbounded line does. Lays the document out if it is not yet. Null otherwise.
    static std::unique_ptr<PrintedLine> OfLaidOut(QTextDocument* document);
    // The line the document would give were text, one run of characters whose direction
    // leaves the paragraph left to right, its whole text instead: the same font, options and
    // pen, on the same device, without touching the document.
    std::unique_ptr<PrintedLine> WithText(const QString& text) const;

    QTextLayout layout;
    // What the layout was made with.
    QFont font;
    QPaintDevice* device = nullptr;
    // The pen the text draws with.
    QPen pen;
};
