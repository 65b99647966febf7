/*
 * Shows a rich-edit control's document and turns keys, mouse and input method events into cursor
 * moves and edits. The host supplies the document, the cursor and the settings, while State holds
 * what belongs to the view: scrolling, blinking, dragging, composed text, the measured caret and
 * the painted frame. Handlers change the host's cursor directly and then call AfterMove, or go
 * through Edit; both end in EnsureCaretVisible, which scrolls, restarts the blink and repaints.
 * The layout works in twips and the widget in pixels, so positions pass through ToTwips and
 * ToPixels. Once ReleaseOwner has cleared the host, event() stops the events whose handlers would
 * use it.
 */
#include "platform/richedit/RichEditView.h"

#include "platform/richedit/RichEditKeys.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/richtext/TwipsPaintDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace plat {

// The view's working state and the helpers its event handlers share. The methods use the host
// without checking it, so they may run only while the control exists.
class RichEditView::State {
public:
    State(RichEditView* view, RichEditViewHost* host) : m_view(view), m_host(host) {}

    QPointF ToTwips(QPointF pixel) const;
    QRectF ToPixels(const QRectF& twips) const;
    // The caret at the cursor (after the composed text's cursor), zero wide, in twips. Kept
    // until the text, its layout, the cursor or the composed text changes: measuring it
    // shapes the caret's whole line again, which a blink must not do in a long line.
    QRectF CaretTwips();
    // Does the measuring for CaretTwips without looking at the kept place; gives a null rectangle
    // when the cursor's block is not valid.
    QRectF MeasureCaretTwips() const;
    // The caret in widget pixels, one pixel wide and at least one high. The blink and the painting
    // both take it from here, so the area asked for is the area drawn.
    QRect CaretPixels();
    // Forgets the caret's place when the document or its layout changes.
    void WatchDocument(QTextDocument* document);
    // Paints the background and the text inside dirty.
    void PaintText(QPainter& painter, const QRect& dirty);
    // Paints them into the frame, which keeps them for the caret's blink while the view has the
    // focus: drawing a long line again costs as much as the whole line.
    void PaintFrame(const QRect& dirty);
    // The document position nearest to a widget pixel, kept within the positions a cursor can
    // take.
    int PositionAt(QPointF pixel) const;
    // Shows the caret and starts its blinking over (while focused).
    void RestartCaret();
    // Shows text being composed at the cursor (empty: none).
    void SetPreedit(const QString& text, int cursorPosition, const QList<QTextLayout::FormatRange>& formats = {});
    // Ends a composition before the mouse moves the cursor; does nothing when no text is being
    // composed.
    void CommitPreedit();
    // To be called after the cursor was moved directly: tells the host, then scrolls to the caret.
    void AfterMove();
    // Lets the host run a change on its cursor, then scrolls to the caret.
    void Edit(const std::function<void(QTextCursor&)>& edit);

    RichEditView* m_view;
    // A copy of the view's pointer that ReleaseOwner does not clear; the view's own m_host tells
    // whether the control still exists.
    RichEditViewHost* m_host;
    QPointF m_scroll; // twips
    QBasicTimer m_caretTimer;
    bool m_caretOn = true; // the blink phase
    bool m_dragging = false;
    bool m_dragByWords = false; // a double-click started the drag
    int m_dragAnchor = 0;       // where the press left the anchor
    int m_wordStart = 0;        // the word where the drag started
    int m_wordEnd = 0;
    QString m_preedit; // the input method's text being composed
    // Counted from the start of m_preedit, not from the start of the paragraph.
    int m_preeditCursor = 0;
    int m_preeditBlock = -1; // the document position of the block that shows it

    // A measured caret rectangle with the values it was measured for; a difference in one of them
    // makes it stale.
    struct CaretPlace {
        int position = -1;
        QString preedit;
        int preeditCursor = 0;
        QRectF twips;
    };
    std::optional<CaretPlace> m_caret;
    // Becomes null by itself when the document is deleted, so WatchDocument does not disconnect
    // from a dead object.
    QPointer<QTextDocument> m_watched;
    QImage m_frame;    // the last painted background and text, without the caret (while focused)
    QRect m_blinkRect; // the caret's rectangle while only the blink asked for a repaint
};

