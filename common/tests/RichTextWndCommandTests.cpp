/*
 * Drives an RTF editor window through its tool-bar messages and compares three things: the answer
 * to the message, the formats the control then holds, and the notifications a recorder window
 * received. A command that changes something answers 1 and one that changes nothing mostly answers
 * 0. Sizes in messages are half points at 100 percent, while the control holds twips multiplied by
 * the zoom, so expected values are worked out for both. The clipboard is shared by the tests that
 * copy, cut and paste, so each of them fills it before reading it.
 */
#include "common/api/testing/RichTextWndTestSupport.h"

#include "platform/ui/WindowApi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// An RTF-mode editor over a block, reporting to a recorder.
struct Editor {
    explicit Editor(const std::string& rtf, double zoom = 1.0) : block(rtf)
    {
        // Mode and zoom are set before the control is created, so the block's RTF is read in under
        // both.
        window.SetPlainTextMode(false);
        window.SetZoom(zoom);
        created = window.CreateFromRtf(EditorInfo(host, &block.handle, recorder.GetSafeHwnd()));
    }
    // Selects [first, last) and forgets what that announced.
    void Select(long first, long last)
    {
        window.GetControl()->SetSel(first, last);
        recorder.received.clear();
    }
    plat::LRESULT Send(UINT message, plat::WPARAM wParam) { return window.SendMessage(message, wParam); }
    CRichTextCtrl& Control() { return *window.GetControl(); }

    // The window is declared after the host, recorder and block it uses, so it is destroyed first,
    // while they still exist.
    Host host;
    Recorder recorder;
    Block block;
    CRichTextWnd window;
    bool created = false;
};

// The control may report multiples of 20, 30 and 40 twentieths as single, one and a half
// and double spacing; both forms mean the same.
std::pair<int, LONG> Spacing(const plat::ParaFormat2& format)
{
    // Rules 0, 1 and 2 become rule 5 with 20, 30 and 40 twentieths; other rules keep their own
    // amount.
    if (format.bLineSpacingRule <= 2) return {5, 20 + 10 * format.bLineSpacingRule};
    return {format.bLineSpacingRule, format.dyLineSpacing};
}

} // namespace

TEST(RichTextWndCommands, SetBoldAnnouncesTheNewStateOnlyWhenItChangesSomething)
{
    Editor bold(Rtf("Heavy", 20, "\\b"));
    ASSERT_TRUE(bold.created);
    bold.Select(0, 5);
    // The text is bold already, so the answer is 0 and nobody is told.
    EXPECT_EQ(bold.Send(TEM_SETBOLD, TRUE), 0);
    EXPECT_TRUE(bold.recorder.received.empty());

    Editor plain(Rtf("Light"));
    plain.Select(0, 5);
    EXPECT_EQ(plain.Send(TEM_SETBOLD, TRUE), 1);
    // One change announces the whole state, in this order. The face comes first, which is why the
    // tests read it from the front of the received list.
    const std::vector<UINT> expected{TEN_FACE,      TEN_FONTSIZE,  TEN_BOLD,  TEN_ITALIC,
                                     TEN_UNDERLINE, TEN_STRIKEOUT, TEN_COLOR, TEN_SELECTION};
    EXPECT_EQ(plain.recorder.Messages(), expected);
    EXPECT_EQ(plain.recorder.Last(TEN_BOLD), 1);
    EXPECT_EQ(plain.recorder.Last(TEN_FONTSIZE), 20);
    EXPECT_EQ(plain.recorder.Last(TEN_SELECTION), 1);
    EXPECT_STREQ(plain.recorder.received.front().face.faceName, "Arial");
    EXPECT_TRUE(FormatAt(plain.Control(), 0, 5).dwEffects & plat::CFE_BOLD);
}

TEST(RichTextWndCommands, MixedSelectionReportsTwoForEffectsAndZeroForSizeAndFace)
{
    // "ab" is bold 10 point Arial and "cd" is regular 20 point Courier New, so bold, size and face
    // are all mixed, while italic becomes uniform with the first command.
    Editor editor("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs20\\b ab\\f1\\fs40\\b0 cd\\par}");
    editor.Select(0, 4);
    EXPECT_EQ(editor.Send(TEM_SETITALIC, TRUE), 1);
    EXPECT_EQ(editor.recorder.Last(TEN_BOLD), 2);
    EXPECT_EQ(editor.recorder.Last(TEN_ITALIC), 1);
    EXPECT_EQ(editor.recorder.Last(TEN_FONTSIZE), 0);
    EXPECT_EQ(editor.recorder.received.front().face.faceName[0], '\0');
    // A mixed effect is set whatever the request: the result is uniform afterwards.
    EXPECT_EQ(editor.Send(TEM_SETBOLD, FALSE), 1);
    EXPECT_EQ(editor.recorder.Last(TEN_BOLD), 0);
}

