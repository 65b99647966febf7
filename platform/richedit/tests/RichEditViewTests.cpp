/*
 * Sends synthetic key, mouse and input-method events to a real RichEditView and checks what they
 * do to a fake host. The host holds the document, the cursor, the mode flags and the geometry that
 * the view reads back through RichEditViewHost, so a test changes a public field and then sends
 * the next event. Caret geometry comes back through input-method queries, and painting is judged
 * by counting pixels in a grab of the widget. Character positions are turned into client pixels by
 * way of the text layout, the scroll offset and the formatting rectangle.
 */
#include "platform/richedit/RichEditView.h"
#include "platform/richtext/TwipsLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace plat;

// Failures show text, not code units.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A control stand-in: one document, one cursor, and a record of what the view asked.
class FakeHost : public RichEditViewHost {
public:
    FakeHost()
    {
        UseTwipsLayout(&m_document);
        QFont font = m_document.defaultFont();
        font.setFamily(QStringLiteral("Arial"));
        font.setPointSize(10);
        m_document.setDefaultFont(font);
        // A default-constructed cursor is null and ignores edits, so it is bound to the document
        // here, before a view can ask for it.
        m_cursor = QTextCursor(&m_document);
    }

    QTextDocument* Document() override { return &m_document; }
    QTextCursor& Cursor() override { return m_cursor; }
    void SelectionMoved() override { ++selectionMoves; }
    // The edit block makes whatever the callback does one undo step. The counter counts calls, not
    // changed characters, so a test can tell that a key never reached the document.
    void Edit(const std::function<void(QTextCursor&)>& edit) override
    {
        m_cursor.beginEditBlock();
        edit(m_cursor);
        m_cursor.endEditBlock();
        ++edits;
    }
    void Copy() override { ++copies; }
    void Cut() override { ++cuts; }
    void Paste() override { ++pastes; }
    // Handing over the cursor lets Qt move it to the place of the undone change; without it the
    // caret would not follow.
    void Undo() override { m_document.undo(&m_cursor); }
    void Redo() override { m_document.redo(&m_cursor); }
    void FocusChanged(bool gained) override { focusChanges.push_back(gained); }
    bool IsSingleLine() const override { return singleLine; }
    bool IsReadOnly() const override { return readOnly; }
    bool IsSelectionHidden() const override { return selectionHidden; }
    bool AutoWordSelection() const override { return autoWordSelection; }
    bool IsTransparent() const override { return false; }
    QColor Background() const override { return Qt::white; }
    QRect FormattingRect() const override { return formattingRect; }
    double PixelsPerTwip() const override { return pixelsPerTwip; }

    // Replaces the text, wrapping at the formatting rectangle (or never), caret at the end.
    void SetText(const QString& text, bool wrap = true)
    {
        // Layout widths are in twips: 300 pixels at 1/15 pixel per twip are 4500. The width is set
        // here and nowhere else, so a later change of the rectangle or the scale does not rewrap
        // the text.
        SetLayoutWidth(&m_document, wrap ? formattingRect.width() / pixelsPerTwip : -1);
        // Goes straight to the document instead of through Edit, so the edit count stays as it
        // was. Qt also clears the undo history here, which leaves later undo tests with their own
        // edits alone.
        m_document.setPlainText(text);
        m_cursor.movePosition(QTextCursor::End);
    }
    QString Text() const { return m_document.toPlainText(); }

    bool singleLine = false;
    bool readOnly = false;
    bool selectionHidden = false;
    bool autoWordSelection = false;
    // QRect counts its last pixel in: right() is 309 and bottom() is 107.
    QRect formattingRect{10, 8, 300, 100};
    // One pixel is 15 twips at this scale. Doubling the value zooms the view to twice the size.
    double pixelsPerTwip = 96.0 / 1440;
    int selectionMoves = 0;
    int edits = 0;
    int copies = 0;
    int cuts = 0;
    int pastes = 0;
    std::vector<bool> focusChanges;

private:
    QTextDocument m_document;
    QTextCursor m_cursor;
};