namespace {

// The word around position (its start and end), or an empty range where there is none.
std::pair<int, int> WordAt(QTextDocument* document, int position)
{
    // A cursor of its own, so that selecting the word leaves the host's selection alone.
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    if (!cursor.hasSelection()) return {position, position};
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

} // namespace

RichEditView::RichEditView(Window* owner, RichEditViewHost* host, QWidget* parent, Qt::WindowFlags flags)
    : WindowWidget(owner, parent, flags), m_host(host), m_state(std::make_unique<State>(this, host))
{
    // Without this attribute Qt sends the widget no input method events, and text could not be
    // composed.
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
}

// Defined here because deleting State needs its full definition, which this file holds.
RichEditView::~RichEditView() = default;

// Called when the control goes away before its widget. Stopping the timer ends the blinking, and
// the null host makes event() and inputMethodQuery() keep away from the control.
void RichEditView::ReleaseOwner()
{
    WindowWidget::ReleaseOwner();
    m_state->m_caretTimer.stop();
    m_host = nullptr;
}

bool RichEditView::event(QEvent* event)
{
    // A control that is gone leaves its widget to the event loop to delete; until then
    // nothing may reach the control's freed state (the focus leaving as its form closes).
    if (!m_host) {
        // Returning true marks these events as handled, so their handlers, which use the host
        // unchecked, do not run. Other types still reach the base class, among them the deferred
        // deletion that finally frees the widget.
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::InputMethod:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Timer: return true;
        default: break;
        }
    }
    return WindowWidget::event(event);
}

// In twips, the layout's unit, not in pixels.
QPointF RichEditView::ScrollOffset() const { return m_state->m_scroll; }

// ---- geometry ----------------------------------------------------------------------------

QPointF RichEditView::State::ToTwips(QPointF pixel) const
{
    // With the area at (10, 5), 0.1 pixels per twip and a scroll of (0, 300), pixel (30, 25) is 20
    // pixels in from each edge, so 200 twips, and gives (200, 500).
    const QRect area = m_host->FormattingRect();
    return (pixel - QPointF(area.topLeft())) / m_host->PixelsPerTwip() + m_scroll;
}

QRectF RichEditView::State::ToPixels(const QRectF& twips) const
{
    // The inverse of ToTwips: with the same numbers (200, 500) comes back as (30, 25). The size is
    // scaled but not shifted.
    const QRect area = m_host->FormattingRect();
    const double scale = m_host->PixelsPerTwip();
    return QRectF((twips.topLeft() - m_scroll) * scale + QPointF(area.topLeft()), twips.size() * scale);
}

void RichEditView::State::WatchDocument(QTextDocument* document)
{
    // CaretTwips comes here on each call, so a document already watched must not be connected a
    // second time.
    if (m_watched == document) return;
    if (m_watched) {
        // With no signal or slot named, this drops all connections from the old document to the
        // view.
        QObject::disconnect(m_watched, nullptr, m_view, nullptr);
        QObject::disconnect(m_watched->documentLayout(), nullptr, m_view, nullptr);
    }
    m_watched = document;
    m_caret.reset();
    const auto forget = [this] { m_caret.reset(); };
    QObject::connect(document, &QTextDocument::contentsChanged, m_view, forget);
    // A new font, width or wrap lays the document out again without changing its contents.
    QObject::connect(document->documentLayout(), &QAbstractTextDocumentLayout::update, m_view, forget);
    QObject::connect(document, &QTextDocument::documentLayoutChanged, m_view, [this, document] {
        m_watched = nullptr;
        WatchDocument(document);
    });
}

QRectF RichEditView::State::CaretTwips()
{
    // Has to come first: if the host has switched to another document, this drops the place
    // measured in the old one before it is compared below.
    WatchDocument(m_host->Document());
    const int position = m_host->Cursor().position();
    if (!m_caret || m_caret->position != position || m_caret->preedit != m_preedit ||
        m_caret->preeditCursor != m_preeditCursor) {
        m_caret = CaretPlace{position, m_preedit, m_preeditCursor, MeasureCaretTwips()};
    }
    return m_caret->twips;
}

