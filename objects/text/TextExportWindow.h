#pragma once
// A hidden rich-text window the export lays text out in: a child of the desktop (no
// window of the form is its parent), render-only, made from
// RTF bytes or a plain text, measured in pixels at 96 per inch, destroyed with the object.

#include "common/RichTextWnd.h"

#include <QSizeF>

#include <string>

class TextExportWindow : public CRichTextWnd {
public:
    // From RTF bytes (none: an empty text); false when the window or its control cannot
    // be made.
    bool Open(const plat::Rect& pixels, int id, bool multiLine, const std::string& rtf);
    // From a plain text in the default character format.
    bool OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text);
    // The paragraph settings of the text-editor messages.
    void Settle(uint32_t lineSpacing, int32_t hAlign, int32_t vAlign, int32_t bullet);
    // The laid-out text's width (its widest line) and height, in whole pixels.
    QSizeF LaidOutPixels();
};
