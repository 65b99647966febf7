// The rotated text's in-place editor over a view: font commands write the object's format
// and tell the frame, alignment re-creates the edit, closing writes the text and lines back.
#include "addins/oddments/tests/ReelTextTestSupport.h"

#include "addins/oddments/pages/CReelTextEditWnd.h"

#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "document/api/testing/NullFileComponent.h"
#include "objects/api/ITextObject.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstring>
#include <string>

namespace {

// A window that records the messages sent to it.
class RecordingFrame : public plat::Window {
public:
    // Pairs of message and wParam in order of arrival. Tests clear the list before a step when
    // they want to count just what that step sends.
    std::vector<std::pair<UINT, plat::WPARAM>> received;

    RecordingFrame() { Create("frame", plat::WS_OVERLAPPED, plat::Rect(0, 0, 10, 10), nullptr); }
    std::vector<plat::WPARAM> Sent(UINT message) const
    {
        std::vector<plat::WPARAM> values;
        for (const auto& [m, w] : received)
            if (m == message) values.push_back(w);
        return values;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // Three notifications are recorded, and every message still goes on to the default
        // handling.
        if (message == TEN_MODIFIED || message == TEN_FONTSIZE || message == TEN_SELECTION)
            received.emplace_back(message, wParam);
        return DefWindowProc(message, wParam, lParam);
    }
};

// A document shown in a view at one pixel per ten units, in design mode, with a frame.
class ReelEditDocument : public NullFileComponent {
public:
    // Both windows are borrowed from the fixture, which sets them in SetUp; until then the getters
    // hand out null.
    plat::Window* view = nullptr;
    plat::Window* frame = nullptr;
    plat::HWND editWindow = nullptr;

    // The document is a plain member of the fixture and must not be deleted through its reference
    // count. This extra reference keeps the count above zero when clients release theirs.
    ReelEditDocument() { AddRef(); }
    HRESULT GetWorkingMode(int16_t* mode) override { return mode ? (*mode = 0, S_OK) : E_FAIL; }
    HRESULT GetViewWindow(plat::Window** out) override { return out ? (*out = view, S_OK) : E_FAIL; }
    HRESULT GetFrameWindow(plat::Window** out) override { return out ? (*out = frame, S_OK) : E_FAIL; }
    // The conversion works in place and has to agree with the 10 units per pixel that GetZoom
    // reports. Unit 1000 becomes pixel 100, and a remainder is cut off.
    HRESULT DocToClient(LONG* x, LONG* y) override
    {
        if (x) *x /= 10;
        if (y) *y /= 10;
        return S_OK;
    }
    HRESULT GetZoom(int16_t* fit, double* zoom, double* unitsPerPixel) override
    {
        if (fit) *fit = 0;
        if (zoom) *zoom = 1.0;
        if (unitsPerPixel) *unitsPerPixel = 10;
        return S_OK;
    }
    HRESULT SetEditWindow(plat::HWND window) override
    {
        // The fixture finds the open editor through this handle, and a null value means that none
        // is registered.
        editWindow = window;
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        // The cast picks the IFileComponent part of the object before it becomes a void pointer,
        // since the caller will use the address as that interface. Other interface ids get null.
        return iid == IID_IUnknown || iid == IID_IFileComponent ? static_cast<IFileComponent*>(this) : nullptr;
    }
};

class ReelTextEditor : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> formDocument = NewFormDocument();
    ReelEditDocument document;
    plat::Window viewWindow;
    RecordingFrame frame;
    // The host is declared last so that it is destroyed first, while the document and windows it
    // works with still exist.
    ReelTextHost host;