QRectF RichEditView::State::MeasureCaretTwips() const
{
    QTextDocument* document = m_host->Document();
    const int position = m_host->Cursor().position();
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid()) return {};
    const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
    KeepShapedText(document);
    const QTextLayout* layout = block.layout();
    // The layout counts composed text as part of the line, although the document does not hold it.
    // With the cursor at offset 5 and the composition's own cursor at 3, the caret stands at 8.
    int relative = position - block.position();
    if (!m_preedit.isEmpty() && m_preeditBlock == block.position()) relative += m_preeditCursor;
    QTextLine line = layout->lineForTextPosition(relative);
    // Where no line holds the position, the last one stands in for it.
    if (!line.isValid() && layout->lineCount() > 0) line = layout->lineAt(layout->lineCount() - 1);
    // Lines are placed relative to their paragraph: a paragraph at y 480 with a line at 240 puts
    // the caret's top at 720.
    if (line.isValid() && line.height() > 0)
        return QRectF(blockRect.x() + line.cursorToX(relative), blockRect.y() + line.y(), 0, line.height());
    // An empty paragraph may have no laid-out line to measure: the caret is as high as a line
    // of the font typing there would take.
    const QFont font = m_host->Cursor().charFormat().font().resolve(document->defaultFont());
    // Measured for the twips device, so that the height is in the same unit as the laid-out lines.
    return QRectF(blockRect.topLeft(), QSizeF(0, QFontMetricsF(font, TwipsPaintDevice()).height()));
}

QRect RichEditView::State::CaretPixels()
{
    const QRectF caret = ToPixels(CaretTwips());
    // Rounded outwards, so partly covered pixel rows belong to the caret: 10.4 to 24.2 becomes 10
    // to 25, a height of 15.
    const int top = static_cast<int>(std::floor(caret.top()));
    const int bottom = static_cast<int>(std::ceil(caret.bottom()));
    return QRect(static_cast<int>(std::floor(caret.x())), top, 1, std::max(1, bottom - top));
}

int RichEditView::State::PositionAt(QPointF pixel) const
{
    QTextDocument* document = m_host->Document();
    const int position = document->documentLayout()->hitTest(ToTwips(pixel), Qt::FuzzyHit);
    // The hit test gives -1 when it finds nothing, which becomes 0. The character count includes
    // the final paragraph separator, so "abc" counts 4 and its last cursor position is 3.
    return std::clamp(position, 0, std::max(0, document->characterCount() - 1));
}

// ---- caret and scrolling -------------------------------------------------------------------

void RichEditView::EnsureCaretVisible()
{
    // The scroll offset changes by no more than it takes to bring the caret inside the area, and
    // stays put while the caret is already there.
    const QRect area = m_host->FormattingRect();
    const double scale = m_host->PixelsPerTwip();
    const QSizeF visible(area.width() / scale, area.height() / scale);
    const QRectF caret = m_state->CaretTwips();
    QPointF& scroll = m_state->m_scroll;
    if (m_host->IsSingleLine()) {
        scroll.setY(0);
    } else {
        // With 1000 twips visible and no scroll, a caret from 900 to 1140 scrolls to 140. The top
        // is tested after the bottom, so a line taller than the area shows its top.
        if (caret.bottom() > scroll.y() + visible.height()) scroll.setY(caret.bottom() - visible.height());
        if (caret.top() < scroll.y()) scroll.setY(caret.top());
        scroll.setY(std::max(0.0, scroll.y()));
    }
    // Lines can run past the right edge in a single-line control or where a negative layout width
    // means no wrapping. Wrapped text fits the width and goes back to a horizontal offset of 0.
    if (m_host->IsSingleLine() || LayoutWidth(m_host->Document()) < 0) {
        const double caretRight = caret.x() + 1 / scale; // the caret is one pixel wide
        if (caretRight > scroll.x() + visible.width()) scroll.setX(caretRight - visible.width());
        if (caret.x() < scroll.x()) scroll.setX(caret.x());
        scroll.setX(std::max(0.0, scroll.x()));
    } else {
        scroll.setX(0);
    }
    m_state->RestartCaret();
    if (hasFocus()) {
        // The input method does not watch the cursor itself; without this its candidate window
        // could stay at the old place.
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition | Qt::ImAnchorPosition |
                                               Qt::ImSurroundingText | Qt::ImCurrentSelection);
    }
    // The whole view, since scrolling moves all the text. It also makes the repaint larger than a
    // blink's, so paintEvent draws the frame anew.
    update();
}