// Googletest builds a new fixture for each test, so the host's counters and flags start from their
// defaults every time.
class RichEditViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<RichEditView>(nullptr, &host, nullptr, Qt::WindowFlags());
        // Makes the widget 329 by 127 pixels, larger than the formatting rectangle on all sides,
        // so that painting outside the rectangle would show in a grab.
        view->resize(host.formattingRect.right() + 20, host.formattingRect.bottom() + 20);
        view->show();
    }

    // Sends a press without a release. sendEvent returns after the view has handled the event, so
    // the result can be checked on the next line. A key that should type needs its text passed as
    // well.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(view.get(), &event);
    }
    // The character travels in the event's text; the key code is Key_A for everything but a space.
    // Typing "s" is therefore Key_A with the text "s".
    void Type(const QString& text)
    {
        for (const QChar ch : text) Key(ch.unicode() == ' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(ch));
    }
    // Follows Qt's rule that button() is the one that caused the event and buttons() those still
    // held after it. A move thus has no causing button but the left one held, which makes it a
    // drag, and a release holds none.
    void Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(view.get(), &event);
    }
    void Click(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, at, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, modifiers);
    }

    // The client pixel inside character position's left quarter, on its line's middle.
    QPointF PixelOfCharacter(int position)
    {
        QTextDocument* document = host.Document();
        const QTextBlock block = document->findBlock(position);
        const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
        const int relative = position - block.position();
        // A wrapped paragraph has several lines, so the line is looked up from the position inside
        // the block, and x is measured on that line.
        const QTextLine line = block.layout()->lineForTextPosition(relative);
        const double left = line.cursorToX(relative);
        const double right = line.cursorToX(relative + 1);
        // A quarter of the way in is nearer to the character's left edge than to its right one, so
        // a click there should put the caret before the character, not after it.
        const QPointF twips(blockRect.x() + left + (right - left) / 4, blockRect.y() + line.y() + line.height() / 2);
        // The scroll offset is in twips and has to come off before scaling; the rectangle's corner
        // is in pixels and is added after. Unscrolled, 150 twips across become 150 / 15 + 10 =
        // pixel 20.
        return (twips - view->ScrollOffset()) * host.pixelsPerTwip + QPointF(host.formattingRect.topLeft());
    }
    // QWidget answers input-method queries publicly; the view overrides it protected.
    QVariant Query(Qt::InputMethodQuery query) const
    {
        return static_cast<QWidget*>(view.get())->inputMethodQuery(query);
    }
    // Widget pixels, rounded from the fractional rectangle that the view reports.
    QRect Caret() const { return Query(Qt::ImCursorRectangle).toRectF().toRect(); }
    int Position() { return host.Cursor().position(); }
    QString Selected() { return host.Cursor().selectedText(); }

    // Declared before the view, which keeps a pointer to it, so that the view is destroyed first.
    FakeHost host;
    std::unique_ptr<RichEditView> view;
};

// Pixels of the image inside area that are not the colour of the background.
int Ink(const QImage& image, const QRect& area, QColor background = Qt::white)
{
    int count = 0;
    // The area must lie inside the image: pixelColor gives an invalid colour outside it, which
    // differs from the background and would count as ink.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background) ++count;
    return count;
}

// Counts exact matches, so the blended pixels at the edges of smoothed glyphs are left out.
int PixelsOf(const QImage& image, QColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) ++count;
    return count;
}

