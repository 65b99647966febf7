#include "platform/richedit/tests/RichEditTestSupport.h"

#include "platform/gdi/GdiContext.h"

#include <QImage>

#include <functional>
#include <tuple>
#include <vector>

using namespace plat;
using namespace richedittest;

namespace {

using RichEditNotify = RichEditFixture;

} // namespace

TEST_F(RichEditNotify, SelectionChangesAreAnnouncedOncePerDifferentRange)
{
    auto control = MakeControl();
    control->SetText("some words here");
    RecordNotifications();
    control->SetEventMask(ENM_SELCHANGE);

    control->SetSel(0, 4);
    ASSERT_EQ(selChanges.size(), 1u);
    EXPECT_EQ(selChanges[0].nmhdr.idFrom, kId);
    EXPECT_EQ(selChanges[0].nmhdr.hwndFrom, control->GetSafeHwnd());
    EXPECT_EQ(selChanges[0].chrg.cpMin, 0);
    EXPECT_EQ(selChanges[0].chrg.cpMax, 4);
    EXPECT_EQ(selChanges[0].seltyp, SEL_TEXT | SEL_MULTICHAR);
    control->SetSel(0, 4);
    EXPECT_EQ(selChanges.size(), 1u) << "the same range is not announced";

    // Re-announcing: mask off, collapse, mask on, restore: exactly one notification.
    control->SetEventMask(0);
    control->SetSel(-1, 0);
    long start = -1, end = -1;
    control->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    control->SetEventMask(ENM_SELCHANGE);
    control->SetSel(0, 4);
    ASSERT_EQ(selChanges.size(), 2u);
    EXPECT_EQ(selChanges[1].chrg.cpMax, 4);

    // Edits that move the caret announce it too; SetSel(0, -1) selects all.
    control->SetSel(0, -1);
    EXPECT_EQ(selChanges.back().chrg.cpMax, control->GetCharacterCount());
}

TEST_F(RichEditNotify, RequestResizeHeightGrowsWithLines)
{
    auto control = MakeControl();
    RecordNotifications();
    control->SetEventMask(ENM_REQUESTRESIZE);
    control->SetText("one");
    control->RequestResize();
    ASSERT_FALSE(resizes.empty());
    const Rect one = resizes.back().rc;
    EXPECT_EQ(one.left, 0);
    EXPECT_EQ(one.right, 200);
    EXPECT_GT(one.Height(), 0);
    control->RequestResize();
    EXPECT_EQ(resizes.back().rc, one) << "forced even when unchanged";

    const size_t before = resizes.size();
    control->SetSel(-1, -1);
    control->SetSel(3, 3);
    control->ReplaceSel("\r\ntwo\r\nthree", true);
    ASSERT_EQ(resizes.size(), before + 1);
    EXPECT_GT(resizes.back().rc.Height(), 2 * one.Height());

    // An unwrapped line widens the rectangle beyond the formatting width.
    auto single = MakeControl(Rect(0, 0, 30, 20), false);
    single->SetEventMask(ENM_REQUESTRESIZE);
    single->SetText("a line much wider than thirty pixels");
    EXPECT_GT(resizes.back().rc.right, 30);
}

TEST_F(RichEditNotify, TextChangesSendChangeUnderTheMask)
{
    auto control = MakeControl();
    control->SetEventMask(ENM_CHANGE);
    control->SetText("text");
    const auto* change = parent.Last(WM_COMMAND);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->wParam, MAKEWPARAM(kId, EN_CHANGE));
    EXPECT_EQ(change->lParam, reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    const int count = parent.Count(WM_COMMAND);
    control->SetEventMask(0);
    control->SetText("other");
    EXPECT_EQ(parent.Count(WM_COMMAND), count);
}