void RichEditView::State::RestartCaret()
{
    m_caretOn = true;
    // The flash time covers a full cycle of on and off, so 1000 ms switches the caret every 500
    // ms. Where it is zero or less, the caret stays on without blinking.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_view->hasFocus() && flash > 0) m_caretTimer.start(flash / 2, m_view);
    else m_caretTimer.stop();
}

void RichEditView::timerEvent(QTimerEvent* event)
{
    // Timers other than the blink's belong to the base class.
    if (event->timerId() != m_state->m_caretTimer.timerId()) return WindowWidget::timerEvent(event);
    m_state->m_caretOn = !m_state->m_caretOn;
    // Noted before the update is asked for: paintEvent compares its region with this rectangle to
    // recognise a mere blink.
    m_state->m_blinkRect = m_state->CaretPixels();
    update(m_state->m_blinkRect);
}

void RichEditView::focusInEvent(QFocusEvent*)
{
    m_host->FocusChanged(true);
    m_state->RestartCaret();
    // A paint without the focus drops the frame, so coming back needs the whole view painted to
    // fill a new one.
    update();
}

void RichEditView::focusOutEvent(QFocusEvent*)
{
    m_state->m_caretTimer.stop();
    m_host->FocusChanged(false);
    // Repainting takes the caret away, and paintEvent then lets go of the frame.
    update();
}

// ---- painting ------------------------------------------------------------------------------

void RichEditView::State::PaintFrame(const QRect& dirty)
{
    const bool transparent = m_host->IsTransparent();
    // A transparent control needs an alpha channel, so that what lies behind the view shows
    // through when the frame is copied to it.
    const QImage::Format format = transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const double ratio = m_view->devicePixelRatioF();
    // The frame is kept in device pixels: a view of 200 by 50 at a ratio of 1.5 gets an image of
    // 300 by 75. Setting the ratio on the image lets the painter go on using widget coordinates.
    const QSize size = (QSizeF(m_view->size()) * ratio).toSize();
    if (m_frame.size() != size || m_frame.format() != format || m_frame.devicePixelRatio() != ratio) {
        m_frame = QImage(size, format);
        m_frame.setDevicePixelRatio(ratio);
        m_frame.fill(Qt::transparent);
    }
    QPainter painter(&m_frame);
    // Source mode replaces the old pixels with transparent ones. Drawn in the usual mode, a
    // transparent fill would change nothing, and new text on a transparent control would land on
    // top of the old.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(dirty, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintText(painter, dirty);
}