TEST(RichTextWndCommands, FaceSizeAndColourCommandsReportChangesAtTheZoom)
{
    Editor editor(Rtf("Sized"), 2.0);
    editor.Select(0, 5);
    FaceRecord courier;
    std::strcpy(courier.faceName, "Courier New");
    // The record travels by address in wParam. Setting the same face a second time changes nothing
    // and answers 0.
    EXPECT_EQ(editor.Send(TEM_SETFACE, reinterpret_cast<plat::WPARAM>(&courier)), 1);
    EXPECT_STREQ(editor.recorder.received.front().face.faceName, "Courier New");
    EXPECT_EQ(editor.Send(TEM_SETFACE, reinterpret_cast<plat::WPARAM>(&courier)), 0);

    // 10 points shown at zoom 2.0: the control holds 400 twips, the tool bar hears 20.
    EXPECT_EQ(editor.Send(TEM_SETFONTSIZE, 20), 0);
    // 24 half points are 12 points or 240 twips, which zoom 2.0 makes 480 in the control; the
    // notification below still says 24.
    EXPECT_EQ(editor.Send(TEM_SETFONTSIZE, 24), 1);
    EXPECT_EQ(FormatAt(editor.Control(), 0, 5).yHeight, 480);
    editor.Select(0, 5);
    EXPECT_EQ(editor.Send(TEM_SETCOLOR, 0x0000FF), 1);
    EXPECT_EQ(editor.recorder.Last(TEN_COLOR), 0x0000FF);
    EXPECT_EQ(editor.recorder.Last(TEN_FONTSIZE), 24);
}

TEST(RichTextWndCommands, ColourOnAnEmptySelectionIsPostedNotAnnounced)
{
    Editor editor(Rtf("Caret"));
    editor.Select(2, 2);
    EXPECT_EQ(editor.Send(TEM_SETCOLOR, 0x00FF00), 1);
    EXPECT_TRUE(editor.recorder.received.empty());
    // The notification waits in the event queue until this call delivers it, so the list is empty
    // before and holds one entry after.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.recorder.Messages(), std::vector<UINT>{TEN_COLOR});
    EXPECT_EQ(editor.recorder.Last(TEN_COLOR), 0x00FF00);
}

TEST(RichTextWndCommands, StepFontSizeStaysWithinOneAndOneHundredTwentyEightPoints)
{
    struct Case {
        int halfPoints;
        double zoom;
        BOOL larger;
        LONG expectedTwips; // in the control, at the zoom
        intptr_t reported;  // TEN_FONTSIZE, half points
    };
    // For the last row, 20 half points are 200 twips, shown as 300 at zoom 1.5. One point less is
    // 9 points: 180 twips, shown as 270 and reported as 18 half points.
    const Case cases[] = {
        {256, 1.0, TRUE, 2560, 256}, // 128 points stays 128
        {2, 1.0, FALSE, 20, 2},      // 1 point stays 1
        {20, 1.0, TRUE, 220, 22},
        {20, 1.5, FALSE, 270, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfPoints);
        Editor editor(Rtf("Step", c.halfPoints), c.zoom);
        editor.Select(2, 2);
        // The answer is 1 and the size is announced even at a limit, where the size stays as it
        // was.
        EXPECT_EQ(editor.Send(TEM_STEPFONTSIZE, static_cast<plat::WPARAM>(c.larger)), 1);
        EXPECT_EQ(editor.recorder.Messages(), std::vector<UINT>{TEN_FONTSIZE});
        EXPECT_EQ(editor.recorder.Last(TEN_FONTSIZE), c.reported);
        EXPECT_EQ(FormatAt(editor.Control(), 2, 2).yHeight, c.expectedTwips);
    }
}

TEST(RichTextWndCommands, StepFontSizeStepsEveryRunOfASelectionAndAnnouncesOnce)
{
    Editor editor("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ab\\fs40 cd\\fs256 ef\\par}");
    editor.Select(0, 6);
    EXPECT_EQ(editor.Send(TEM_STEPFONTSIZE, TRUE), 1);
    // Each run steps from its own size: 10 points become 11, 20 become 21, and 128 is already the
    // largest.
    EXPECT_EQ(FormatAt(editor.Control(), 0, 2).yHeight, 220);
    EXPECT_EQ(FormatAt(editor.Control(), 2, 4).yHeight, 420);
    EXPECT_EQ(FormatAt(editor.Control(), 4, 6).yHeight, 2560);
    editor.Select(0, 6);
    EXPECT_EQ(editor.Send(TEM_STEPFONTSIZE, FALSE), 1);
    const std::vector<UINT> messages = editor.recorder.Messages();
    // Three runs change but the tool bar hears of the size once, not once for each run.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), TEN_FONTSIZE), 1);
    EXPECT_EQ(FormatAt(editor.Control(), 0, 2).yHeight, 200);
}

