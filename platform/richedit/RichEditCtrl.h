#pragma once
// A rich-text edit control, window class "RichEdit20A". The text lives in one
// QTextDocument per control, laid out in twips with design metrics (so the text breaks at
// the same characters on screen, printer and PDF at every zoom) and scaled to the screen
// only when drawn. A control that is shown paints and edits its document itself (keys,
// mouse, input method, caret, scrolling); a hidden one only holds, measures and renders
// its text (FormatRange).
//
// Positions count characters, a paragraph break as one. Notifications go to the parent:
// EN_SETFOCUS and EN_KILLFOCUS always, EN_CHANGE, EN_SELCHANGE and EN_REQUESTRESIZE under
// the event mask, each with the control's identifier.

#include "platform/richedit/RichEditFormats.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QTextDocument;

namespace plat {

inline constexpr const char* kRichEditClassName = "RichEdit20A";

// The class is registered when the library loads, so a host's load step always succeeds.
// Unregistering it (tests) makes every Create fail, as on a system without the control.
void RegisterRichEditClass();
void UnregisterRichEditClass();
bool IsRichEditClassRegistered();

class RichEditCtrl : public Window {
public:
    RichEditCtrl();
    ~RichEditCtrl() override;

    // Creates the control over rect (parent's client pixels). Style: WS_VISIBLE, ES_MULTILINE
    // (else one line: Enter is ignored and pasted text keeps its first line), ES_AUTOVSCROLL,
    // ES_AUTOHSCROLL; exStyle WS_EX_TRANSPARENT paints no background. False when the class
    // is not registered or the window cannot be made. With holdLayout the control starts
    // under one layout hold (see HoldLayout) that the caller ends with ReleaseLayout: a
    // control filled straight after its creation lays its text out once, and never empty.
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0, bool holdLayout = false);

    // ---- text ----------------------------------------------------------------------
    // The plain text (UTF-8), paragraphs separated by CR LF, and its length in characters
    // (bytes of the system code page where that is a double-byte one).
    std::string GetText() const;
    long GetTextLength() const;
    // Replaces the whole text (one undo step); the caret goes to the start.
    void SetText(const std::string& text);
    // Characters in the document, paragraph breaks counting one (positions run 0..this).
    long GetCharacterCount() const;
    // Lines as laid out at the current width.
    int GetLineCount() const;
    // First character of a line (-1: the caret's line); -1 past the last line.
    int LineIndex(int line = -1) const;
    int LineFromChar(long position) const;

    // ---- selection -------------------------------------------------------------------
    void GetSel(CharRange& range) const;
    void GetSel(long& start, long& end) const;
    // Sends EN_SELCHANGE when the range changes (under ENM_SELCHANGE).
    void SetSel(const CharRange& range);
    void SetSel(long start, long end);
    // Hides or shows the selection highlight.
    void HideSelection(bool hide, bool permanent);
    // Replaces the selection by text (UTF-8; CR LF, CR or LF break paragraphs);
    // canUndo makes it one undo step, else the undo history is emptied.
    void ReplaceSel(const char* text, bool canUndo = false);
    std::string GetSelText() const;
    WORD GetSelectionType() const;

    // ---- formats -----------------------------------------------------------------------
    // The selection's format (at the caret: the format typing would use); the mask tells
    // which fields are uniform over the selection. Returns the mask.
    DWORD GetSelectionCharFormat(CharFormat2& format) const;
    // Applies the fields the mask names to the selection (at the caret: to the text typed
    // next). One undo step.
    bool SetSelectionCharFormat(const CharFormat2& format);
    // The format of new text and of an empty control.
    DWORD GetDefaultCharFormat(CharFormat2& format) const;
    bool SetDefaultCharFormat(const CharFormat2& format);
    // Paragraph format of the paragraphs the selection touches: alignment, numbering
    // (bullets), indents, space before and after, line-spacing rule and value.
    DWORD GetParaFormat(ParaFormat2& format) const;
    bool SetParaFormat(const ParaFormat2& format);

