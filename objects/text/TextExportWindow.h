#pragma once
// A hidden rich-text window the export lays text out in: a child of the desktop (no
// window of the form is its parent), render-only, made from
// RTF bytes or a plain text, measured in pixels at 96 per inch, destroyed with the object
// (the windows the PDF export lays labels and lines out in are kept from label to label).

#include "common/RichTextWnd.h"
#include "platform/core/GlobalMemory.h"

#include <QSizeF>

#include <cstdint>
#include <string>

// Twips to whole pixels at 96 per inch, as the window reports its laid-out size.
double TwipsToWholePixels(double twips);

class TextExportWindow : public CRichTextWnd {
public:
    TextExportWindow() = default;
    // Closed here, while the block it may write its text back into still exists.
    ~TextExportWindow() override;
    TextExportWindow(const TextExportWindow&) = delete;
    TextExportWindow& operator=(const TextExportWindow&) = delete;

    // The paragraph settings of the text-editor messages.
    struct Paragraphs {
        uint32_t lineSpacing = 0;
        int32_t hAlign = 1;
        int32_t vAlign = 1;
        int32_t bullet = 0;
    };

    // From RTF bytes (none: an empty text), then given the paragraph settings; false when
    // the window or its control cannot be made. The text is laid out once, with its
    // settings.
    bool Open(const plat::Rect& pixels, int id, bool multiLine, const std::string& rtf, const Paragraphs& paragraphs);
    // An open window given other RTF bytes and paragraph settings, laid out once as Open
    // lays a new window out; false, the window left as it was, when it is not open or the
    // bytes are not RTF.
    bool Reload(const std::string& rtf, const Paragraphs& paragraphs);
    // From a plain text in the default character format.
    bool OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text);
    // The same, then given the paragraph settings.
    bool OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text,
                  const Paragraphs& paragraphs);
    // The laid-out text's width (its widest line) and height, in whole pixels.
    QSizeF LaidOutPixels();

private:
    // Loads rtf into the open window and gives it the paragraph settings, laid out once; a
    // window just made gets back first the settings of its creation that loading replaced.
    bool Load(const std::string& rtf, const RichTextCreateInfo* created, const Paragraphs& paragraphs);
    void Settle(const Paragraphs& paragraphs);

    // Where a window that loaded RTF writes its text back when it closes in rich-text mode:
    // the loading takes the address, which must outlive the window, not only the load.
    plat::HGLOBAL m_writtenBack = nullptr;
};
