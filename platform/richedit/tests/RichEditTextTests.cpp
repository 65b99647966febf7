#include "platform/richedit/tests/RichEditTestSupport.h"

#include "platform/gdi/GdiContext.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/ui/WindowApi.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

using namespace plat;
using namespace richedittest;

namespace {

class RichEditText : public RichEditFixture {
protected:
    // "alpha beta gamma" wrapped one word a line in a 50-pixel formatting rectangle.
    std::unique_ptr<RichEditCtrl> ThreeLines()
    {
        auto control = MakeControl();
        control->SetTargetDevice(nullptr, 0);
        control->SetRect(Rect(0, 0, 50, 100));
        control->SetText("alpha beta gamma");
        return control;
    }
};

} // namespace

TEST_F(RichEditText, LinesFollowTheFormattingRectangleAndSelectionStreamsBack)
{
    auto control = ThreeLines();
    ASSERT_EQ(control->GetLineCount(), 3);
    EXPECT_EQ(control->LineIndex(0), 0);
    EXPECT_EQ(control->LineIndex(1), 6);
    EXPECT_EQ(control->LineIndex(2), 11);
    EXPECT_EQ(control->LineIndex(3), -1);
    EXPECT_EQ(control->LineFromChar(12), 2);

    control->SetSel(6, 13);
    const std::string rtf = StreamOut(*control, SF_RTF | SFF_SELECTION);
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back).ok);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("beta ga"));

    // A line width of -1 never wraps.
    control->SetTargetDevice(nullptr, -1);
    EXPECT_EQ(control->GetLineCount(), 1);
}

TEST_F(RichEditText, FormatRangeStopsAtTheFirstLineThatDoesNotFit)
{
    auto control = ThreeLines();
    const std::vector<LaidOutLine> lines = LaidOutLines(control->Document());
    ASSERT_EQ(lines.size(), 3u);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = GdiContext::ForImage(&image);
    plat::FormatRange request;
    request.hdc = dc.get();
    request.hdcTarget = dc.get();
    // Two lines and a half fit: the third line is not drawn.
    request.rc = Rect(0, 0, 750, static_cast<int>(lines[2].top + lines[2].height / 2));
    request.rcPage = request.rc;
    request.chrg = {0, -1};
    EXPECT_EQ(control->FormatRange(&request, true), 11);
    EXPECT_NE(image, [] {
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }());
    request.rc.bottom = 5000;
    EXPECT_EQ(control->FormatRange(&request, false), control->GetCharacterCount());
    EXPECT_EQ(control->FormatRange(nullptr), 0);
}

TEST_F(RichEditText, FailedOrRefusedStreamsLeaveTheTextUnchanged)
{
    auto control = MakeControl();
    control->SetText("keep");
    DWORD error = 0;
    EXPECT_EQ(StreamIn(*control, SF_RTF, "{\\rtf1 other}", 5, &error), 0);
    EXPECT_EQ(error, 5u);
    EXPECT_EQ(StreamIn(*control, SF_TEXT | SFF_SELECTION, "other", 3), 0);
    error = 0;
    EXPECT_EQ(StreamIn(*control, SF_RTF, "plain words, not RTF", 0, &error), 0);
    EXPECT_EQ(error, ERROR_INVALID_DATA);
    EXPECT_EQ(control->GetText(), "keep");

    // Damaged RTF keeps what was read before the damage.
    EXPECT_GT(StreamIn(*control, SF_RTF, "{\\rtf1\\ansi read {\\b this"), 0);
    EXPECT_EQ(control->GetText().substr(0, 4), "read");
}

// Streams carry plain text in the system code page; the text functions speak UTF-8.
TEST_F(RichEditText, PlainTextStreamsInTheSystemCodePage)
{
    auto control = MakeControl();
    const std::string text = "caf\xE9\r\nsecond";
    EXPECT_EQ(StreamIn(*control, SF_TEXT, text), 11);
    EXPECT_EQ(control->GetCharacterCount(), 11);
    EXPECT_EQ(control->GetText(), "caf\xC3\xA9\r\nsecond");
    EXPECT_EQ(control->GetTextLength(), static_cast<long>(text.size()));
    EXPECT_EQ(StreamOut(*control, SF_TEXT), text);
    const std::string rtf = StreamOut(*control, SF_RTF);
    EXPECT_NE(rtf.find("\\'e9"), std::string::npos);
    EXPECT_EQ(rtf.find('\xC3'), std::string::npos) << "no raw UTF-8 under \\ansicpg";

    // Lone CR and LF break paragraphs too; a selection stream replaces only the selection.
    control->SetSel(0, 4);
    StreamIn(*control, SF_TEXT | SFF_SELECTION, "a\rb\nc");
    EXPECT_EQ(control->GetText(), "a\r\nb\r\nc\r\nsecond");
    EXPECT_EQ(control->GetTextLength(), static_cast<long>(control->GetText().size()));

    // Characters beyond the code page and the plane come back whole and count one each.
    control->SetSel(0, -1);
    control->ReplaceSel("x");
    QTextCursor(control->Document()).insertText(QString::fromUtf8("\xF0\x9D\x84\x9E\xE2\x82\xAC\xCE\xA9"));
    EXPECT_EQ(control->GetText(), "\xF0\x9D\x84\x9E\xE2\x82\xAC\xCE\xA9x");
    EXPECT_EQ(StreamOut(*control, SF_TEXT), "?\x80?x");
    EXPECT_EQ(control->GetTextLength(), 4);
}

