/*
 * Takes CRichTextWnd through whole lifetimes: set options, create from RTF or plain text, edit
 * through the inner control, destroy, then check what came out. The window gets the address of a
 * global memory handle, so closing an RTF-mode editor can put a different handle there; the tests
 * therefore read block.handle again after DestroyWindow. A Recorder window collects the
 * notifications. Mode, zoom, colour switches and callbacks are set before creation, and some
 * outlast the close while others are reset by it, which the tests check by reusing one object.
 */
#include "common/api/testing/RichTextWndTestSupport.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Outlives any one editor, so it has to be cleared before each round whose calls are counted.
std::vector<std::pair<uintptr_t, uintptr_t>> g_calls;
void RecordCall(uintptr_t first, uintptr_t second) { g_calls.emplace_back(first, second); }

} // namespace

TEST(RichTextWndLifecycle, AZoomedEditorShowsScaledSizesAndWritesTheOriginalsBack)
{
    // Font sizes appear in two units here: RTF \fs and FontSummary count half-points, while
    // yHeight counts twips, 10 to a half-point.
    Host host;
    Recorder recorder;
    Block block(Rtf("Eleven points", 22));
    CRichTextWnd editor;
    editor.SetPlainTextMode(false);
    editor.SetZoom(1.5);
    FontSummary summary;
    editor.SetFontSummaryTarget(&summary);
    ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, recorder.GetSafeHwnd())));
    // 22 half-points are 220 twips, and the 1.5 zoom makes that 330.
    EXPECT_EQ(FormatAt(*editor.GetControl(), 0, 5).yHeight, 330);
    // Loading and zooming must not count as edits: a set modify flag would report a change the
    // user never made, and an undo step would let them undo the load itself.
    EXPECT_FALSE(editor.GetControl()->GetModify());
    EXPECT_EQ(editor.SendMessage(TEM_CANUNDO), 0);

    const plat::HGLOBAL before = block.handle;
    editor.DestroyWindow();
    // RTF mode writes back on close even when nothing was edited, and it does so by storing a new
    // handle instead of refilling the old block.
    EXPECT_NE(block.handle, before);
    const std::string stored = BytesOf(block.handle);
    // The zoom is divided out again on the way back: 330 / 1.5 = 220 twips, so \fs22. Storing the
    // scaled size would enlarge the text at every open and close.
    EXPECT_NE(stored.find("\\fs22"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Eleven points"), std::string::npos);
    EXPECT_EQ(summary.halfPoints, 22);
    EXPECT_STREQ(summary.face.faceName, "Arial");
    EXPECT_EQ(summary.bold, 0);
    // Unmodified text: no TEN_MODIFIED.
    EXPECT_EQ(recorder.Last(TEN_MODIFIED), -1);
    // The zoom and mode stay with the object.
    EXPECT_EQ(editor.GetZoom(), 1.5);
    EXPECT_FALSE(editor.IsPlainTextMode());
}

TEST(RichTextWndLifecycle, AnEditedRtfEditorReplacesTheBlockAndTellsTheNotifyWindowAndCloseCallback)
{
    // The notify window and both callbacks are attached here, so one close shows the write-back,
    // the notification and the callback together.
    Host host;
    Recorder recorder;
    Block block(Rtf("old"));
    CRichTextWnd editor;
    editor.SetPlainTextMode(false);
    g_calls.clear();
    editor.SetCallbacks(RecordCall, RecordCall, 11, 22);
    ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, recorder.GetSafeHwnd())));
    // The open callback ran once, during creation.
    ASSERT_EQ(g_calls.size(), 1u);
    // 0 to -1 selects the whole text, so "old" is replaced, not added to.
    editor.GetControl()->SetSel(0, -1);
    editor.GetControl()->ReplaceSel("new text", true);
    editor.DestroyWindow();
    EXPECT_NE(BytesOf(block.handle).find("new text"), std::string::npos);
    EXPECT_EQ(recorder.Last(TEN_MODIFIED), 0);
    // One pair comes from opening and one from closing; both callbacks receive the two values
    // given to SetCallbacks, in that order.
    EXPECT_EQ(g_calls, (std::vector<std::pair<uintptr_t, uintptr_t>>{{11, 22}, {11, 22}}));

    // Closing cleared the callbacks and the notify window: a second editor reports nothing.
    g_calls.clear();
    recorder.received.clear();
    // The same object is opened again on the handle the first close stored. Only the notify window
    // is passed anew, as null; the callbacks are deliberately not set again.
    ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, nullptr)));
    editor.GetControl()->ReplaceSel("more", true);
    editor.DestroyWindow();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(recorder.received.empty());
}