void RichEditView::State::PaintText(QPainter& painter, const QRect& dirty)
{
    // Covers the whole dirty rectangle, including the margins outside the formatting rectangle,
    // before the return below for an area with no text.
    if (!m_host->IsTransparent()) painter.fillRect(dirty, m_host->Background());
    const QRect area = m_host->FormattingRect() & dirty;
    if (area.isEmpty()) return;

    QTextDocument* document = m_host->Document();
    const QTextCursor& cursor = m_host->Cursor();
    const QPalette palette = m_view->palette();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    const QPointF topLeft = ToTwips(area.topLeft());
    // Built from x plus width because a QRect's right and bottom lie one pixel short of its true
    // edge.
    context.clip = QRectF(topLeft, ToTwips(QPointF(area.x() + area.width(), area.y() + area.height())));
    if (cursor.hasSelection() && !m_host->IsSelectionHidden()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor;
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    const double scale = m_host->PixelsPerTwip();
    painter.save();
    // The clip is given in widget pixels, so it has to be set before the painter is moved and
    // scaled.
    painter.setClipRect(area);
    painter.translate(m_host->FormattingRect().topLeft());
    painter.scale(scale, scale);
    // The painter applies these steps to a point in reverse order: take off the scroll, scale to
    // pixels, move to the area's corner. That is the sum ToPixels does, so text and caret line up.
    painter.translate(-m_scroll);
    KeepShapedText(document);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void RichEditView::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    QPainter painter(this);
    if (hasFocus()) {
        // A blink repaints the caret's rectangle alone; anything else that asked for a repaint
        // since made the region larger.
        const bool blinkOnly = !m_state->m_frame.isNull() && m_state->m_blinkRect.contains(dirty);
        // A blink leaves the frame as it is; copying from it below wipes the old caret without
        // drawing the text again.
        if (!blinkOnly) m_state->PaintFrame(dirty);
        const double ratio = m_state->m_frame.devicePixelRatio();
        // The source rectangle counts device pixels: at a ratio of 2, a dirty rectangle at (10,
        // 20) of 1 by 16 is read from (20, 40) as 2 by 32.
        painter.drawImage(QRectF(dirty), m_state->m_frame,
                          QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    } else {
        m_state->m_frame = QImage();
        m_state->PaintText(painter, dirty);
    }
    // Cleared after each paint, or a later change inside the same rectangle would pass for a blink
    // and show the old frame.
    m_state->m_blinkRect = QRect();
    // Drawn on the widget and not into the frame, which therefore stays usable for the phase
    // without a caret. A selection hides the caret.
    if (hasFocus() && m_state->m_caretOn && !m_host->Cursor().hasSelection()) {
        painter.fillRect(m_state->CaretPixels(), palette().color(QPalette::Text));
    }
}

// ---- keyboard ------------------------------------------------------------------------------

void RichEditView::State::AfterMove()
{
    m_host->SelectionMoved();
    m_view->EnsureCaretVisible();
}

// Unlike AfterMove this does not call SelectionMoved; the change itself goes through the host.
void RichEditView::State::Edit(const std::function<void(QTextCursor&)>& edit)
{
    m_host->Edit(edit);
    m_view->EnsureCaretVisible();
}

// Tries the key as a command, a caret move, a page move, an editing key and finally as text, and
// stops at the first that fits. The two checks for read-only let copying, selecting and moving
// through but hold back changes.
void RichEditView::keyPressEvent(QKeyEvent* event)
{
    // Accepted whatever happens below, so a key that does nothing here is not passed on to the
    // parent widget.
    event->accept();
    // A reference to the host's own cursor: moving it here moves the control's selection, which is
    // why AfterMove has to follow.
    QTextCursor& cursor = m_host->Cursor();
    const bool readOnly = m_host->IsReadOnly();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const auto mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;

    switch (ClipboardCommandFor(*event)) {
    case ClipboardCommand::None: break;
    case ClipboardCommand::Copy: m_host->Copy(); return;
    case ClipboardCommand::SelectAll:
        cursor.select(QTextCursor::Document);
        m_state->AfterMove();
        return;
    case ClipboardCommand::Cut:
    case ClipboardCommand::Paste:
    case ClipboardCommand::Undo:
    case ClipboardCommand::Redo: {
        // The key counts as used up even though nothing changes, so it does not go on to be read
        // as text.
        if (readOnly) return;
        const ClipboardCommand command = ClipboardCommandFor(*event);
        if (command == ClipboardCommand::Cut) m_host->Cut();
        else if (command == ClipboardCommand::Paste) m_host->Paste();
        else if (command == ClipboardCommand::Undo) m_host->Undo();
        else m_host->Redo();
        EnsureCaretVisible();
        return;
    }
    }

    if (const auto move = NavigationFor(*event, cursor)) {
        // Without Shift an arrow collapses a selection to the side it points at.
        if (!shift && cursor.hasSelection() && (*move == QTextCursor::Left || *move == QTextCursor::Right)) {
            // With 3 to 8 selected, Left goes to 3 and Right to 8, whichever end the cursor was
            // at.
            cursor.setPosition(*move == QTextCursor::Left ? cursor.selectionStart() : cursor.selectionEnd());
        } else {
            cursor.movePosition(*move, mode);
        }
        m_state->AfterMove();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        // One page is the height of the formatting area in twips: 300 pixels at 0.1 pixels per
        // twip are 3000.
        const double page = m_host->FormattingRect().height() / m_host->PixelsPerTwip();
        const QRectF caret = m_state->CaretTwips();
        const double y = caret.center().y() + (event->key() == Qt::Key_PageUp ? -page : page);
        // Aims a page away from the middle of the caret's line, at the same x; the fuzzy test
        // takes the nearest text when the point misses it.
        const int target = m_host->Document()->documentLayout()->hitTest(QPointF(caret.x(), y), Qt::FuzzyHit);
        if (target >= 0) cursor.setPosition(target, mode);
        m_state->AfterMove();
        return;
    }
    if (readOnly) return;

    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_state->Edit([ctrl](QTextCursor& c) {
            // With Ctrl and nothing selected, the selection is stretched back to the previous word
            // start, and the next line removes it like one the user made.
            if (!c.hasSelection() && ctrl) c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
            if (c.hasSelection()) c.removeSelectedText();
            else c.deletePreviousChar();
        });
        return;
    case Qt::Key_Delete:
        m_state->Edit([ctrl](QTextCursor& c) {
            if (!c.hasSelection() && ctrl) c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
            if (c.hasSelection()) c.removeSelectedText();
            else c.deleteChar();
        });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A single-line control takes the key and does nothing, as it must not get a second
        // paragraph.
        if (!m_host->IsSingleLine()) m_state->Edit([](QTextCursor& c) { c.insertBlock(); });
        return;
    // Needs its own case, because a tab is a control character and TypedText gives nothing for it.
    case Qt::Key_Tab: m_state->Edit([](QTextCursor& c) { c.insertText(QStringLiteral("\t")); }); return;
    default: break;
    }
    const QString text = TypedText(*event);
    // Inserting through the cursor replaces the selected text, if there is some.
    if (!text.isEmpty()) m_state->Edit([&text](QTextCursor& c) { c.insertText(text); });
}

// ---- mouse ---------------------------------------------------------------------------------

void RichEditView::State::CommitPreedit()
{
    if (m_preedit.isEmpty()) return;
    // The input method may answer with an event that inserts the text, so it is asked first; what
    // is still shown as composed is cleared after that.
    QGuiApplication::inputMethod()->commit();
    SetPreedit(QString(), 0);
}

void RichEditView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    // Comes before the position is looked up, because composed text takes up room in the line and
    // committing it shifts the positions behind it.
    m_state->CommitPreedit();
    QTextCursor& cursor = m_host->Cursor();
    const int position = m_state->PositionAt(event->position());
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    cursor.setPosition(position, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    // Read back from the cursor: after a plain press it is the position pressed, after Shift it is
    // the old anchor, from which the drag then goes on.
    m_state->m_dragAnchor = cursor.anchor();
    std::tie(m_state->m_wordStart, m_state->m_wordEnd) = WordAt(m_host->Document(), cursor.anchor());
    m_state->m_dragging = true;
    m_state->m_dragByWords = false;
    m_state->AfterMove();
}

void RichEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    QTextCursor& cursor = m_host->Cursor();
    // Where there is no word, start and end are equal: nothing gets selected, and a drag from
    // there goes by characters.
    const auto [start, end] = WordAt(m_host->Document(), m_state->PositionAt(event->position()));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_state->m_dragAnchor = start;
    m_state->m_wordStart = start;
    m_state->m_wordEnd = end;
    m_state->m_dragging = true;
    m_state->m_dragByWords = true;
    m_state->AfterMove();
}