TEST_F(RichEditText, SingleLineControlKeepsTheFirstParagraph)
{
    auto control = MakeControl(Rect(0, 0, 200, 20), false);
    StreamIn(*control, SF_RTF, "{\\rtf1 one\\par two\\par}");
    EXPECT_EQ(control->GetText(), "one");
    control->ReplaceSel("\r\nthree", true);
    EXPECT_EQ(control->GetText(), "one");

    // A multi-line control reads one paragraph when asked, and stays multi-line.
    auto multiLine = MakeControl(Rect(0, 0, 200, 20), true);
    StreamIn(*multiLine, SF_RTF | SFF_FIRSTPARAGRAPH, "{\\rtf1 one\\par two\\par}");
    EXPECT_EQ(multiLine->GetText(), "one");
    multiLine->SetSel(3, 3);
    multiLine->ReplaceSel("\r\nthree", true);
    EXPECT_EQ(multiLine->GetText(), "one\r\nthree");
}

TEST_F(RichEditText, CreateFailsWithoutTheClass)
{
    ASSERT_TRUE(IsRichEditClassRegistered());
    UnregisterRichEditClass();
    RichEditCtrl control;
    EXPECT_FALSE(control.Create(WS_CHILD, Rect(0, 0, 10, 10), parent.GetSafeHwnd(), 1));
    RegisterRichEditClass();
    EXPECT_TRUE(control.Create(WS_CHILD, Rect(0, 0, 10, 10), GetDesktopWindow(), 1));
}

TEST_F(RichEditText, AReplacementIsOneUndoStepOrEmptiesTheHistory)
{
    auto control = MakeControl();
    control->SetText("abc");
    control->EmptyUndoBuffer();
    control->SetSel(1, 2);
    control->ReplaceSel("X", true);
    EXPECT_EQ(control->GetText(), "aXc");
    ASSERT_TRUE(control->CanUndo());
    EXPECT_TRUE(control->Undo());
    EXPECT_EQ(control->GetText(), "abc");

    // Replaced again and again without undo (a kept renderer), the text is always the last one
    // and the control still counts as modified.
    control->SetModify(false);
    for (const char* text : {"first value", "", "second\r\nvalue", "last"}) {
        control->SetSel(0, -1);
        control->ReplaceSel(text);
        EXPECT_EQ(control->GetText(), text);
        EXPECT_FALSE(control->CanUndo());
        EXPECT_TRUE(control->GetModify());
    }
}

TEST_F(RichEditText, EmptyingTheUndoHistoryKeepsTheModifiedFlagThroughLaterSelections)
{
    auto control = MakeControl();
    for (const bool modified : {false, true}) {
        control->SetText("abc");
        control->SetModify(modified);
        control->EmptyUndoBuffer();
        control->SetSel(0, 2);
        control->SetSel(1, 1);
        EXPECT_EQ(control->GetModify(), modified);
        EXPECT_FALSE(control->CanUndo());
    }
}

// Selecting again what is already selected keeps the selection, and formats still go to it;
// after the text changed under it the same numbers select the new text.
TEST_F(RichEditText, SelectingTheSameRangeAgainKeepsItAndFollowsNewText)
{
    auto control = MakeControl();
    control->SetText("abcdef");
    CharFormat2 bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    const auto boldAt = [&](long first, long last) {
        control->SetSel(first, last);
        CharFormat2 format;
        const DWORD mask = control->GetSelectionCharFormat(format);
        return (mask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
    };

    control->SetSel(1, 3);
    control->SetSel(1, 3);
    control->SetSelectionCharFormat(bold);
    long start = 0, end = 0;
    control->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_TRUE(boldAt(1, 3));
    EXPECT_FALSE(boldAt(0, 1));
    EXPECT_FALSE(boldAt(3, 4));

    control->SetSel(2, 5);
    control->SetText("uvwxyz");
    control->SetSel(2, 5);
    EXPECT_EQ(control->GetSelText(), "wxy");
    control->SetSel(2, 5);
    control->ReplaceSel("-");
    EXPECT_EQ(control->GetText(), "uv-z");
}

TEST_F(RichEditText, ASelectionStreamsOutAsACopyOfItWouldWriteItself)
{
    auto control = MakeControl();
    StreamIn(*control, SF_RTF,
             "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
             "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\f0\\fs20 alpha \\b be{\\cf1 ta}\\b0\\par"
             "\\pard\\qr\\f1 gamma\\par}");
    const auto selected = [&](long start, long end) {
        control->SetSel(start, end);
        return StreamOut(*control, SF_RTF | SFF_SELECTION);
    };
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}";
    // A copy from the text's start keeps its paragraph's format; one from further on has
    // the default paragraph, and its tables name only what it holds.
    EXPECT_EQ(selected(0, 5), head + "}{\\colortbl ;}\\uc1\\pard\\qc\\fs20 alpha\\par}");
    EXPECT_EQ(selected(8, 10), head + "}{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\ql\\b\\fs20\\cf1 ta\\par}");
    EXPECT_EQ(selected(11, 11), head + "}{\\colortbl ;}\\uc1\\pard\\ql\\par}");
    // Across paragraphs each keeps its own.
    const std::string both = selected(0, -1);
    EXPECT_NE(both.find("\\qc"), std::string::npos);
    EXPECT_NE(both.find("\\qr"), std::string::npos);
}
