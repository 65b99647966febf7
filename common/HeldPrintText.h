#pragma once
// What a printer renderer knows between printed drawings about the text its control holds,
// so that a bound field's next value can go straight into that text instead of having its
// RTF read and its sizes scaled and scaled back again:
// - whether the control holds a block loaded at the block's own sizes, and the paragraph
//   settings that block was given (the key a later drawing must match to take its place);
// - the zoom and control size at which a line of printable ASCII found its height
//   remembered, which another such line taken in its place measures the same at;
// - whether the last drawing took its text straight, and whether it printed that text as
//   one line from its characters, leaving the control's layout held.

#include "platform/gdi/Geometry.h"

#include <optional>

// The paragraph settings a drawing gives the text it loads: equal settings leave equal
// paragraph formats.
struct PrintParagraphs {
    long hAlign = -1;
    long bullet = -1;
    long lineSpacing = -1;
    friend bool operator==(const PrintParagraphs&, const PrintParagraphs&) = default;
};

class HeldPrintText {
public:
    // ---- the held block ------------------------------------------------------------------
    // Whether the control holds a block at its own sizes, whatever its paragraphs.
    bool HoldsBlock() const { return m_holdsBlock; }
    // Whether it holds one whose paragraphs were given exactly these settings.
    bool HoldsBlockWith(const PrintParagraphs& paragraphs) const { return m_holdsBlock && m_paragraphs == paragraphs; }
    // A drawing left the control's text with these paragraph settings, at the block's own
    // sizes when ownSizes.
    void Hold(const PrintParagraphs& paragraphs, bool ownSizes)
    {
        m_paragraphs = paragraphs;
        m_holdsBlock = ownSizes;
    }
    // The control's text was loaded, replaced or made anew otherwise.
    void ForgetBlock() { m_holdsBlock = false; }

    // ---- what the current drawing did ------------------------------------------------------
    void BeginDrawing() { m_tookText = false; }
    // The drawing put its text in place of the held block's.
    void NoteTakenText()
    {
        m_tookText = true;
        m_holdsBlock = false;
    }
    bool TookText() const { return m_tookText; }

    // ---- heights of ASCII lines --------------------------------------------------------------
    // Whether a line's height was found remembered at this zoom and control size; either way
    // that is forgotten, to be kept again by the drawing that finds it so.
    bool TakeLineHeight(double zoom, const plat::Rect& control);
    void KeepLineHeight(double zoom, const plat::Rect& control) { m_lineHeight = LineHeight{zoom, control}; }

    // ---- the line printed from its characters ------------------------------------------------
    void HoldLine() { m_lineHeld = true; }
    bool LineHeld() const { return m_lineHeld; }
    // Whether a line was held, which no longer is.
    bool ReleaseLine();

private:
    struct LineHeight {
        double zoom = 0;
        plat::Rect control;
    };

    bool m_holdsBlock = false;
    PrintParagraphs m_paragraphs;
    bool m_tookText = false;
    std::optional<LineHeight> m_lineHeight;
    bool m_lineHeld = false;
};