void RichEditView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // The button is checked as well, because a release that did not reach the view would leave the
    // flag set.
    if (!m_state->m_dragging || !event->buttons().testFlag(Qt::LeftButton)) return;
    QTextCursor& cursor = m_host->Cursor();
    const int position = m_state->PositionAt(event->position());
    const int wordStart = m_state->m_wordStart;
    const int wordEnd = m_state->m_wordEnd;
    // With automatic word selection the drag goes by characters inside its first word and by words
    // outside it. If that word spans 4 to 9, position 7 selects characters and position 12 whole
    // words.
    const bool byWords =
        m_state->m_dragByWords || (m_host->AutoWordSelection() && (position < wordStart || position > wordEnd));
    const int oldAnchor = cursor.anchor();
    const int oldPosition = cursor.position();
    if (byWords && wordStart < wordEnd) {
        // Whole words from the word the drag started in to the word under the pointer.
        const auto [start, end] = WordAt(m_host->Document(), position);
        // The anchor sits at the far side of the first word, which so stays selected. From word 4
        // to 9, a pointer in word 10 to 15 selects 4 to 15; one in word 0 to 3 selects from 9 back
        // to 0.
        if (position >= wordStart) {
            cursor.setPosition(wordStart);
            cursor.setPosition(std::max(end, wordEnd), QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(wordEnd);
            cursor.setPosition(start, QTextCursor::KeepAnchor);
        }
    } else {
        cursor.setPosition(m_state->m_dragAnchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    }
    // Moves within the same character change nothing, and the host need not hear of them or the
    // view be repainted.
    if (cursor.anchor() != oldAnchor || cursor.position() != oldPosition) m_state->AfterMove();
}

void RichEditView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) m_state->m_dragging = false;
}

