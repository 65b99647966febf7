/*
 * Answers the public calls and window messages of the rich-edit control by passing them to one
 * Impl, which holds the document, the cursor and the settings. State() hands out that Impl and
 * makes it on first use, so a control can be filled and queried before it has a window, and Create
 * then resets the same Impl for the window. Calls that depend on line breaks apply the layout
 * width first and then read the lines. Text changes go through the Impl's edit functions with a
 * small function that works on the cursor.
 */
#include "platform/richedit/RichEditCtrl.h"

#include "platform/core/CodePage.h"
#include "platform/richedit/RichEditCtrlImpl.h"
#include "platform/richedit/RichEditView.h"
#include "platform/ui/SystemInfo.h"

#include <QTextBlock>

#include <algorithm>

namespace plat {

RichEditCtrl::RichEditCtrl() = default;

RichEditCtrl::Impl& RichEditCtrl::State() const
{
    // Const getters may be the first to need the state, so it is made here through a mutable
    // pointer and the const is cast away for the Impl's back pointer.
    if (!m_impl) m_impl = std::make_unique<Impl>(const_cast<RichEditCtrl*>(this));
    return *m_impl;
}

RichEditCtrl::~RichEditCtrl()
{
    // The view holds the host; it goes before the state it reaches.
    DestroyWindow();
}

bool RichEditCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle, bool holdLayout)
{
    // A control that already has a window is refused before anything is touched, so its text and
    // settings survive a second Create.
    if (!IsRichEditClassRegistered() || GetSafeHwnd()) return false;
    // A control first used here is made in its window's state, not reset into it.
    if (m_impl) m_impl->Reset(style, exStyle, parent, id, holdLayout);
    else m_impl = std::make_unique<Impl>(this, style, exStyle, parent, id, holdLayout);
    // The Impl must carry the new style before this call: MakeWidget and WindowProc go through
    // State(), which would otherwise make a default one.
    if (!Window::Create(std::string(), style, rect, parent, static_cast<int>(id), exStyle)) return false;
    State().ApplyLayoutWidth();
    return true;
}

WindowWidget* RichEditCtrl::MakeWidget(QWidget* parent, Qt::WindowFlags flags)
{
    // The view keeps a pointer to the Impl, so the Impl has to outlive it; this is also why Create
    // resets an existing Impl in place instead of replacing it.
    return new RichEditView(this, &State(), parent, flags);
}

LRESULT RichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO: return Undo();
    // The width is applied before the resize notice, and the message still goes on to
    // DefWindowProc, unlike the commands above.
    case WM_SIZE:
        State().ApplyLayoutWidth();
        State().NotifyResize(false);
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

QTextDocument* RichEditCtrl::Document() const { return State().m_document.get(); }

// ---- text ---------------------------------------------------------------------------------

std::string RichEditCtrl::GetText() const { return State().PlainText(0, State().CharacterCount()).toStdString(); }

long RichEditCtrl::GetTextLength() const
{
    // Renderers ask for the length of every text they draw: count it without converting,
    // except in double-byte code pages where a character may take two bytes.
    if (IsDoubleByteCodePage(SystemCodePage()))
        return static_cast<long>(Utf8ToCodePage(GetText(), SystemCodePage()).size());
    const QString text = State().m_document->toRawText();
    long length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Qt keeps an embedded object such as an image as this one character; it is not counted as
        // text.
        if (c == QChar::ObjectReplacementCharacter) continue;
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            length += 2; // written as CR LF
            continue;
        }
        // A surrogate pair is one character, so its second half is skipped; an unpaired half
        // counts as one. For example "ab", a paragraph break and "c" give 2 + 2 + 1 = 5.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ++length;
    }
    return length;
}