    void SetUp() override
    {
        ASSERT_TRUE(viewWindow.Create("view", plat::WS_OVERLAPPED, plat::Rect(0, 0, 600, 400), nullptr));
        document.view = &viewWindow;
        document.frame = &frame;
        // At 10 units per pixel this box covers view pixels 100 to 400 across and 100 to 200 down,
        // so lines have at most 300 pixels.
        host = NewReelTextHost(formDocument.Get(), {1000, 1000, 4000, 2000});
        ASSERT_NE(host.reel, nullptr);
        // The object is created in the form document and then switched to the test's own document,
        // which supplies the view, the frame, the scale and the place where the editor handle is
        // kept.
        host.reel->SetDocument(static_cast<IFileComponent*>(&document));
        // The current format is read first so that just the fields changed here differ. A size of
        // 24 half points is 12 points, and zero margins leave the box width to the text.
        TextFormat format = Format();
        format.font.lfHeight = 24;
        format.multiLine = 1;
        format.marginLeft = format.marginTop = format.marginRight = format.marginBottom = 0;
        Text()->SetTextFormat(&format);
        Text()->SetText("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    }
    plat::ComPtr<ITextObject> Text()
    {
        plat::ComPtr<ITextObject> text;
        host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        return text;
    }
    TextFormat Format()
    {
        TextFormat format;
        Text()->GetTextFormat(&format);
        return format;
    }
    plat::Window* Editor() { return plat::Window::FromHandle(document.editWindow); }
    // The edit is looked up afresh on each call because a change of horizontal alignment replaces
    // it. A pointer kept across such a change would refer to the old widget.
    QPlainTextEdit* Edit() { return Editor()->GetWidget()->findChild<QPlainTextEdit*>(); }
};

TEST_F(ReelTextEditor, StepFontSizeGrowsTheStoredSizeAndTellsTheFrame)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    ASSERT_NE(Editor(), nullptr);
    // Each step adds one half point to the stored 24, and the frame gets the new size as wParam:
    // 25, 26, then 27.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Editor()->SendMessage(TEM_STEPFONTSIZE, TRUE), 1);
    EXPECT_EQ(Format().font.lfHeight, 27);
    EXPECT_EQ(frame.Sent(TEN_FONTSIZE), (std::vector<plat::WPARAM>{25, 26, 27}));
    EXPECT_EQ(frame.Sent(TEN_MODIFIED).size(), 3u);
    // The size stays within what the font page offers.
    TextFormat format = Format();
    // 2 is the lower limit: a step down is still answered with 1 but leaves the size at 2. The
    // format is changed on the object while the editor is open, and the next command starts from
    // that value.
    format.font.lfHeight = 2;
    Text()->SetTextFormat(&format);
    EXPECT_EQ(Editor()->SendMessage(TEM_STEPFONTSIZE, FALSE), 1);
    EXPECT_EQ(Format().font.lfHeight, 2);
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, BoldOffIsTheNormalWeight)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    EXPECT_EQ(Editor()->SendMessage(TEM_SETBOLD, TRUE), 1);
    EXPECT_EQ(Format().font.lfWeight, 700);
    EXPECT_EQ(Editor()->SendMessage(TEM_SETBOLD, FALSE), 1);
    EXPECT_EQ(Format().font.lfWeight, 400);
    EXPECT_FALSE(Edit()->font().bold());
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, FontAndColourCommandsWriteTheFormatShowItAndTellTheFrame)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    // The record travels as an address in wParam, so it has to stay alive until SendMessage
    // returns.
    FaceRecord face;
    std::strcpy(face.faceName, "Courier New");
    face.charSet = 0;
    face.pitchAndFamily = 49;
    struct Case {
        const char* name;
        UINT message;
        plat::WPARAM wParam;
        bool (*stored)(const TextFormat&);
        bool (*shown)(const QPlainTextEdit&);
    };
    // Each case pairs a command with a check of the stored format and one of the visible edit, as
    // either could change without the other. Lambdas without captures convert to the plain
    // function pointers. The colour value keeps red in its lowest byte, so 0x0000FF shows as
    // QColor(255, 0, 0).
    const Case cases[] = {
        {"face", TEM_SETFACE, reinterpret_cast<plat::WPARAM>(&face),
         [](const TextFormat& f) {
             return std::string(f.font.lfFaceName) == "Courier New" && f.font.lfPitchAndFamily == 49;
         },
         [](const QPlainTextEdit& e) { return e.font().family() == QStringLiteral("Courier New"); }},
        {"italic", TEM_SETITALIC, TRUE, [](const TextFormat& f) { return f.font.lfItalic == 1; },
         [](const QPlainTextEdit& e) { return e.font().italic(); }},
        {"underline", TEM_SETUNDERLINE, TRUE, [](const TextFormat& f) { return f.font.lfUnderline == 1; },
         [](const QPlainTextEdit& e) { return e.font().underline(); }},
        {"strike-out", TEM_SETSTRIKEOUT, TRUE, [](const TextFormat& f) { return f.font.lfStrikeOut == 1; },
         [](const QPlainTextEdit& e) { return e.font().strikeOut(); }},
        // 40 half points at 96 pixels an inch: a font 27 pixels high.
        {"size", TEM_SETFONTSIZE, 40, [](const TextFormat& f) { return f.font.lfHeight == 40; },
         [](const QPlainTextEdit& e) { return e.font().pixelSize() == 27; }},
        {"colour", TEM_SETCOLOR, 0x0000FF, [](const TextFormat& f) { return f.textColour == 0x0000FFu; },
         [](const QPlainTextEdit& e) { return e.palette().color(QPalette::Text) == QColor(255, 0, 0); }},
    };
    for (const Case& c : cases) {
        // Clearing here makes the count below belong to this command alone.
        frame.received.clear();
        EXPECT_EQ(Editor()->SendMessage(c.message, c.wParam), 1) << c.name;
        EXPECT_TRUE(c.stored(Format())) << c.name;
        EXPECT_TRUE(c.shown(*Edit())) << c.name;
        EXPECT_EQ(frame.Sent(TEN_MODIFIED).size(), 1u) << c.name;
    }
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, TheIBeamShowsOverTheTextInsideTheBorderOnly)
{
    // The box spans view pixels 100-400 across and 100-200 down.
    QWidget* view = viewWindow.GetWidget();
    QCursor::setPos(view->mapToGlobal(QPoint(250, 150)));
    // The arrow is set first so that a change to the I-beam can be seen.
    plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
    EXPECT_EQ(host.reel->SetHandleCursor(0), TRUE);
    EXPECT_EQ(plat::GetCursor(), plat::LoadStandardCursor(plat::IDC_IBEAM));
    plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
    // The first point is outside the box. The other two are inside it but one pixel from the left
    // and bottom edges, where the call has to return FALSE and leave the arrow alone.
    for (const QPoint outside : {QPoint(50, 150), QPoint(101, 150), QPoint(250, 199)}) {
        QCursor::setPos(view->mapToGlobal(outside));
        EXPECT_EQ(host.reel->SetHandleCursor(0), FALSE) << outside.x() << "," << outside.y();
    }
    EXPECT_EQ(plat::GetCursor(), plat::LoadStandardCursor(plat::IDC_ARROW));
}