    // ---- streams -----------------------------------------------------------------------
    // Reads the whole stream, then replaces the text (or, with SFF_SELECTION, the
    // selection). Returns the characters read into the control; on a callback error, or RTF
    // that is refused, nothing changes and the result is 0 (the callback's error, or
    // ERROR_INVALID_DATA, stays in dwError).
    long StreamIn(UINT format, EditStream& stream);
    // Writes the text (or, with SFF_SELECTION, the selection) as RTF or plain text; the
    // bytes written, and the callback's error in dwError.
    long StreamOut(UINT format, EditStream& stream);
    // The RTF a new control with these settings writes after it has streamed rtf in (text
    // that is not RTF loads nothing; a single-line control keeps the first paragraph), taken
    // format as its default, had text (UTF-8) replace all it holds and format applied to the
    // whole text. Made without a window and without laying anything out, as converting a
    // value into RTF for every field printed needs; empty when the class is not registered.
    static std::string RtfWithText(std::string_view rtf, const std::string& text, const CharFormat2& format,
                                   bool singleLine);
    // The plain text (as GetText gives it) of a new multi-line control that has streamed rtf
    // in: empty for text that is not RTF. Read without a window and without laying anything
    // out, as reading a label's words for export needs; nothing when the class is not
    // registered.
    static std::optional<std::string> PlainTextOfRtf(std::string_view rtf);

    // ---- state -------------------------------------------------------------------------
    bool GetModify() const;
    void SetModify(bool modified = true);
    bool CanUndo() const;
    bool Undo();
    void EmptyUndoBuffer();
    // Takes TM_ bits; the control is always rich, multi-level and multi-code-page, so the
    // request succeeds (0) for any combination of those.
    LRESULT SetTextMode(UINT mode);
    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD mask);
    // The device the text is formatted for and the line width in twips: 0 wraps at the
    // formatting rectangle, -1 never wraps, > 0 wraps at that width.
    bool SetTargetDevice(GdiContext* target, long lineWidth);
    // The formatting rectangle in client pixels (the client area until set).
    void GetRect(Rect& rect) const;
    void SetRect(const Rect& rect);
    // Sends EN_REQUESTRESIZE now (under ENM_REQUESTRESIZE).
    void RequestResize();
    // When the text is one unwrapped line in one format, of characters (not only spaces) of
    // any alphabet, its layout's height depends only on the fonts it is drawn with (the
    // format's own, whose printable ASCII must all be its own, and a fallback font for each
    // character it lacks), and is the same again once its sizes are scaled by a given factor.
    // RememberLineHeight keeps the height measured for such a line at its sizes scaled by
    // scale; RequestResizeAsEarlierLine sends EN_REQUESTRESIZE (also while held) with the
    // height kept for a line like the control's at that scale, without laying out or scaling
    // anything, and is false when there is none. Its request's width is the formatting
    // rectangle's.
    bool RequestResizeAsEarlierLine(double scale);
    void RememberLineHeight(double scale, int height);
    // Changes made while the layout is held lay nothing out (each would otherwise lay the
    // text out again); releasing the last hold lays it out once and reports its size. Holds
    // nest. A control that only converts text holds it for good; creating the control again
    // drops every hold (Create may start it under a new one). Nothing that measures, draws or hit-tests the text may
    // run while held.
    void HoldLayout();
    void ReleaseLayout();
    // The background colour; useSystem picks the system window colour. Returns the old one.
    COLORREF SetBackgroundColor(bool useSystem, COLORREF color);
    // ECO_ options with an ECOOP_ operation; returns the new options.
    DWORD SetOptions(WORD operation, DWORD flags);
    DWORD GetOptions() const;

    // Lays the range out in request->rc and, when display is true, renders it into
    // request->hdc. Returns the first character that did not fit (the end when all did).
    // Only lines that fit entirely are drawn. A null request does nothing and returns 0.
    long FormatRange(const plat::FormatRange* request, bool display = true);

    // ---- clipboard (text/rtf and text/plain) ---------------------------------------------
    void Copy();
    void Cut();
    // Pastes RTF when the clipboard holds it, else plain text; one undo step.
    void Paste();
    void Clear();

    // The document itself, for the control's own parts (view, tests).
    QTextDocument* Document() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    WindowWidget* MakeWidget(QWidget* parent, Qt::WindowFlags flags) override;
    // A hidden control (a renderer's, a converter's) never makes a widget.
    bool DefersWidget() const override { return true; }

private:
    class Impl;
    // The control's state, made on first use: a text document with its layout costs more than
    // the rest of a window, and many controls (a label's unused renderer, a converter's
    // holder) are never asked anything.
    Impl& State() const;
    mutable std::unique_ptr<Impl> m_impl;
};

// Holds a control's layout for the scope's life.
class LayoutHold {
public:
    explicit LayoutHold(RichEditCtrl& control) : m_control(control) { m_control.HoldLayout(); }
    ~LayoutHold() { m_control.ReleaseLayout(); }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

private:
    RichEditCtrl& m_control;
};

} // namespace plat