TEST(RichTextWndLifecycle, PlainTextModeKeepsTheClosingTextAndWritesNothing)
{
    Host host;
    Recorder recorder;
    const std::string original = Rtf("Field value");
    Block block(original);
    CRichTextWnd editor;
    // A new object starts in plain-text mode, which is why the tests that expect RTF to be written
    // back switch it off first.
    ASSERT_TRUE(editor.IsPlainTextMode());
    ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, recorder.GetSafeHwnd())));
    // No selection notifications in plain-text mode.
    editor.GetControl()->SetSel(0, 5);
    EXPECT_TRUE(recorder.received.empty());
    // The selection 0 to 5 covers "Field", so "Field value" becomes "Changed value".
    editor.GetControl()->ReplaceSel("Changed", true);

    // The open editor answers RtfToText with its live text.
    plat::HGLOBAL live = editor.RtfToText(nullptr);
    // The returned block belongs to the caller: lock it to read, then unlock and free it.
    EXPECT_STREQ(static_cast<const char*>(plat::GlobalLock(live)), "Changed value");
    plat::GlobalUnlock(live);
    plat::GlobalFree(live);

    const plat::HGLOBAL before = block.handle;
    editor.DestroyWindow();
    EXPECT_EQ(editor.GetClosingText(), "Changed value");
    // Both checks are needed: the handle must be the same one, and the bytes behind it must not
    // have been rewritten in place.
    EXPECT_EQ(block.handle, before);
    EXPECT_EQ(BytesOf(block.handle), original);
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{TEN_MODIFIED});
}

TEST(RichTextWndLifecycle, AnEmptyOrMissingBlockGivesAnEmptyControlInTheDefaultFormat)
{
    Host host;
    // The first pass leaves the block's handle as constructed; the second supplies a real
    // allocation of zero bytes. Both must load as empty text.
    for (bool withBlock : {false, true}) {
        Block block;
        if (withBlock) block.handle = plat::GlobalAlloc(plat::GHND, 0);
        CRichTextWnd editor;
        editor.SetPlainTextMode(false);
        editor.SetZoom(2.0);
        plat::CharFormat2 format;
        editor.GetDefaultFormat(&format);
        // The default format is reported unscaled even though the zoom is already 2.0: 160 twips
        // is 8 points. The control then shows 320, and the close stores \fs16.
        EXPECT_EQ(format.yHeight, 160);
        EXPECT_STREQ(format.szFaceName, "Arial");
        ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, nullptr)));
        EXPECT_EQ(editor.GetControl()->GetTextLength(), 0);
        EXPECT_EQ(FormatAt(*editor.GetControl(), 0, 0).yHeight, 320);
        EXPECT_EQ(editor.SendMessage(TEM_CANUNDO), 0);
        editor.GetControl()->ReplaceSel("typed", true);
        editor.DestroyWindow();
        const std::string stored = BytesOf(block.handle);
        EXPECT_NE(stored.find("\\fs16"), std::string::npos) << stored;
        EXPECT_NE(stored.find("typed"), std::string::npos);
    }
}

TEST(RichTextWndLifecycle, CreateFromTextKeepsTheFirstLineOfAOneLineWindowAndSetsNoWriteBack)
{
    Host host;
    const char* text = "first\r\nsecond";
    for (int multiLine : {0, 1}) {
        CRichTextWnd window;
        window.SetPlainTextMode(false);
        window.SetZoom(1.5);
        // With a null handle address there is nowhere to write RTF on close; the text comes in
        // through info.source instead.
        RichTextCreateInfo info = EditorInfo(host, nullptr, nullptr);
        info.multiLine = multiLine;
        info.source = text;
        ASSERT_TRUE(window.CreateFromText(info));
        // A one-line window cuts the source at the first line break, so "second" is dropped and
        // not joined on.
        EXPECT_EQ(window.GetControl()->GetText(), multiLine ? "first\r\nsecond" : "first");
        // The default 160 twips times 1.5.
        EXPECT_EQ(FormatAt(*window.GetControl(), 0, 3).yHeight, 240);
        EXPECT_EQ(window.GetControl()->GetLineMode(), multiLine);
        window.DestroyWindow();
    }
}

