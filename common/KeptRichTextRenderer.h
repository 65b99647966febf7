#pragma once
// Drawing through a render-only rich-text window that its owner keeps between draws. The
// window is made again, with its text reloaded, only when something that shapes the layout
// changed since its last draw (text, paragraph settings, size, look, default format,
// printing device); otherwise the text laid out last time is drawn again as it is.

#include "common/RichTextRecords.h"

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"
#include "platform/richedit/RichEditFormats.h"

#include <memory>
#include <string>

class CRichTextWnd;
namespace plat {
class DeviceContext;
}

struct KeptRichTextRendering {
    // The window: its rectangle (pixels), parent, id, lines and the paragraph settings it is
    // made with; renderOnly is always set and source is not used.
    RichTextCreateInfo window;
    // Where the text goes, as the renderer's Draw or DrawWithSelection takes it.
    plat::Rect target;
    long vAlign = 1;
    long hAlign = 1;
    long bullet = 0;
    long lineSpacing = -1;
    double zoom = 1.0;
    bool lighten = false; // faded, as in fill-out mode
    bool invert = false;  // inverted and faded, as feedback
    // The default character format the window is made with; null keeps the renderer's.
    const plat::CharFormat2* defaultFormat = nullptr;
    // DrawWithSelection, laid out for the context's printer; else Draw.
    bool printing = false;
};

// Draws the RTF block (null draws an empty text). False when no window could be made.
bool RenderKeptRtf(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how,
                   plat::HGLOBAL rtf);

// Draws plain text in the default character format (Draw only).
bool RenderKeptText(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how,
                    const std::string& text);

// The renderers one object keeps, made when first used: one on screen, one for inverted
// feedback (shadows, drag images) so that it does not displace the screen's, one on paper.
class KeptRichTextRenderers {
public:
    KeptRichTextRenderers();
    ~KeptRichTextRenderers();
    KeptRichTextRenderers(const KeptRichTextRenderers&) = delete;
    KeptRichTextRenderers& operator=(const KeptRichTextRenderers&) = delete;

    CRichTextWnd& For(bool printing, bool feedback);

private:
    std::unique_ptr<CRichTextWnd> m_screen;
    std::unique_ptr<CRichTextWnd> m_feedback;
    std::unique_ptr<CRichTextWnd> m_print;
};