TEST(RichTextWndCommands, LineSpacingAppliesRulesAtTheZoomAndIgnoresUnknownRules)
{
    struct Case {
        uint32_t word;
        double zoom;
        plat::LRESULT result;
        int rule; // the control's rule; -1 when nothing changes
        LONG amount;
    };
    // The top byte is the rule and the low bits the amount: 0x040000F0 is rule 4 with 240 twips,
    // which zoom 2.0 makes 480. Rules 1 and 2 carry no amount and read back as 30 and 40
    // twentieths of rule 5.
    const Case cases[] = {
        {0x06000000, 1.0, 0, -1, 0},  {0x01000000, 1.0, 1, 5, 30}, // one and a half: 30 twentieths
        {0x02000000, 1.0, 1, 5, 40},  {0x05000019, 1.0, 1, 5, 25},  {0x040000F0, 1.0, 1, 4, 240}, // exactly 240 twips
        {0x040000F0, 2.0, 1, 4, 480}, {0x030000F0, 1.5, 1, 3, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Editor editor(Rtf("one\\par two"), c.zoom);
        // The format from before the command is what an unknown rule must leave in place.
        plat::ParaFormat2 before;
        editor.Control().SetSel(0, -1);
        editor.Control().GetParaFormat(before);
        EXPECT_EQ(editor.Send(TEM_SETLINESPACING, c.word), c.result);
        plat::ParaFormat2 after;
        editor.Control().SetSel(0, -1);
        editor.Control().GetParaFormat(after);
        EXPECT_EQ(Spacing(after), c.rule < 0 ? Spacing(before) : std::make_pair(c.rule, c.amount));
    }
}

TEST(RichTextWndCommands, AlignmentAndBulletChangeEveryParagraphAndKeepTheSelection)
{
    Editor editor(Rtf("one\\par two"));
    editor.Select(1, 2);
    // The rows run in order over one editor. Code 4 is unknown: it answers 0 and must leave the
    // justified alignment that the row before it set.
    const struct {
        plat::WPARAM code;
        plat::LRESULT result;
        plat::WORD alignment;
    } cases[] = {{2, 1, plat::PFA_RIGHT},
                 {0, 1, plat::PFA_CENTER},
                 {3, 1, plat::PFA_JUSTIFY},
                 {4, 0, plat::PFA_JUSTIFY},
                 {1, 1, plat::PFA_LEFT}};
    for (const auto& c : cases) {
        EXPECT_EQ(editor.Send(TEM_SETHALIGN, c.code), c.result);
        plat::ParaFormat2 format;
        // The command was sent with only part of the first paragraph selected; the format is read
        // over both paragraphs.
        editor.Control().SetSel(0, -1);
        editor.Control().GetParaFormat(format);
        EXPECT_EQ(format.wAlignment, c.alignment) << c.code;
        // Reading the format moved the selection, so it is put back for the next row.
        editor.Select(1, 2);
    }
    EXPECT_EQ(editor.Send(TEM_SETBULLET, 1), 1);
    long first = 0, last = 0;
    // The selection has to be read here, before the format check below selects the whole text.
    editor.Control().GetSel(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    plat::ParaFormat2 format;
    editor.Control().SetSel(0, -1);
    editor.Control().GetParaFormat(format);
    EXPECT_EQ(format.wNumbering, plat::PFN_BULLET);
}

TEST(RichTextWndCommands, CopyPutsUnzoomedSizesOnTheClipboard)
{
    Editor editor(Rtf("Large", 48), 2.0);
    // 48 half points are 480 twips, doubled by the zoom. Copied as the control holds it, the text
    // would carry \fs96.
    ASSERT_EQ(FormatAt(editor.Control(), 0, 5).yHeight, 960);
    editor.Select(0, 5);
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, kEditCommandCopy), 1);
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
    EXPECT_TRUE(rtf.contains("\\fs48")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\fs96"));
    // The editor keeps its zoomed text.
    EXPECT_EQ(FormatAt(editor.Control(), 0, 5).yHeight, 960);
}

TEST(RichTextWndCommands, CutRemovesTheSelectionAndLeavesUnzoomedSizes)
{
    Editor editor(Rtf("Gone away", 20), 1.5);
    editor.Select(0, 5);
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, kEditCommandCut), 1);
    // The range [0, 5) takes in the space after "Gone", so just "away" is left.
    EXPECT_EQ(editor.Control().GetText(), "away");
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data("text/rtf").contains("\\fs20"));
}