void RichEditCtrl::SetText(const std::string& text)
{
    const QString inserted = State().PrepareInsertedText(QString::fromStdString(text));
    State().Edit([this, &inserted](QTextCursor& cursor) {
        cursor.select(QTextCursor::Document);
        // Read while the old text is still there, since the insertion replaces it.
        const QTextCharFormat format = State().SelectionInsertFormat();
        cursor.insertText(inserted, format);
        cursor.setPosition(0);
    });
}

long RichEditCtrl::GetCharacterCount() const { return State().CharacterCount(); }

int RichEditCtrl::GetLineCount() const
{
    State().ApplyLayoutWidth();
    // A layout without lines still reports one.
    return std::max<int>(1, static_cast<int>(LaidOutLines(State().m_document.get()).size()));
}

int RichEditCtrl::LineIndex(int line) const
{
    if (line < 0) line = LineFromChar(State().m_cursor.position());
    State().ApplyLayoutWidth();
    const std::vector<LaidOutLine> lines = LaidOutLines(State().m_document.get());
    return line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)].firstChar : -1;
}

int RichEditCtrl::LineFromChar(long position) const
{
    if (position < 0) position = State().m_cursor.position();
    State().ApplyLayoutWidth();
    const std::vector<LaidOutLine> lines = LaidOutLines(State().m_document.get());
    const auto after = std::upper_bound(lines.begin(), lines.end(), position,
                                        [](long pos, const LaidOutLine& line) { return pos < line.firstChar; });
    return std::max(0, static_cast<int>(after - lines.begin()) - 1);
}

// ---- selection ----------------------------------------------------------------------------

void RichEditCtrl::GetSel(CharRange& range) const
{
    range = {State().m_cursor.selectionStart(), State().m_cursor.selectionEnd()};
}

void RichEditCtrl::GetSel(long& start, long& end) const
{
    start = State().m_cursor.selectionStart();
    end = State().m_cursor.selectionEnd();
}

void RichEditCtrl::SetSel(const CharRange& range) { SetSel(range.cpMin, range.cpMax); }

// A negative start drops the selection to its lower end, whatever end says. A negative or too
// large end means the end of the text: with 10 characters, (0, -1) selects everything, (2, 50)
// gives 2 to 10 and (15, 20) an empty selection at 10.
void RichEditCtrl::SetSel(long start, long end)
{
    const long count = State().CharacterCount();
    QTextCursor& cursor = State().m_cursor;
    if (start < 0) {
        const int collapsed = cursor.selectionStart();
        Impl::Select(cursor, collapsed, collapsed);
    } else {
        if (end < 0 || end > count) end = count;
        Impl::Select(cursor, std::min(start, count), end);
    }
    State().SelectionMoved();
}

void RichEditCtrl::HideSelection(bool hide, bool /*permanent*/)
{
    State().m_hideSelection = hide;
    State().Repaint();
}

void RichEditCtrl::ReplaceSel(const char* text, bool canUndo)
{
    // A null text is taken as an empty one.
    const QString inserted = State().PrepareInsertedText(QString::fromUtf8(text ? text : ""));
    const auto insert = [this, &inserted](QTextCursor& cursor) {
        cursor.insertText(inserted, State().SelectionInsertFormat());
    };
    if (canUndo) State().Edit(insert);
    else State().EditWithoutUndo(insert);
}

std::string RichEditCtrl::GetSelText() const
{
    const QTextCursor& cursor = State().m_cursor;
    return State().PlainText(cursor.selectionStart(), cursor.selectionEnd()).toStdString();
}

// Counts positions, so a selected paragraph break alone is SEL_TEXT; SEL_MULTICHAR is added from
// two positions on.
WORD RichEditCtrl::GetSelectionType() const
{
    const int length = State().m_cursor.selectionEnd() - State().m_cursor.selectionStart();
    if (length == 0) return SEL_EMPTY;
    return length > 1 ? WORD(SEL_TEXT | SEL_MULTICHAR) : WORD(SEL_TEXT);
}

// ---- state --------------------------------------------------------------------------------