// ---- input method --------------------------------------------------------------------------

void RichEditView::State::SetPreedit(const QString& text, int cursorPosition,
                                     const QList<QTextLayout::FormatRange>& formats)
{
    QTextDocument* document = m_host->Document();
    // The old composed text is taken out first, whether or not new text follows, so that one block
    // at most shows some.
    if (m_preeditBlock >= 0) {
        const QTextBlock old = document->findBlock(m_preeditBlock);
        if (old.isValid()) {
            old.layout()->setPreeditArea(-1, QString());
            old.layout()->clearFormats();
            // Composed text lives in the layout and not in the document, so the document has to be
            // told to lay the block out again.
            document->markContentsDirty(old.position(), old.length());
        }
        m_preeditBlock = -1;
    }
    m_preedit = text;
    m_preeditCursor = cursorPosition;
    // An empty text ends here, after the members were reset, with no block marked as showing it.
    if (text.isEmpty()) return;
    const QTextCursor& cursor = m_host->Cursor();
    const QTextBlock block = cursor.block();
    block.layout()->setPreeditArea(cursor.position() - block.position(), text);
    block.layout()->setFormats(formats);
    document->markContentsDirty(block.position(), block.length());
    m_preeditBlock = block.position();
}

void RichEditView::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    if (m_host->IsReadOnly()) return;
    // Done before the edit, while m_preeditBlock still names the right block; an edit could shift
    // the positions or remove the block.
    m_state->SetPreedit(QString(), 0);
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    const bool replaces = event->replacementLength() > 0;
    // Mere changes to the composed text leave the document alone. Starting to compose over a
    // selection does edit it, since the new text is to take the selection's place.
    if (!commit.isEmpty() || replaces || (!preedit.isEmpty() && m_host->Cursor().hasSelection())) {
        const int start = event->replacementStart();
        const int length = event->replacementLength();
        m_state->Edit([&](QTextCursor& c) {
            if (replaces) {
                // The range to replace counts from the cursor: at position 10, a start of -3 and a
                // length of 3 remove 7 to 10.
                const int from = c.position() + start;
                c.setPosition(from);
                c.setPosition(from + length, QTextCursor::KeepAnchor);
            }
            if (c.hasSelection()) c.removeSelectedText();
            if (!commit.isEmpty()) c.insertText(commit);
        });
    }
    // Without a cursor attribute the caret stands behind the composed text.
    int preeditCursor = preedit.size();
    QList<QTextLayout::FormatRange> formats;
    // Taken after the edit, which may have moved the cursor. Attributes count from the start of
    // the composed text but layout formats from the start of the block: at offset 5, an attribute
    // starting at 2 is set at 7.
    const int blockOffset = m_host->Cursor().position() - m_host->Cursor().block().position();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) formats.append({blockOffset + attribute.start, attribute.length, format});
        }
    }
    m_state->SetPreedit(preedit, preeditCursor, formats);
    EnsureCaretVisible();
}

QVariant RichEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt can ask this at moments event() does not hold back, so the released host is checked here
    // too.
    if (!m_host) return WindowWidget::inputMethodQuery(query);
    const QTextCursor& cursor = m_host->Cursor();
    const QTextBlock block = cursor.block();
    switch (query) {
    case Qt::ImEnabled: return !m_host->IsReadOnly();
    case Qt::ImReadOnly: return m_host->IsReadOnly();
    case Qt::ImHints: return static_cast<int>(m_host->IsSingleLine() ? Qt::ImhNone : Qt::ImhMultiLine);
    case Qt::ImCursorRectangle: return QRectF(m_state->CaretPixels());
    // Counted within the paragraph, to agree with the surrounding text below, which is that
    // paragraph alone.
    case Qt::ImCursorPosition: return cursor.position() - block.position();
    // The anchor may lie in another paragraph. With the block at 10, an anchor at 3 would be -7
    // and is given as -1; one far behind is given as the block's length.
    case Qt::ImAnchorPosition: return std::clamp(cursor.anchor() - block.position(), -1, block.length());
    case Qt::ImSurroundingText: return block.text();
    case Qt::ImCurrentSelection: return cursor.selectedText();
    default: return WindowWidget::inputMethodQuery(query);
    }
}

} // namespace plat
