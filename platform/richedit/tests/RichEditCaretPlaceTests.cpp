// The view keeps the caret's place between blinks: whatever moves the caret on screen must
// still move it, even where the cursor's position stays the same.
#include "platform/richedit/RichEditView.h"
#include "platform/richtext/TwipsLayout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace plat;

namespace {

class Host : public RichEditViewHost {
public:
    // The two public fields have their initial values before this body runs, so they can be used
    // here. The twips layout is installed first, then given its width: 300 pixels / (96 / 1440) =
    // 4500 twips.
    Host()
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        UseTwipsLayout(&m_document, font);
        SetLayoutWidth(&m_document, formattingRect.width() / pixelsPerTwip);
        m_cursor = QTextCursor(&m_document);
    }

    QTextDocument* Document() override { return &m_document; }
    QTextCursor& Cursor() override { return m_cursor; }
    void SelectionMoved() override {}
    // Runs the edit straight on the cursor, with no undo grouping and no report back; typing in
    // the view still changes the document.
    void Edit(const std::function<void(QTextCursor&)>& edit) override { edit(m_cursor); }
    void Copy() override {}
    void Cut() override {}
    void Paste() override {}
    void Undo() override {}
    void Redo() override {}
    void FocusChanged(bool) override {}
    bool IsSingleLine() const override { return false; }
    bool IsReadOnly() const override { return false; }
    bool IsSelectionHidden() const override { return false; }
    bool AutoWordSelection() const override { return false; }
    bool IsTransparent() const override { return false; }
    QColor Background() const override { return Qt::white; }
    QRect FormattingRect() const override { return formattingRect; }
    double PixelsPerTwip() const override { return pixelsPerTwip; }

    // Public and mutable so that a test can change the geometry under a living view. The view gets
    // no notice of such a change; it can learn of it only by asking the host again.
    QRect formattingRect{10, 8, 300, 200};
    double pixelsPerTwip = 96.0 / 1440;

private:
    QTextDocument m_document;
    QTextCursor m_cursor;
};

class RichEditCaretPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<RichEditView>(nullptr, &host, nullptr, Qt::WindowFlags());
        view->resize(400, 300);
        view->show();
    }

    // What the view answers the input method (and blinks).
    QRect Caret() const
    {
        // The override is protected in RichEditView but public in QWidget, so the call goes
        // through the base class and still reaches the view's own answer.
        return static_cast<QWidget*>(view.get())->inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect();
    }

    // The caret's left edge and line, measured afresh from the document's layout.
    QRect Expected()
    {
        // Goes from position to block to line, adds the block's origin to the offset in the line,
        // takes off the scroll offset, scales to pixels and adds the rectangle's corner.
        // Unscrolled, 150 twips across at 96 dpi gives 150 / 15 + 10 = 20 pixels.
        QTextDocument* document = host.Document();
        const int position = host.Cursor().position();
        const QTextBlock block = document->findBlock(position);
        const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
        const int relative = position - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(relative);
        const QPointF twips(blockRect.x() + line.cursorToX(relative), blockRect.y() + line.y());
        const QPointF pixel = (twips - view->ScrollOffset()) * host.pixelsPerTwip + QPointF(host.formattingRect.topLeft());
        // Floor rounds downwards for negative values too, which a cast alone would not do for a
        // place scrolled out of view. The size of 1 by 1 is only a filler, so callers compare top
        // left corners.
        return QRect(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())), 1, 1);
    }

    // Declared before the view so that it is destroyed after it; the view holds a plain pointer to
    // the host.
    Host host;
    std::unique_ptr<RichEditView> view;
};