bool RichEditCtrl::GetModify() const { return State().m_document->isModified(); }
void RichEditCtrl::SetModify(bool modified) { State().SetModified(modified); }
bool RichEditCtrl::CanUndo() const { return State().m_document->isUndoAvailable(); }

bool RichEditCtrl::Undo()
{
    if (!CanUndo()) return false;
    State().Undo();
    return true;
}

void RichEditCtrl::EmptyUndoBuffer() { State().ForgetUndo(); }

// Nothing is stored: the answer is 0 unless mode has a bit outside the supported three, and a mode
// of 0 is accepted too.
LRESULT RichEditCtrl::SetTextMode(UINT mode)
{
    constexpr UINT kSupported = TM_RICHTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE;
    return (mode & ~kSupported) ? 1 : 0;
}

DWORD RichEditCtrl::GetEventMask() const { return State().m_eventMask; }

// Returns the previous mask, so a caller can switch notifications off and put them back
// afterwards.
DWORD RichEditCtrl::SetEventMask(DWORD mask)
{
    const DWORD old = State().m_eventMask;
    State().m_eventMask = mask;
    return old;
}

bool RichEditCtrl::SetTargetDevice(GdiContext* /*target*/, long lineWidth)
{
    // The target device is ignored; only the width counts. It is applied before the notice and the
    // repaint so that both work from the new line breaks.
    State().m_lineWidth = lineWidth;
    State().ApplyLayoutWidth();
    State().NotifyResize(false);
    State().Repaint();
    return true;
}

void RichEditCtrl::GetRect(Rect& rect) const { rect = State().FormatRect(); }

void RichEditCtrl::SetRect(const Rect& rect)
{
    State().m_formatRect = rect;
    State().ApplyLayoutWidth();
    State().NotifyResize(false);
    State().Repaint();
}

void RichEditCtrl::RequestResize() { State().NotifyResize(true); }

void RichEditCtrl::HoldLayout() { State().HoldLayout(); }

void RichEditCtrl::ReleaseLayout() { State().ReleaseLayout(); }

COLORREF RichEditCtrl::SetBackgroundColor(bool useSystem, COLORREF color)
{
    const COLORREF old = State().m_background;
    // The system colour is looked up now and stored as a plain value, so a later change of the
    // system colours is not followed.
    State().m_background = useSystem ? GetSysColor(COLOR_WINDOW) : color;
    State().Repaint();
    return old;
}

DWORD RichEditCtrl::SetOptions(WORD operation, DWORD flags)
{
    DWORD& options = State().m_options;
    switch (operation) {
    case ECOOP_SET: options = flags; break;
    case ECOOP_OR: options |= flags; break;
    case ECOOP_AND: options &= flags; break;
    case ECOOP_XOR: options ^= flags; break;
    // An unknown operation changes nothing and returns the current options.
    default: break;
    }
    return options;
}

DWORD RichEditCtrl::GetOptions() const { return State().m_options; }

long RichEditCtrl::FormatRange(const plat::FormatRange* request, bool display)
{
    if (!request) return 0;
    const long count = State().CharacterCount();
    // The start is clamped first because it is the lower bound for the end. With 100 characters,
    // 40 to 20 becomes the empty range 40 to 40, and a negative cpMax means up to 100.
    const long first = std::clamp<long>(request->chrg.cpMin, 0, count);
    const long last = request->chrg.cpMax < 0 ? count : std::clamp<long>(request->chrg.cpMax, first, count);
    const Rect& rc = request->rc;
    const QRectF rect(rc.left, rc.top, rc.Width(), rc.Height());
    // Only the sign of the line width matters here: a negative one turns wrapping off, while a
    // positive one is not passed on, and the request's rectangle is.
    const bool noWrap = State().IsSingleLine() || State().m_lineWidth < 0;
    // Without a device context nothing is drawn even if display is set, so such a request only
    // measures.
    return RenderRange(State().m_document.get(), request->hdc, rect, first, last, noWrap, display && request->hdc);
}

} // namespace plat