TEST(RichTextWndLifecycle, AHiddenWindowLaysAParagraphOutInLinesAtItsWidth)
{
    Host host;
    // Each word is wider than half the window and narrower than all of it: one per line.
    Block block(Rtf("wwwwwwww wwwwwwww wwwwwwww"));
    CRichTextWnd window;
    // 140 is the layout width that forces the wrapping. Lines must be measurable although the
    // window is never shown.
    RichTextCreateInfo info = EditorInfo(host, &block.handle, nullptr, 140, 200);
    info.renderOnly = 1;
    ASSERT_TRUE(window.CreateFromRtf(info));
    EXPECT_FALSE(plat::IsWindowVisible(window.GetSafeHwnd()));
    CRichTextCtrl& control = *window.GetControl();
    ASSERT_EQ(control.GetLineCount(), 3);
    EXPECT_EQ(control.LineIndex(0), 0);
    // Each word has eight letters plus the space that stays on its line, so lines start at 0, 9
    // and 18. An index past the last line gives -1.
    EXPECT_EQ(control.LineIndex(1), 9);
    EXPECT_EQ(control.LineIndex(2), 18);
    EXPECT_EQ(control.LineIndex(3), -1);
}

TEST(RichTextWndLifecycle, WithoutTheRichEditClassEveryOperationFails)
{
    Host host;
    Block block(Rtf("kept"));
    const std::string original = BytesOf(block.handle);
    // Stays in force until the end of the test, so every call below runs without the class.
    ScopedNoRichEdit noRichEdit;
    CRichTextWnd window;
    EXPECT_FALSE(window.CreateFromRtf(EditorInfo(host, &block.handle, nullptr)));
    RichTextCreateInfo text = EditorInfo(host, nullptr, nullptr);
    text.source = "text";
    EXPECT_FALSE(window.CreateFromText(text));
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_EQ(window.TextToRtf("text", nullptr), nullptr);
    EXPECT_EQ(window.RtfToText(block.handle), nullptr);
    EXPECT_EQ(window.SetTextKeepFormat(block.handle, "text", 1), nullptr);
    FontSummary summary;
    // A marker value: if ApplyFormatToRtf touched the summary despite failing, 99 would be gone.
    summary.halfPoints = 99;
    const plat::HGLOBAL before = block.handle;
    CRichTextWnd::ApplyFormatToRtf(&block.handle, &summary, 0x4, 1);
    EXPECT_EQ(block.handle, before);
    EXPECT_EQ(BytesOf(block.handle), original);
    EXPECT_EQ(summary.halfPoints, 99);

    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&image);
    window.Draw(dc.get(), 0, 0, 100, 40, block.handle, 1, 1, 0, 0);
    window.DrawWithSelection(dc.get(), 0, 0, 100, 40, block.handle, 1, 1, 0, 0);
    // The device context is released before the image is compared, so no painting on it is still
    // open.
    dc.reset();
    QImage white(100, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

TEST(RichTextWndLifecycle, LightenAndInvertRecolourTheRenderedTextRunByRun)
{
    Host host;
    Block block(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "\\f0\\fs20\\cf1 ab\\cf2 cd\\par}");
    // COLORREF is laid out as 0xBBGGRR, so pure red is 0x0000FF. Worked for the invert row: 60 %
    // towards white turns a 0 channel into 0x99, which inverts to 0x66, while red's full channel
    // stays 0xFF and inverts to 0, giving 0x666600.
    struct Case {
        bool lighten, invert;
        COLORREF black, red;
    };
    const Case cases[] = {
        {true, false, 0xC0C0C0, 0xC0C0FF}, // 75 % towards white
        {false, true, 0x666666, 0x666600}, // 60 % towards white, inverted
        {true, true, 0xC0C0C0, 0xC0C0FF},  // lighten wins
    };
    for (const Case& c : cases) {
        CRichTextWnd renderer;
        renderer.SetLighten(c.lighten);
        renderer.SetInvert(c.invert);
        // The window opens on a null handle and stays empty; the coloured text arrives only
        // through PrepareLayout, the step that recolours it.
        plat::HGLOBAL none = nullptr;
        RichTextCreateInfo info = EditorInfo(host, &none, nullptr);
        info.renderOnly = 1;
        ASSERT_TRUE(renderer.CreateFromRtf(info));
        renderer.PrepareLayout(block.handle, 0);
        // The space after \cf1 and \cf2 ends the control word and is not text, so "ab" is 0 to 2
        // and "cd" is 2 to 4.
        EXPECT_EQ(FormatAt(*renderer.GetControl(), 0, 2).crTextColor, c.black);
        EXPECT_EQ(FormatAt(*renderer.GetControl(), 2, 4).crTextColor, c.red);
        // Closing resets both: the next load keeps the colours.
        renderer.DestroyWindow();
        ASSERT_TRUE(renderer.CreateFromRtf(info));
        renderer.PrepareLayout(block.handle, 0);
        EXPECT_EQ(FormatAt(*renderer.GetControl(), 2, 4).crTextColor, 0x0000FFu);
    }
}

TEST(RichTextWndLifecycle, AShownEditorTakesTypingThroughItsWidgetAndWritesItBack)
{
    Host host;
    Recorder recorder;
    Block block(Rtf("Hi", 24, "\\b"));
    CRichTextWnd editor;
    editor.SetPlainTextMode(false);
    ASSERT_TRUE(editor.CreateFromRtf(EditorInfo(host, &block.handle, recorder.GetSafeHwnd(), 200, 60)));
    // A hidden editor has no widget yet; showing it makes its own and its control's.
    EXPECT_FALSE(plat::IsWindowVisible(editor.GetControl()->GetSafeHwnd()));
    // The host has to be shown as well, since a child window counts as visible only when its
    // parents are.
    plat::ShowWindow(host.GetSafeHwnd(), plat::SW_SHOW);
    plat::ShowWindow(editor.GetSafeHwnd(), plat::SW_SHOW);
    QWidget* view = editor.GetControl()->GetWidget();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());

    editor.GetControl()->SetSel(2, 2);
    for (const char ch : std::string(" there")) {
        // The key code is 0, so the editor has to take the character from the event's text.
        // sendEvent delivers at once, so no event loop is needed before the checks.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(ch)));
        QCoreApplication::sendEvent(view, &press);
    }
    EXPECT_EQ(editor.GetControl()->GetText(), "Hi there");
    long start = 0;
    long end = 0;
    editor.GetControl()->GetSel(start, end);
    // The caret started at 2 and moved past six typed characters.
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 8);

    // What the user sees: dark ink inside the control.
    const QImage shot = view->grab().toImage();
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ink += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(ink, 20);
    // Typed text takes the format at the caret.
    EXPECT_TRUE(FormatAt(*editor.GetControl(), 3, 8).dwEffects & plat::CFE_BOLD);

    editor.DestroyWindow();
    const std::string stored = BytesOf(block.handle);
    EXPECT_NE(stored.find("Hi there"), std::string::npos) << stored;
    EXPECT_NE(recorder.Last(TEN_MODIFIED), -1);
}

