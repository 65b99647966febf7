#pragma once
// The state behind a RichEditCtrl: its document, selection cursor, modes and the
// notifications it owes its parent. The control's view reaches it as its host.

#include "platform/richedit/RichEditCtrl.h"
#include "platform/richedit/RichEditView.h"
#include "platform/richtext/TwipsLayout.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QSizeF>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <string>

namespace plat {

class RichEditCtrl::Impl final : public RichEditViewHost {
public:
    // A control in the state Reset gives it.
    explicit Impl(RichEditCtrl* owner, DWORD style = 0, DWORD exStyle = 0, HWND parent = nullptr, UINT id = 0,
                  bool held = false);

    // A fresh, empty control: new document, default modes (called before each Create);
    // held, it starts under one layout hold and has laid nothing out.
    void Reset(DWORD style, DWORD exStyle, HWND parent, UINT id, bool held);

    // ---- host interface for the view -----------------------------------------------------
    QTextDocument* Document() override { return m_document.get(); }
    QTextCursor& Cursor() override { return m_cursor; }
    void SelectionMoved() override;
    void Edit(const std::function<void(QTextCursor&)>& edit) override;
    void Copy() override;
    void Cut() override;
    void Paste() override;
    void Undo() override;
    void Redo() override;
    void FocusChanged(bool gained) override;
    bool IsSingleLine() const override { return !(m_style & ES_MULTILINE); }
    bool IsReadOnly() const override { return m_style & ES_READONLY; }
    bool IsSelectionHidden() const override { return m_hideSelection; }
    bool AutoWordSelection() const override { return m_options & ECO_AUTOWORDSELECTION; }
    bool IsTransparent() const override { return m_exStyle & WS_EX_TRANSPARENT; }
    QColor Background() const override;
    QRect FormattingRect() const override;
    double PixelsPerTwip() const override { return m_dpi / double(kTwipsPerInch); }

    // ---- shared by the control's parts ------------------------------------------------------
    // Characters in the document (a paragraph break counts one).
    long CharacterCount() const { return m_document->characterCount() - 1; }
    // Runs a format change (no EN_CHANGE) as one undo step and reports it.
    void EditFormat(const std::function<void(QTextCursor&)>& edit);
    // Runs an edit nobody can undo and reports it; the undo history is emptied.
    void EditWithoutUndo(const std::function<void(QTextCursor&)>& edit);
    // Replaces the whole content without undo history, then reports it.
    void ReplaceAllWithoutUndo(const std::function<void()>& replace);
    // After any change: EN_CHANGE (when the text changed), EN_REQUESTRESIZE, EN_SELCHANGE,
    // repaint.
    void Report(bool textChanged);
    // EN_SELCHANGE when the range differs from the one before.
    void NotifySelectionIfChanged();
    // EN_REQUESTRESIZE when the content rectangle changed (or always, when forced).
    void NotifyResize(bool force);
    // EN_REQUESTRESIZE for the content rectangle, unless it was the last one sent and the
    // request is not forced.
    void SendResize(const Rect& content, bool force);
    void Repaint();

    // While a hold lasts the document has no page size, so changes lay nothing out, and
    // neither the layout width nor EN_REQUESTRESIZE is worked out; releasing the last hold
    // gives the page back (one layout) and reports the size.
    void HoldLayout();
    void ReleaseLayout();
    bool IsLayoutHeld() const { return m_layoutHolds > 0; }

    // The layout width in twips the control's settings give (-1: no wrapping).
    double WrapWidthTwips() const;
    void ApplyLayoutWidth();
    // The page size that ends a layout hold: held, or the control's width where that changed,
    // with the wrap mode set first, so the document is laid out once and at the right width.
    QSizeF PageSizeAfterHold(const QSizeF& held);
    // The page size alone.
    QSizeF PageAfterHold(const QSizeF& held) const;
    // The page the text is laid out on; while held, the one it gets when the last hold ends.
    QSizeF LayoutPage() const { return IsLayoutHeld() ? PageAfterHold(m_heldPageSize) : m_document->pageSize(); }
    // The laid-out text's size in twips, measured once for each layout: renderers report
    // their size on every drawing, and a kept text's layout does not change between them.
    QSizeF MeasuredLayoutSize();
    // After anything that lays the text out anew without changing its contents.
    void ForgetLayoutSize() { m_layoutSize.reset(); }
    Rect FormatRect() const;

    // The format plain text takes when it replaces the selection.
    QTextCharFormat SelectionInsertFormat() const { return SelectionInsertFormat(m_cursor); }
    static QTextCharFormat SelectionInsertFormat(const QTextCursor& cursor);
    // Text as the document holds it, paragraph breaks as '\n'; single-line controls keep
    // only the first paragraph.
    QString PrepareInsertedText(const QString& text) const { return PrepareInsertedText(text, IsSingleLine()); }
    static QString PrepareInsertedText(const QString& text, bool singleLine);
    // A new control's default character format, and the document font that follows from
    // a default format.
    static QTextCharFormat InitialDefaultFormat();
    // The face list of that format.
    static const QStringList& InitialFamilies();
    static void ResetDefaultFont(QTextDocument* doc);
    // Gives font the initial face, size and weight.
    static void ApplyInitialFace(QFont& font);
    static void ApplyDefaultFont(QTextDocument* doc, const QTextCharFormat& defaultFormat);
    // Applies the fields the record's mask names to every run of the cursor's selection, or
    // without a selection to the text typed next.
    static void ApplyCharFormatToSelection(QTextCursor& cursor, const CharFormat2& format);
    // Keeps only the first paragraph of doc (single-line controls).
    static void KeepFirstParagraph(QTextDocument* doc);
    // The plain text of [start, end) with CR LF between paragraphs (UTF-16).
    QString PlainText(int start, int end) const { return PlainTextOf(m_document.get(), start, end); }
    static QString PlainTextOf(QTextDocument* doc, int start, int end);
    // Gives cursor the selection [anchor, position]. A cursor moved outside an edit block
    // works out its x position, which shapes the line's text again; renderers select the
    // whole text several times per drawing, so the move is made inside one.
    static void Select(QTextCursor& cursor, int anchor, int position);
    // Empties the undo history, keeping the modified flag.
    void ForgetUndo();
    void SetModified(bool modified);

    RichEditCtrl* m_owner;
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    QTextCharFormat m_defaultFormat;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    HWND m_parent = nullptr;
    UINT m_id = 0;
    DWORD m_eventMask = 0;
    DWORD m_options = 0;
    long m_lineWidth = 0;
    std::optional<Rect> m_formatRect;
    COLORREF m_background = 0;
    bool m_hideSelection = false;
    int m_dpi = 96;
    CharRange m_lastSelection;
    std::optional<Rect> m_lastResize;
    bool m_contentsChanged = false;
    int m_layoutHolds = 0;
    QSizeF m_heldPageSize;
    std::optional<QSizeF> m_layoutSize;
};

} // namespace plat
