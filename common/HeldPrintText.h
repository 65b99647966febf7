#pragma once
// What a printer renderer knows between printed drawings about the text its control holds,
// so that a bound field's next value can go straight into that text instead of having its
// RTF read and its sizes scaled and scaled back again:
// - whether the control holds a block loaded at the block's own sizes, and the paragraph
//   settings that block was given (the key a later drawing must match to take its place);
// - the zoom and control size at which a line of printable ASCII found its height
//   remembered, which another such line taken in its place measures the same at;
// - whether the last drawing took its text straight, and whether it printed its text as
//   one line from its characters, leaving the control's layout held (a kept text, such as
//   a label's, then prints from that line again);
// - that line, and the text the control has yet to take when the next value printed as a
//   line like it without going into the control at all.

#include "platform/gdi/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

struct PrintedLine;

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
    HeldPrintText();
    ~HeldPrintText();
    HeldPrintText(const HeldPrintText&) = delete;
    HeldPrintText& operator=(const HeldPrintText&) = delete;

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
    // The control's text printed as line; its layout is held.
    void HoldLine(std::unique_ptr<PrintedLine> line);
    bool LineHeld() const { return m_line != nullptr; }
    const PrintedLine* Line() const { return m_line.get(); }
    // Whether a line was held, which no longer is; text the control was yet to take is
    // forgotten with it.
    bool ReleaseLine();
    // The held line was printed again with text as its characters, which the control has
    // yet to take in place of its own.
    void DeferText(std::string text) { m_deferredText = std::move(text); }
    bool HasDeferredText() const { return m_deferredText.has_value(); }
    std::optional<std::string> TakeDeferredText() { return std::exchange(m_deferredText, std::nullopt); }

private:
    struct LineHeight {
        double zoom = 0;
        plat::Rect control;
    };

    bool m_holdsBlock = false;
    PrintParagraphs m_paragraphs;
    bool m_tookText = false;
    std::optional<LineHeight> m_lineHeight;
    std::unique_ptr<PrintedLine> m_line;
    std::optional<std::string> m_deferredText;
};