// Runs of image rows inside area that carry ink: one per line of text.
int InkBands(const QImage& image, const QRect& area)
{
    int bands = 0;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Looks at one pixel row at a time. Lines are told apart by at least one blank row between
        // them: ink in rows 1 to 3 and 5 to 6 makes two bands.
        const bool ink = Ink(image, QRect(area.left(), y, area.width(), 1)) > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

TEST_F(RichEditViewTest, TypingInsertsThroughTheHostAndMovesTheCaret)
{
    const int startX = Caret().x();
    Type(QStringLiteral("ab c"));
    EXPECT_EQ(host.Text(), QStringLiteral("ab c"));
    EXPECT_EQ(Position(), 4);
    // One Edit call for each of the four characters.
    EXPECT_EQ(host.edits, 4);
    EXPECT_GT(Caret().x(), startX);
    EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 4);
    EXPECT_EQ(Query(Qt::ImSurroundingText).toString(), QStringLiteral("ab c"));

    // Ctrl shortcuts and control characters type nothing; Tab types a tab.
    Key(Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    // Escape carries a control character as its text and Alt+F a printable one, so having text is
    // not enough for a key to type: both the character and the modifiers count.
    Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    Key(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(host.Text(), QStringLiteral("ab c\t"));
}

// Each case starts with the caret at 15, the end of the text, plays its keys and then presses
// Backspace, which removes the selection or, with none, the character before the caret.
TEST_F(RichEditViewTest, KeysMoveSelectAndDelete)
{
    host.SetText(QStringLiteral("hello big world"));
    struct Case {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        int position;
        QString selected;
        QString textAfterBackspace;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // In "arrow collapses", Shift+Home selects everything with the caret at 0. Right then drops
    // the selection at its right end, 15, instead of stepping to 1, and Backspace takes the final
    // "d". In "home", the word move stops at 6, past the space.
    const Case cases[] = {
        {"shift arrows", {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}}, 13, "ld", "hello big wor"},
        {"ctrl shift word", {{Qt::Key_Left, ctrl | shift}}, 10, "world", "hello big "},
        {"home", {{Qt::Key_Home, {}}, {Qt::Key_Right, ctrl | shift}}, 6, "hello ", "big world"},
        {"arrow collapses", {{Qt::Key_Home, shift}, {Qt::Key_Right, {}}}, 15, "", "hello big worl"},
        {"ctrl end", {{Qt::Key_Home, ctrl}, {Qt::Key_End, ctrl | shift}}, 15, "hello big world", ""},
        {"select all", {{Qt::Key_A, ctrl}}, 15, "hello big world", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetText(QStringLiteral("hello big world"));
        host.selectionMoves = 0;
        for (const auto& [key, modifiers] : c.keys) Key(key, modifiers);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(Selected(), c.selected);
        // One report for each key, including the one that just collapses a selection. Checked
        // before Backspace, whose own reports are not part of the count.
        EXPECT_EQ(host.selectionMoves, static_cast<int>(c.keys.size()));
        Key(Qt::Key_Backspace);
        EXPECT_EQ(host.Text(), c.textAfterBackspace);
    }

    host.SetText(QStringLiteral("hello big world"));
    Key(Qt::Key_Home);
    // A word deleted forwards takes the space after it, while the one deleted backwards below
    // leaves the space before it.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(host.Text(), QStringLiteral("big world"));
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(host.Text(), QStringLiteral("big "));
}

TEST_F(RichEditViewTest, EnterBreaksParagraphsOnlyWhenMultiLine)
{
    host.SetText(QStringLiteral("ab"));
    Key(Qt::Key_Left);
    Key(Qt::Key_Return);
    EXPECT_EQ(host.Document()->blockCount(), 2);
    EXPECT_EQ(host.Text(), QStringLiteral("a\nb"));

    host.singleLine = true;
    host.SetText(QStringLiteral("ab"));
    // Comparing with this count shows that Enter does not even call Edit in a single-line field;
    // the block count alone would miss an empty edit.
    const int edits = host.edits;
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    EXPECT_EQ(host.Document()->blockCount(), 1);
    EXPECT_EQ(host.edits, edits);
}

TEST_F(RichEditViewTest, ClipboardKeysGoToTheHostAndReadOnlyKeepsOnlyCopyAndMoves)
{
    host.SetText(QStringLiteral("text"));
    Key(Qt::Key_C, Qt::ControlModifier);
    // The fake Cut counts the call and removes nothing, so the text is still whole for the steps
    // that follow.
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.copies, 1);
    EXPECT_EQ(host.cuts, 1);
    EXPECT_EQ(host.pastes, 1);
    Type(QStringLiteral("s"));
    // Undo takes back just the "s", since SetText left no history before it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host.Text(), QStringLiteral("text"));

    host.readOnly = true;
    Type(QStringLiteral("x"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    // Moving and selecting still work when read-only. The caret stands at 4, so the selection is
    // the last "t", and the copy after it is the second one counted.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(host.Text(), QStringLiteral("text"));
    EXPECT_EQ(Selected(), QStringLiteral("t"));
    EXPECT_EQ(host.copies, 2);
    EXPECT_EQ(host.cuts, 1);
    EXPECT_EQ(host.pastes, 1);
}

TEST_F(RichEditViewTest, ClicksPlaceTheCaretAtTheCharacterUnderThePointer)
{
    host.SetText(QStringLiteral("first line\nsecond line here"));
    // The line break sits at 10, so 0, 3 and 9 lie in the first line and 11, 18 and 22 in the
    // second, with 11 its first character.
    for (const int position : {0, 3, 9, 11, 18, 22}) {
        SCOPED_TRACE(position);
        Click(PixelOfCharacter(position));
        EXPECT_EQ(Position(), position);
        EXPECT_FALSE(host.Cursor().hasSelection());
    }
    // Extends from the caret that the last click of the loop left at 22; the anchor stays and the
    // position moves.
    Click(PixelOfCharacter(2), Qt::ShiftModifier);
    EXPECT_EQ(host.Cursor().anchor(), 22);
    EXPECT_EQ(Position(), 2);

    // Past the end of a line the caret goes to the line's end.
    Click(QPointF(host.formattingRect.right() - 2, PixelOfCharacter(0).y()));
    // Position 10 is before the line break; 11 would already be the start of the second line.
    EXPECT_EQ(Position(), 10);
}

TEST_F(RichEditViewTest, DraggingAndDoubleClickSelect)
{
    host.SetText(QStringLiteral("alpha beta gamma"));
    // Character 7 is the "e" of "beta" and 13 the first "m" of "gamma". The caret goes before
    // each, so the selection runs from 7 up to but not including 13.
    Mouse(QEvent::MouseButtonPress, PixelOfCharacter(7));
    Mouse(QEvent::MouseMove, PixelOfCharacter(13));
    Mouse(QEvent::MouseButtonRelease, PixelOfCharacter(13));
    EXPECT_EQ(Selected(), QStringLiteral("eta ga"));

    host.autoWordSelection = true;
    Mouse(QEvent::MouseButtonPress, PixelOfCharacter(7));
    Mouse(QEvent::MouseMove, PixelOfCharacter(8));
    EXPECT_EQ(Selected(), QStringLiteral("e")) << "inside the first word the drag goes by characters";
    // Once the drag reaches another word both ends grow to whole words: the start moves back from
    // 7 to 6 and the end on from 13 to 16.
    Mouse(QEvent::MouseMove, PixelOfCharacter(13));
    EXPECT_EQ(Selected(), QStringLiteral("beta gamma"));
    Mouse(QEvent::MouseMove, PixelOfCharacter(8));
    Mouse(QEvent::MouseButtonRelease, PixelOfCharacter(8));
    EXPECT_EQ(Selected(), QStringLiteral("e")) << "back in the first word the selection starts at the press again";

    Mouse(QEvent::MouseButtonPress, PixelOfCharacter(2));
    Mouse(QEvent::MouseButtonRelease, PixelOfCharacter(2));
    // Qt delivers the second press of a double click as its own event type, after a full first
    // click, and the sequence here does the same.
    Mouse(QEvent::MouseButtonDblClick, PixelOfCharacter(2));
    Mouse(QEvent::MouseButtonRelease, PixelOfCharacter(2));
    EXPECT_EQ(Selected(), QStringLiteral("alpha"));
}

TEST_F(RichEditViewTest, PaintsTextInsideTheFormattingRectAndTheSelection)
{
    host.SetText(QStringLiteral("Ink on the page"));
    QImage image = view->grab().toImage();
    const QRect area = host.formattingRect;
    EXPECT_GT(Ink(image, area), 20);
    // The strips above and to the left of the rectangle must stay blank.
    EXPECT_EQ(Ink(image, QRect(0, 0, view->width(), area.top())), 0);
    EXPECT_EQ(Ink(image, QRect(0, 0, area.left(), view->height())), 0);
    const QColor highlight = view->palette().color(QPalette::Highlight);
    EXPECT_EQ(PixelsOf(image, highlight), 0);

    // Changes the host's cursor behind the view's back. The grab paints anew, so no update has to
    // be asked for.
    host.Cursor().select(QTextCursor::Document);
    image = view->grab().toImage();
    EXPECT_GT(PixelsOf(image, highlight), 100);
    EXPECT_GT(PixelsOf(image, view->palette().color(QPalette::HighlightedText)), 0);

    // The cursor keeps its selection; it is the painting that leaves it out.
    host.selectionHidden = true;
    image = view->grab().toImage();
    EXPECT_EQ(PixelsOf(image, highlight), 0);
}

TEST_F(RichEditViewTest, ZoomedTwiceInAViewTwiceAsWideBreaksAtTheSameCharacters)
{
    host.SetText(
        QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running past the fence "
                       "and over the hill until the line has broken a few times."));
    const int lines = static_cast<int>(LaidOutLines(host.Document()).size());
    // Without a wrapped text, equal band counts at both scales would prove little.
    ASSERT_GT(lines, 2);
    const int bandsAtOne = InkBands(view->grab().toImage(), host.formattingRect);

    host.pixelsPerTwip *= 2;
    // Twice the scale and twice the width cancel out: 600 / (2/15) is 4500 twips, as 300 / (1/15)
    // was. The layout is not touched, so the breaks stay. The extra height gives the doubled lines
    // room, as a line outside the rectangle would be missing from the bands.
    host.formattingRect = QRect(10, 8, 600, 400);
    view->resize(640, 440);
    const int bandsAtTwo = InkBands(view->grab().toImage(), host.formattingRect);
    EXPECT_EQ(bandsAtOne, lines);
    EXPECT_EQ(bandsAtTwo, lines);
}

TEST_F(RichEditViewTest, ScrollsToKeepTheCaretInsideTheFormattingRect)
{
    QString paragraphs;
    // Each string ends in a break, so there are 31 blocks and the last one, number 30, is empty.
    for (int i = 0; i < 30; ++i) paragraphs += QStringLiteral("line %1\n").arg(i);
    host.SetText(paragraphs);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->ScrollOffset(), QPointF(0, 0));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(view->ScrollOffset().y(), 0);
    EXPECT_TRUE(host.formattingRect.contains(Caret())) << Caret().y();
    // Block 28 is near the end, so the click lands right only if the view adds its scroll offset
    // when it maps the pixel back to the text.
    Click(PixelOfCharacter(host.Document()->findBlockByNumber(28).position() + 2));
    EXPECT_EQ(Position(), host.Document()->findBlockByNumber(28).position() + 2);
    Key(Qt::Key_PageUp);
    EXPECT_LT(Position(), host.Document()->findBlockByNumber(25).position());
    EXPECT_TRUE(host.formattingRect.contains(Caret()));

    // A single line never scrolls vertically but follows the caret sideways.
    host.singleLine = true;
    // Wrapping is off, so 200 letters make one line far wider than the rectangle.
    host.SetText(QString(200, QLatin1Char('w')), false);
    Key(Qt::Key_Home);
    EXPECT_EQ(view->ScrollOffset(), QPointF(0, 0));
    Key(Qt::Key_End);
    EXPECT_EQ(view->ScrollOffset().y(), 0);
    EXPECT_GT(view->ScrollOffset().x(), 0);
    EXPECT_TRUE(host.formattingRect.contains(Caret()));
}

TEST_F(RichEditViewTest, InputMethodComposesThenCommitsThroughTheHost)
{
    host.SetText(QStringLiteral("ab"));
    Key(Qt::Key_Left);
    const QRect before = Caret();
    // The attribute puts the composition's caret after its third character; the length of 1 makes
    // that caret visible.
    QInputMethodEvent compose(QStringLiteral("xyz"), {{QInputMethodEvent::Cursor, 3, 1, {}}});
    QApplication::sendEvent(view.get(), &compose);
    // Composed text is shown but is not yet part of the document, so the host sees no edit while
    // the caret already moves.
    EXPECT_EQ(host.Text(), QStringLiteral("ab"));
    EXPECT_GT(Caret().x(), before.x());
    EXPECT_EQ(host.edits, 0);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("Z"));
    QApplication::sendEvent(view.get(), &commit);
    EXPECT_EQ(host.Text(), QStringLiteral("aZb"));
    EXPECT_EQ(host.edits, 1);
    EXPECT_EQ(Position(), 2);
    // The commit has to clear the composition too, or "xyz" would still be drawn beside the
    // inserted text.
    EXPECT_EQ(host.Document()->firstBlock().layout()->preeditAreaText(), QString());
    EXPECT_TRUE(Query(Qt::ImEnabled).toBool());
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));

    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Query(Qt::ImCurrentSelection).toString(), QStringLiteral("Z"));
    // The anchor stays at 2 while the caret moves to 1, so the two queries must not give the same
    // number.
    EXPECT_EQ(Query(Qt::ImAnchorPosition).toInt(), 2);

    host.readOnly = true;
    EXPECT_FALSE(Query(Qt::ImEnabled).toBool());
    // The same event is sent again and still holds "Z"; a read-only view must drop it.
    QApplication::sendEvent(view.get(), &commit);
    EXPECT_EQ(host.Text(), QStringLiteral("aZb"));
}