TEST_F(ReelTextEditor, EditCommandsGoThroughTheClipboardAndCanBeUndone)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    Edit()->setPlainText("abc");
    Edit()->selectAll();
    EXPECT_EQ(Editor()->SendMessage(TEM_EDITCOMMAND, kEditCommandCopy), 1);
    // Moving the cursor to the end drops the selection, so the paste appends to the text and does
    // not replace it.
    QTextCursor end = Edit()->textCursor();
    end.movePosition(QTextCursor::End);
    Edit()->setTextCursor(end);
    // setPlainText clears the undo history in Qt and copying adds nothing to it, so there is
    // nothing to undo until the paste.
    EXPECT_EQ(Editor()->SendMessage(TEM_CANUNDO), 0);
    EXPECT_EQ(Editor()->SendMessage(TEM_EDITCOMMAND, kEditCommandPaste), 1);
    EXPECT_EQ(Edit()->toPlainText(), "abcabc");
    EXPECT_EQ(Editor()->SendMessage(TEM_CANUNDO), 1);
    EXPECT_EQ(Editor()->SendMessage(TEM_EDITCOMMAND, kEditCommandUndo), 1);
    EXPECT_EQ(Edit()->toPlainText(), "abc");
    Edit()->selectAll();
    EXPECT_EQ(Editor()->SendMessage(TEM_EDITCOMMAND, kEditCommandCut), 1);
    EXPECT_EQ(Edit()->toPlainText(), "");
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, HorizontalAlignmentRecreatesTheEditKeepingTextAndFormattingRectangle)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    Edit()->setPlainText("typed");
    // setPlainText leaves the document unmodified. The flag is set by hand so that the text counts
    // as typed and is written back when the edit is replaced.
    Edit()->document()->setModified(true);
    const Qt::Alignment before = Edit()->document()->defaultTextOption().alignment();
    const QRect viewport = Edit()->viewport()->geometry();
    EXPECT_EQ(Editor()->SendMessage(TEM_SETHALIGN, 3), 1);
    // Deferred deletions wait for an event loop, which this test does not run, so they are
    // delivered by hand. Otherwise the old edit could still be found as a child of the editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old edit goes
    std::string stored;
    Text()->GetText(&stored);
    EXPECT_EQ(stored, "typed"); // written back by the old edit
    EXPECT_EQ(Edit()->toPlainText(), "typed");
    EXPECT_EQ(Edit()->document()->defaultTextOption().alignment(), before);
    EXPECT_EQ(Edit()->viewport()->geometry(), viewport);
    // The replacement starts unmodified because its text has already been stored.
    EXPECT_FALSE(Edit()->document()->isModified());
    EXPECT_EQ(Editor()->SendMessage(TEM_SETHALIGN, 2), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Edit()->document()->defaultTextOption().alignment() & Qt::AlignRight);
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, ClosingAfterTypingTellsTheFrameOnceAndKeepsTheLines)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    frame.received.clear();
    Editor()->DestroyWindow();
    EXPECT_TRUE(frame.Sent(TEN_MODIFIED).empty()); // unchanged: nothing to tell
    std::vector<std::string> lines;
    // The null arguments are outputs the test does not ask for; just the lines are fetched.
    // Closing has stored them even though the text was not changed.
    host.reel->GetReelTextAttributes(nullptr, nullptr, nullptr, nullptr, nullptr, &lines);
    EXPECT_GT(lines.size(), 1u); // the long text wraps in a 300-pixel box
    std::string joined;
    // Joining the lines gives the whole text back, so the spaces at the wrapping points are kept
    // in the lines.
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, "alpha beta gamma delta epsilon zeta eta theta iota kappa");

    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    Edit()->insertPlainText("new ");
    Editor()->DestroyWindow();
    // The list was last cleared before the first closing, which sent nothing, so the single notice
    // comes from this second session.
    EXPECT_EQ(frame.Sent(TEN_MODIFIED).size(), 1u);
    std::string stored;
    Text()->GetText(&stored);
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for the prefix.
    EXPECT_EQ(stored.rfind("new ", 0), 0u);
}