TEST(RichTextWndCommands, PasteScalesToTheZoomAndWritesBackAtOneHundredPercent)
{
    auto data = new QMimeData;
    const std::string pasted = Rtf("Small", 20);
    data->setData("text/rtf", QByteArray(pasted.data(), static_cast<qsizetype>(pasted.size())));
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);

    Editor editor(Rtf("X", 20), 0.5);
    editor.Select(1, 1);
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, kEditCommandPaste), 1);
    EXPECT_EQ(editor.Control().GetText().substr(0, 6), "XSmall");
    // The pasted 10 points are 200 twips, halved by zoom 0.5.
    EXPECT_EQ(FormatAt(editor.Control(), 1, 6).yHeight, 100);
    // Closing the window writes its text back to the block, so the bytes are read only after this.
    // Without the scaling back they would say \fs10.
    editor.window.DestroyWindow();
    const std::string stored = BytesOf(editor.block.handle);
    EXPECT_NE(stored.find("\\fs20"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("\\fs10"), std::string::npos);
}

TEST(RichTextWndCommands, PlainTextModePastesTextOnlyAndUndoRestores)
{
    auto data = new QMimeData;
    const std::string pasted = Rtf("Bold", 40, "\\b");
    data->setData("text/rtf", QByteArray(pasted.data(), static_cast<qsizetype>(pasted.size())));
    QGuiApplication::clipboard()->setMimeData(data);

    Editor editor(Rtf("X", 20));
    // The editor starts in RTF mode. It is closed and created again so that the control is made in
    // plain-text mode.
    editor.window.DestroyWindow();
    editor.window.SetPlainTextMode(true);
    ASSERT_TRUE(editor.window.CreateFromRtf(EditorInfo(editor.host, &editor.block.handle, nullptr)));
    editor.Select(1, 1);
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, kEditCommandPaste), 1);
    EXPECT_EQ(editor.Control().GetText().substr(0, 5), "XBold");
    // The clipboard holds bold 20 point text, but the pasted characters take the 10 points and
    // regular weight of the "X" before them.
    const plat::CharFormat2 format = FormatAt(editor.Control(), 1, 5);
    EXPECT_FALSE(format.dwEffects & plat::CFE_BOLD);
    EXPECT_EQ(format.yHeight, 200);
    EXPECT_EQ(editor.Send(TEM_CANUNDO, 0), 1);
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, kEditCommandUndo), 1);
    EXPECT_EQ(editor.Control().GetText(), "X");
}

TEST(RichTextWndCommands, TheControlPassesEditCommandsToItsWindowAndSwallowsEnterInOneVisualLine)
{
    Editor editor(Rtf("Text"));
    editor.Select(0, 4);
    EXPECT_EQ(editor.Control().SendMessage(TEM_EDITCOMMAND, kEditCommandCopy), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
    // A command code that the window does not know still answers 1, unlike an unknown message,
    // which answers 0.
    EXPECT_EQ(editor.Send(TEM_EDITCOMMAND, 0x1234), 1);
    // Commands only the paragraph-model editor knows get the default answer.
    EXPECT_EQ(editor.Send(TEM_SETROTATION, 900), 0);

    Host host;
    // In line mode 0 Enter leaves "ab" alone; in mode 1 it breaks the line at the caret, between
    // the two letters.
    for (int lineMode : {0, 1}) {
        CRichTextCtrl control;
        ASSERT_TRUE(control.Create(true, false, lineMode, plat::Rect(0, 0, 100, 40), host.GetSafeHwnd(), 1));
        control.SetText("ab");
        control.SetSel(1, 1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent returns after the event is handled, so the event may live on the stack.
        QCoreApplication::sendEvent(control.GetWidget(), &enter);
        EXPECT_EQ(control.GetText(), lineMode == 0 ? "ab" : "a\r\nb") << lineMode;
    }
    // This control's parent is the desktop, not a rich text window that could carry out the
    // command, so the answer is 0.
    CRichTextCtrl orphan;
    ASSERT_TRUE(orphan.Create(false, false, 1, plat::Rect(), plat::GetDesktopWindow(), 1));
    EXPECT_EQ(orphan.SendMessage(TEM_EDITCOMMAND, kEditCommandCopy), 0);
}
