#pragma once
// The widget of a rich-edit control that is shown: it paints the control's twips-laid-out
// document scaled to the screen (background, text, selection, caret) and edits it from
// the keyboard, the mouse and the input method, scrolling to keep the caret in sight.
// It talks to its control only through RichEditViewHost.

#include "platform/ui/WindowWidget.h"

#include <QColor>
#include <QRect>

#include <functional>
#include <memory>

class QTextCursor;
class QTextDocument;

namespace plat {

class RichEditViewHost {
public:
    virtual ~RichEditViewHost() = default;
    virtual QTextDocument* Document() = 0;
    // The selection: its anchor and position are the control's selection.
    virtual QTextCursor& Cursor() = 0;
    // The view moved the cursor or the selection (EN_SELCHANGE when the range changed).
    virtual void SelectionMoved() = 0;
    // Runs an edit of the view (typing, deleting, a new paragraph, input-method text) as one
    // undo step on Cursor(), then reports it (modified flag, EN_CHANGE, EN_REQUESTRESIZE,
    // EN_SELCHANGE).
    virtual void Edit(const std::function<void(QTextCursor&)>& edit) = 0;
    // Clipboard and undo as the control does them (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y).
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Paste() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Focus arrived or left (EN_SETFOCUS / EN_KILLFOCUS to the parent).
    virtual void FocusChanged(bool gained) = 0;

    virtual bool IsSingleLine() const = 0; // Enter does nothing; lines never wrap
    virtual bool IsReadOnly() const = 0;
    virtual bool IsSelectionHidden() const = 0;
    virtual bool AutoWordSelection() const = 0;
    virtual bool IsTransparent() const = 0; // no background is painted
    virtual QColor Background() const = 0;
    // The formatting rectangle in client pixels; the text's origin is its top left.
    virtual QRect FormattingRect() const = 0;
    // Screen pixels per twip (dots per inch / 1,440).
    virtual double PixelsPerTwip() const = 0;
};

class RichEditView : public WindowWidget {
public:
    RichEditView(Window* owner, RichEditViewHost* host, QWidget* parent, Qt::WindowFlags flags);
    ~RichEditView() override;

    // Scrolls so the caret is inside the formatting rectangle and repaints.
    void EnsureCaretVisible();
    // The scroll offset of the text in twips (0, 0 at the top left).
    QPointF ScrollOffset() const;

    // The control is going: the widget only waits for the event loop to delete it.
    void ReleaseOwner() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class State;
    RichEditViewHost* m_host;
    std::unique_ptr<State> m_state;
};

} // namespace plat