TEST_F(RichEditNotify, ChangesUnderAHeldLayoutReportTheirSizeOnceWhenTheLastHoldEnds)
{
    auto held = MakeControl();
    auto eager = MakeControl();
    RecordNotifications();
    const auto fill = [](RichEditCtrl& control) {
        control.SetText("one");
        control.SetSel(-1, -1);
        control.ReplaceSel("\r\ntwo words that wrap at two hundred pixels, and then some more words", true);
        control.SetSel(0, -1);
        CharFormat2 bigger;
        bigger.dwMask = CFM_SIZE;
        bigger.yHeight = 480;
        control.SetSelectionCharFormat(bigger);
    };
    eager->SetEventMask(ENM_REQUESTRESIZE);
    fill(*eager);
    eager->RequestResize();
    const Rect expected = resizes.back().rc;

    held->SetEventMask(ENM_REQUESTRESIZE);
    const size_t before = resizes.size();
    held->HoldLayout();
    {
        const LayoutHold inner(*held);
        fill(*held);
        held->SetRect(Rect(0, 0, 200, 100));
    }
    EXPECT_EQ(resizes.size(), before) << "nothing is measured while a hold lasts";
    held->ReleaseLayout();
    ASSERT_EQ(resizes.size(), before + 1);
    EXPECT_EQ(resizes.back().nmhdr.hwndFrom, held->GetSafeHwnd());
    EXPECT_EQ(resizes.back().rc, expected);
    // The text is laid out and drawn as if it had never been held.
    EXPECT_EQ(held->GetLineCount(), eager->GetLineCount());
    held->ReleaseLayout(); // one release too many changes nothing
    held->RequestResize();
    EXPECT_EQ(resizes.back().rc, expected);
}

// The size a control reports is measured once per layout; each change that lays the text out
// anew must be measured again, and drawing at another width must not leave a stale size.
TEST_F(RichEditNotify, AReportedSizeFollowsEveryChangeThatLaysTheTextOutAnew)
{
    QImage image(300, 200, QImage::Format_RGB32);
    auto dc = GdiContext::ForImage(&image);
    const std::vector<std::function<void(RichEditCtrl&)>> steps = {
        [](RichEditCtrl& control) {
            CharFormat2 format;
            format.dwMask = CFM_SIZE;
            format.yHeight = 360;
            control.SetDefaultCharFormat(format);
        },
        [](RichEditCtrl& control) { control.SetText("words that wrap at the width of the control"); },
        [](RichEditCtrl& control) {
            control.SetSel(0, 5);
            CharFormat2 format;
            format.dwMask = CFM_SIZE;
            format.yHeight = 720;
            control.SetSelectionCharFormat(format);
        },
        [](RichEditCtrl& control) { control.SetRect(Rect(0, 0, 90, 100)); },
        [&dc](RichEditCtrl& control) {
            FormatRange request;
            request.hdc = dc.get();
            request.hdcTarget = dc.get();
            request.rc = Rect(0, 0, 4000, 3000);
            request.rcPage = request.rc;
            request.chrg = {0, -1};
            control.FormatRange(&request, true);
        },
        [](RichEditCtrl& control) {
            ParaFormat2 paragraph;
            paragraph.dwMask = PFM_SPACEBEFORE;
            paragraph.dySpaceBefore = 400;
            control.SetSel(0, -1);
            control.SetParaFormat(paragraph);
        },
        [](RichEditCtrl& control) { control.SetTargetDevice(nullptr, -1); },
        [](RichEditCtrl& control) {
            StreamIn(control, SF_RTF, "{\\rtf1\\ansi\\pard\\fs60 big\\par\\pard small\\par}");
        },
    };
    auto kept = MakeControl();
    kept->SetEventMask(ENM_REQUESTRESIZE);
    RecordNotifications();
    for (size_t done = 0; done < steps.size(); ++done) {
        steps[done](*kept);
        kept->RequestResize();
        const Rect reported = resizes.back().rc;
        auto fresh = MakeControl();
        for (size_t i = 0; i <= done; ++i) steps[i](*fresh);
        fresh->SetEventMask(ENM_REQUESTRESIZE);
        fresh->RequestResize();
        EXPECT_EQ(reported, resizes.back().rc) << "after step " << done;
    }
}