TEST_F(RichEditViewTest, FocusIsReportedAndShowsTheCaret)
{
    host.SetText(QStringLiteral("ab"));
    // A widget has focus only while its window is the active one, so the window is activated
    // before the click.
    QApplication::setActiveWindow(view.get());
    Click(PixelOfCharacter(1));
    ASSERT_TRUE(view->hasFocus());
    // Activation and click together must give a single report of gained focus.
    EXPECT_EQ(host.focusChanges, std::vector<bool>{true});
    const QRect caret = Caret();
    EXPECT_EQ(caret.width(), 1);
    const QColor text = view->palette().color(QPalette::Text);
    // Samples the middle of the caret's one-pixel column, where the text colour shows that it was
    // painted.
    EXPECT_EQ(view->grab().toImage().pixelColor(caret.x(), caret.center().y()), text);

    view->clearFocus();
    EXPECT_EQ(host.focusChanges, (std::vector<bool>{true, false}));
}

} // namespace

namespace {

// An empty field may have no laid-out line to take the caret's height from (its layout
// held back, as a control does while it is being set up): the caret is as high as a line of
// the text's font all the same, as it is once the field holds text.
TEST_F(RichEditViewTest, TheCaretInAnEmptyTextHasTheFontsLineHeight)
{
    host.SetText(QStringLiteral("a"));
    const int lineHeight = Caret().height();
    // Guards the comparisons below, which two heights of zero would also pass.
    EXPECT_GT(lineHeight, 5);
    host.SetText(QString());
    // The pixel of tolerance allows for rounding the caret to whole pixels.
    EXPECT_NEAR(Caret().height(), lineHeight, 1);
    host.Document()->setPageSize(QSizeF(0, 0)); // lays nothing out
    EXPECT_NEAR(Caret().height(), lineHeight, 1);
}

} // namespace