TEST_F(RichEditCaretPlaceTest, FollowsWhatMovesItOnScreen)
{
    host.Document()->setPlainText(QStringLiteral("iiii iiii iiii iiii iiii iiii iiii iiii iiii iiii iiii"));
    host.Cursor().setPosition(20);

    // A second cursor on the same document, so these edits bypass the view and Host::Edit. Qt
    // shifts the host's cursor by itself: replacing one character with two moves it from 20 to 21.
    QTextCursor other(host.Document());
    const auto replaceFirst = [&other](const QString& text) {
        // The first call drops the selection left by the previous use; the second selects just the
        // first character. An empty text then simply deletes it.
        other.setPosition(0);
        other.setPosition(1, QTextCursor::KeepAnchor);
        other.insertText(text);
    };
    // Characters 0 to 10 lie before the caret, which is at 12 by then, so it moves only because
    // the text before it gets wider.
    const auto makeBold = [&other] {
        other.setPosition(0);
        other.setPosition(10, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        other.mergeCharFormat(bold);
    };
    const auto setPointSize = [this](int size) {
        QFont font = host.Document()->defaultFont();
        font.setPointSize(size);
        host.Document()->setDefaultFont(font);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in this order on the same document and build on each other. From bold text to
    // zoom the cursor stays at 12 while its place on screen changes, so a place remembered by
    // position alone would be stale. The narrow wrap is 100 / (96 / 1440) = 1500 twips; the last
    // step deletes one of the two letters the first put in.
    const Step steps[] = {
        {"a wider character before the caret", [&] { replaceFirst(QStringLiteral("WW")); }},
        {"the caret moves", [&] { host.Cursor().setPosition(12); }},
        {"bold text before the caret", makeBold},
        {"a larger default font", [&] { setPointSize(16); }},
        {"a narrower wrap puts the caret on a later line",
         [&] { SetLayoutWidth(host.Document(), 100 / host.pixelsPerTwip); }},
        {"zoom", [&] { host.pixelsPerTwip *= 2; }},
        {"a narrower text without an edit block", [&] { replaceFirst(QString()); }},
    };
    QRect before = Caret();
    ASSERT_EQ(before.topLeft(), Expected().topLeft());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The view is asked before Expected() measures the layout, so it must notice the change
        // without help from the test.
        const QRect after = Caret();
        EXPECT_EQ(after.topLeft(), Expected().topLeft());
        EXPECT_NE(after.topLeft(), before.topLeft()) << "the step must move the caret to show anything";
        EXPECT_EQ(Caret(), after) << "asking again gives the same place";
        before = after;
    }
}

TEST_F(RichEditCaretPlaceTest, FollowsTextBeingComposed)
{
    host.Document()->setPlainText(QStringLiteral("ab"));
    host.Cursor().setPosition(1);
    const int plain = Caret().x();
    // The cursor attribute puts the caret after the third composed letter. Composed text is not
    // part of the document, so the cursor's position remains 1 while the caret moves right.
    QInputMethodEvent compose(QStringLiteral("WWW"), {{QInputMethodEvent::Cursor, 3, 1, {}}});
    QApplication::sendEvent(view.get(), &compose);
    const int composing = Caret().x();
    EXPECT_GT(composing, plain);
    // No composed text and no commit string: the composition ends with nothing inserted, and the
    // caret must return to exactly its earlier place.
    QInputMethodEvent cancel(QString(), {});
    QApplication::sendEvent(view.get(), &cancel);
    EXPECT_EQ(Caret().x(), plain);
}

// A blink repaints the caret's rectangle from what the view last painted: after typing, the
// screen under the caret must show the new text as a view that paints it afresh does, and the
// next blink the caret over it.
TEST_F(RichEditCaretPlaceTest, BlinksShowTheTextAsAFreshPaintDoes)
{
    host.Document()->setPlainText(QStringLiteral("WWWW WWWW"));
    host.Cursor().setPosition(4);
    // Shares the host, and so the document, cursor and scale, and gets the same size below, so
    // equal rectangles of both views show the same part of the text.
    RichEditView fresh(nullptr, &host, nullptr, Qt::WindowFlags()); // never focused: no caret
    fresh.resize(view->size());
    view->activateWindow();
    view->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    // The view does not expose its timer, so the id is taken from the event dispatcher. There must
    // be exactly one, or the event sent below might not be the blink.
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(view.get());
    ASSERT_EQ(timers.size(), 1) << "the caret's blink timer";
    const auto blinkAndShow = [&](const QRect& rect) {
        // Sending the event directly makes the caret blink without waiting for the interval; the
        // events processed next let the repaint reach the screen before it is captured.
        QTimerEvent blink(timers.front().timerId);
        QApplication::sendEvent(view.get(), &blink);
        QApplication::processEvents();
        const QPoint at = view->mapToGlobal(rect.topLeft());
        // Captures the screen instead of calling grab() on the view, because grab() would render
        // the widget anew and hide stale pixels. Both sides are converted to one format, as images
        // of different formats do not compare equal.
        return view->screen()->grabWindow(0, at.x(), at.y(), rect.width(), rect.height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    for (const QString& typed : {QStringLiteral("i"), QStringLiteral("W")}) {
        SCOPED_TRACE(typed.toStdString());
        // The key code is the same for both letters; only the text carried by the event differs.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, typed);
        QApplication::sendEvent(view.get(), &key);
        QApplication::processEvents();
        // Eight pixels more on each side take in parts of the letters beside the caret, where
        // leftovers of the old text would show.
        const QRect around = Caret().adjusted(-8, 0, 8, 0);
        // The order matters: the caret is showing after the typing, so this first blink hides it
        // and the next one, below, brings it back.
        const QImage off = blinkAndShow(around);
        EXPECT_EQ(off, fresh.grab(around).toImage().convertToFormat(QImage::Format_RGB32));
        EXPECT_NE(blinkAndShow(around), off) << "the caret shows again";
    }
}

} // namespace