// A control's state is made on first use, and made again by each creation of its window:
// one used before its window, one created again over text (with its layout held or not),
// one created under a layout hold and one whose state its creation made must lay out,
// report and write exactly alike.
TEST_F(RichEditNotify, AControlCreatedOverEarlierUseLaysOutAsANewOne)
{
    RecordNotifications();
    const auto fill = [](RichEditCtrl& control) {
        StreamIn(control, SF_RTF, "{\\rtf1\\ansi\\pard\\fs60 big words that wrap\\par\\pard small\\par}");
    };
    const auto measure = [this](RichEditCtrl& control) {
        control.SetEventMask(ENM_REQUESTRESIZE);
        control.RequestResize();
        return std::make_tuple(resizes.back().rc, control.GetLineCount(), StreamOut(control, SF_RTF));
    };
    const auto useWithText = [](RichEditCtrl& control) {
        CharFormat2 format;
        format.dwMask = CFM_SIZE;
        format.yHeight = 480;
        control.SetDefaultCharFormat(format);
        control.SetText("old text\r\nin two paragraphs");
    };
    const std::vector<std::function<void(RichEditCtrl&)>> earlierUses = {
        useWithText,
        [&](RichEditCtrl& control) {
            useWithText(control);
            control.HoldLayout();
        },
    };
    const Rect rect(0, 0, 120, 100);
    for (const bool multiLine : {true, false}) {
        const DWORD style = WS_CHILD | (multiLine ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
        auto made = MakeControl(rect, multiLine);
        fill(*made);
        const auto expected = measure(*made);
        for (size_t use = 0; use < earlierUses.size(); ++use) {
            // The earlier window: none, the same as the new one, or a wider multi-line one.
            for (const int window : {0, 1, 2}) {
                RichEditCtrl control;
                const DWORD wide = DWORD{WS_CHILD} | ES_MULTILINE;
                if (window > 0) {
                    ASSERT_TRUE(control.Create(window == 1 ? style : wide, window == 1 ? rect : Rect(0, 0, 300, 60),
                                               parent.GetSafeHwnd(), kId));
                }
                earlierUses[use](control);
                control.DestroyWindow();
                ASSERT_TRUE(control.Create(style, rect, parent.GetSafeHwnd(), kId));
                fill(control);
                EXPECT_EQ(measure(control), expected)
                    << "multi-line " << multiLine << ", use " << use << ", window " << window;
            }
        }
        // Made held, before any use and over earlier use: nothing is measured until the
        // hold ends, which reports the loaded text's size once.
        for (const bool used : {false, true}) {
            RichEditCtrl control;
            if (used) {
                ASSERT_TRUE(control.Create(style, rect, parent.GetSafeHwnd(), kId));
                useWithText(control);
                control.DestroyWindow();
            }
            ASSERT_TRUE(control.Create(style, rect, parent.GetSafeHwnd(), kId, 0, true));
            control.SetEventMask(ENM_REQUESTRESIZE);
            const size_t before = resizes.size();
            fill(control);
            control.SetTargetDevice(nullptr, multiLine ? 0 : -1);
            EXPECT_EQ(resizes.size(), before) << "multi-line " << multiLine << ", used " << used;
            control.ReleaseLayout();
            EXPECT_EQ(resizes.size(), before + 1) << "multi-line " << multiLine << ", used " << used;
            EXPECT_EQ(measure(control), expected) << "multi-line " << multiLine << ", used " << used;
        }
    }
}

// One line in one format of characters its font holds measures the same whatever its
// characters, so a control may report the height an earlier line of that format measured.
// Checked against real layouts of each text; formats no other test uses, so that the first
// text of each is measured here.
TEST_F(RichEditNotify, AOneLineTextItsFontHoldsTakesTheHeightALineOfItsFormatMeasured)
{
    const std::string fonts =
        "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}";
    const auto rtf = [&fonts](const std::string& controls, const std::string& text) {
        return "{\\rtf1\\ansi" + fonts + "\\pard" + controls + " " + text + "\\par}";
    };
    const std::vector<std::string> formats = {"\\f0\\fs21",
                                              "\\f0\\fs125",
                                              "\\f1\\b\\i\\fs33",
                                              "\\f2\\fs27\\sl-500\\slmult0",
                                              "\\f0\\fs29\\sb120\\sa60\\qc",
                                              "\\f1\\fs23\\sl360\\slmult1"};
    const std::vector<std::string> texts = {"x",
                                            "Wg|_",
                                            "  spaced  ",
                                            "~!@#$%^&*()",
                                            "The quick brown fox 0123456789",
                                            "Gr\\'fc\\'dfe",
                                            "\\u1055 ?\\u1088 ?\\u1080 ?\\u1074 ?\\u1077 ?\\u1090 ?"};
    RecordNotifications();
    const auto measured = [this](RichEditCtrl& control) {
        control.RequestResize();
        return resizes.back().rc;
    };
    for (const std::string& format : formats) {
        SCOPED_TRACE(format);
        // The first text measures and is kept; every other text's own layout gives the height
        // kept, which the report without a layout gives too, at the formatting width.
        auto first = MakeControl(Rect(0, 0, 60, 30), false);
        first->SetEventMask(ENM_REQUESTRESIZE);
        StreamIn(*first, SF_RTF, rtf(format, texts[0]));
        EXPECT_FALSE(first->RequestResizeAsEarlierLine(1.0));
        const int height = measured(*first).Height();
        first->RememberLineHeight(1.0, height);
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            auto laidOut = MakeControl(Rect(0, 0, 60, 30), false);
            laidOut->SetEventMask(ENM_REQUESTRESIZE);
            StreamIn(*laidOut, SF_RTF, rtf(format, text));
            EXPECT_EQ(measured(*laidOut).Height(), height);
            auto taken = MakeControl(Rect(0, 0, 60, 30), false);
            taken->SetEventMask(ENM_REQUESTRESIZE);
            StreamIn(*taken, SF_RTF, rtf(format, text));
            const size_t before = resizes.size();
            const LayoutHold hold(*taken);
            // Kept for the sizes as they are, not for them scaled.
            EXPECT_FALSE(taken->RequestResizeAsEarlierLine(2.0));
            ASSERT_TRUE(taken->RequestResizeAsEarlierLine(1.0));
            ASSERT_EQ(resizes.size(), before + 1);
            EXPECT_EQ(resizes.back().rc, Rect(0, 0, 60, height));
        }
        // Texts whose height may depend on their characters, or that wrap, or another format.
        const std::vector<std::pair<std::string, bool>> others = {
            {rtf(format, "two {\\fs40 runs}"), false},  {rtf(format, "\\u20013 ?\\u25991 ?"), false},
            {rtf(format, "\\u1605 ?\\u1581 ?"), false}, {rtf(format, "   "), false},
            {rtf(format, "x\\par second"), true},       {rtf(format + "\\fs37", "x"), false}};
        for (const auto& [other, multiLine] : others) {
            SCOPED_TRACE(other);
            auto control = MakeControl(Rect(0, 0, 60, 30), multiLine);
            control->SetEventMask(ENM_REQUESTRESIZE);
            StreamIn(*control, SF_RTF, other);
            EXPECT_FALSE(control->RequestResizeAsEarlierLine(1.0));
        }
    }
}