TEST_F(ReelTextEditor, EachTimerTickReportsWhetherTextIsSelected)
{
    ASSERT_TRUE(host.reel->CreateFillInWindow(7));
    // The timer message goes to the edit's own window, not to the editor around it. Sending it
    // directly saves waiting for a real timer.
    plat::Window* edit = plat::Window::FromHandle(plat::HandleFromWidget(Edit()));
    ASSERT_NE(edit, nullptr);
    Edit()->selectAll();
    edit->SendMessage(plat::WM_TIMER, CReelTextEdit::kSelectionTimer);
    QTextCursor cursor = Edit()->textCursor();
    cursor.clearSelection();
    Edit()->setTextCursor(cursor);
    edit->SendMessage(plat::WM_TIMER, CReelTextEdit::kSelectionTimer);
    // Both ticks send a notice, the first with a selection and the second after it was cleared.
    EXPECT_EQ(frame.Sent(TEN_SELECTION), (std::vector<plat::WPARAM>{TRUE, FALSE}));
    EXPECT_EQ(Editor()->SendMessage(TEM_CANUNDO), 0);
    Editor()->DestroyWindow();
}

TEST_F(ReelTextEditor, LoadingAMultiLineTextLaysItOutWithoutLeavingAnEditorOpen)
{
    // The stored bytes are loaded back into the same object. The test itself never opens an
    // editor, so the lines read below have to come from the load.
    const std::vector<uint8_t> saved = StoreReelText(host.reel);
    ASSERT_EQ(LoadReelText(host.reel, saved), S_OK);
    EXPECT_EQ(document.editWindow, nullptr);
    std::vector<std::string> lines;
    host.reel->GetReelTextAttributes(nullptr, nullptr, nullptr, nullptr, nullptr, &lines);
    EXPECT_GT(lines.size(), 1u);
    EXPECT_TRUE(frame.Sent(TEN_MODIFIED).empty());
}

} // namespace

// Return breaks a multi-line text; a one-line text keeps its one line.
TEST_F(ReelTextEditor, ReturnBreaksOnlyAMultiLineText)
{
    // Both keys are pressed at the end of the text. With several lines allowed, each adds a
    // carriage return and line feed, which gives the two breaks expected below; with one line,
    // both presses leave the text alone.
    for (const int32_t multiLine : {1, 0}) {
        SCOPED_TRACE(multiLine);
        TextFormat format = Format();
        format.multiLine = multiLine;
        Text()->SetTextFormat(&format);
        Text()->SetText("Rotate Text");
        ASSERT_TRUE(host.reel->CreateFillInWindow(7));
        Edit()->moveCursor(QTextCursor::End);
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(Edit(), &press);
        }
        // The typed text is read from the object after closing, since closing writes it back.
        Editor()->DestroyWindow();
        std::string stored;
        Text()->GetText(&stored);
        EXPECT_EQ(stored, multiLine ? "Rotate Text\r\n\r\n" : "Rotate Text");
    }
}