// The inner control sits where the vertical alignment puts a box of the text's height, and
// follows every change of alignment or text height, however often the size is asked again.
TEST(RichTextWndLifecycle, TheControlFollowsItsAlignmentAndTextHeight)
{
    Host host;
    Block block(Rtf("one"));
    CRichTextWnd window;
    RichTextCreateInfo info = EditorInfo(host, &block.handle, nullptr, 200, 150);
    info.renderOnly = 1;
    info.multiLine = 1;
    ASSERT_TRUE(window.CreateFromRtf(info));
    CRichTextCtrl& control = *window.GetControl();
    // Gives the control's rectangle in the outer window's client coordinates, converting both
    // corners from screen coordinates.
    const auto placed = [&] {
        plat::Rect rect;
        plat::GetWindowRect(control.GetSafeHwnd(), &rect);
        plat::Point topLeft = rect.TopLeft();
        plat::Point bottomRight = rect.BottomRight();
        plat::ScreenToClient(window.GetSafeHwnd(), &topLeft);
        plat::ScreenToClient(window.GetSafeHwnd(), &bottomRight);
        return plat::Rect(topLeft, bottomRight);
    };
    window.SendMessage(TEM_SETVALIGN, 2);
    control.RequestResize();
    const plat::Rect bottom = placed();
    // As 2 aligns to the bottom, the box ends at the window's height of 150 and starts that far up
    // less the text height.
    EXPECT_EQ(bottom.bottom, 150);
    EXPECT_GT(bottom.top, 0);
    control.RequestResize();
    EXPECT_EQ(placed(), bottom);

    window.SendMessage(TEM_SETVALIGN, 1);
    // 1 aligns to the top. No RequestResize comes first, so the message alone must move the
    // control, keeping its height.
    EXPECT_EQ(placed(), plat::Rect(0, 0, 200, bottom.Height()));
    window.SendMessage(TEM_SETVALIGN, 2);
    EXPECT_EQ(placed(), bottom);

    // Three lines are taller: the box grows upwards from the bottom.
    control.SetSel(-1, -1);
    control.ReplaceSel("\r\ntwo\r\nthree");
    control.RequestResize();
    const plat::Rect taller = placed();
    EXPECT_EQ(taller.bottom, 150);
    EXPECT_LT(taller.top, bottom.top);
    plat::Rect format;
    control.GetRect(format);
    // The formatting rectangle is in the control's own coordinates, so it starts at 0,0 and must
    // grow with the box; a stale one would keep the one-line height.
    EXPECT_EQ(format, plat::Rect(0, 0, 200, taller.Height()));
}