// A line with characters its format's font lacks is drawn partly with fallback fonts, which
// can make it taller: it takes the height of an earlier line drawn with the same fonts, once
// each of its characters has been drawn, and is measured otherwise.
TEST_F(RichEditNotify, ALineDrawnWithFallbackFontsTakesTheHeightOfALineDrawnWithTheSameFonts)
{
    const auto rtf = [](const std::string& text) {
        return "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\f0\\fs41 " + text + "\\par}";
    };
    RecordNotifications();
    const auto control = [this, &rtf](const std::string& text) {
        auto made = MakeControl(Rect(0, 0, 60, 30), false);
        made->SetEventMask(ENM_REQUESTRESIZE);
        StreamIn(*made, SF_RTF, rtf(text));
        return made;
    };
    const auto measured = [this](RichEditCtrl& made) {
        made.RequestResize();
        return resizes.back().rc.Height();
    };
    // The Chinese name: its characters were never drawn, so it is measured and kept.
    const std::string name = "\\u29579 ?\\u23567 ?\\u26126 ? 3";
    for (const std::string& first : {std::string("Name 1"), name}) {
        auto made = control(first);
        EXPECT_FALSE(made->RequestResizeAsEarlierLine(1.0)) << first;
        made->RememberLineHeight(1.0, measured(*made));
    }
    struct Case {
        std::string text;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"Anna \\u26126 ?\\u29579 ?", true}, // the same fonts, other characters and order
        {"\\u23567 ?", true},
        {"M\\'fcller 12", true}, // the format's own font alone
        {"\\u36335 ? 4", false}, // a character never drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int own = measured(*control(c.text));
        auto taken = control(c.text);
        const LayoutHold hold(*taken);
        ASSERT_EQ(taken->RequestResizeAsEarlierLine(1.0), c.taken);
        if (c.taken) {
            EXPECT_EQ(resizes.back().rc.Height(), own);
        }
    }
}
