// Drawing circles, arcs, pies, chords and curves with the mouse through the library's
// creation calls: the clicks each kind takes, its rubber band over the view, the block the
// finish hands over and the object the host makes of it.
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/lines/CircleShape.h"

#include <QImage>

#include <cstring>
#include <vector>

namespace {

// Plays whole creation gestures against the add-in library and checks what each step answers and
// draws. A gesture runs from Begin through CreateButtonDown and CreateMouseMove, which report
// through a CreationFeedback and draw into the lent view, to CreateFinish, which hands over a
// memory block or null, and then EndCreate. Clicks are given in view points and compared in
// document units through DocPoint. Blocks of complete gestures go on to a real host, and the
// object made there is asked for its points.
struct Hand {
    LONG x;
    LONG y;
};

class LineKindCreation : public ::testing::Test {
protected:
    // Where a view point lands in the document, as the trackers convert and snap it.
    plat::Point DocPoint(Hand at) const
    {
        // Both calls change the pair in place and their order counts: the snap works on document
        // units, not on view points.
        LONG x = at.x, y = at.y;
        document->ClientToDoc(&x, &y);
        document->SnapPoint(&x, &y);
        return {x, y};
    }
    // Starts creating kind; the mode the library asks for.
    LONG Begin(const IID& kind, LONG subType = 0)
    {
        // BeginCreate takes no sub-type, so it has to be set on the library before the gesture
        // starts.
        library->SetCreateSubType(kind, subType);
        LONG mode = 0;
        EXPECT_EQ(library->BeginCreate(kind, document.Get(), &mode), S_OK);
        return mode;
    }
    std::vector<int32_t> Words(plat::HGLOBAL block) const
    {
        // The words are copied out, so the result outlives the block, which the caller still has
        // to free. A circle's 68 bytes give 68 / 4 = 17 words.
        std::vector<int32_t> words(plat::GlobalSize(block) / sizeof(int32_t));
        std::memcpy(words.data(), plat::GlobalLock(block), words.size() * sizeof(int32_t));
        plat::GlobalUnlock(block);
        return words;
    }

    // Declared first so that the class keys are in place before the document is made by its
    // ProgId, and are taken down only after the other members are gone.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
    LentView view{document.Get()};
    plat::ComPtr<IAddInLibrary> library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
};

// Clicks as a user places them for each sub-type: centre, first axis, second axis, then an
// arc's start and end.
const Hand kCircleClicks[] = {{200, 200}, {320, 200}, {200, 260}, {320, 150}, {120, 250}};

} // namespace

TEST_F(LineKindCreation, EachCircleSubTypeTakesItsClicksFollowsTheMouseAndHandsOverItsPoints)
{
    struct Case {
        LONG subType;
        size_t clicks;
    };
    // A full circle is complete with its centre and two axis ends; the other three also need a
    // start and an end, hence 5 clicks.
    for (const Case& c : {Case{kCircleFull, 3}, Case{kCircleArc, 5}, Case{kCirclePie, 5}, Case{kCircleChord, 5}}) {
        SCOPED_TRACE(c.subType);
        EXPECT_EQ(Begin(IID_ICircleLineAddIn, c.subType), 1);
        CreationFeedback feedback;
        for (size_t i = 0; i < c.clicks; ++i) {
            const bool last = i + 1 == c.clicks;
            // The answer 1 tells that the gesture has all its points; until then each click
            // answers 0.
            EXPECT_EQ(library->CreateButtonDown(kCircleClicks[i].x, kCircleClicks[i].y, &feedback), last ? 1 : 0) << i;
            EXPECT_EQ(feedback.flags & 0xFFFF, last ? 0u : 3u) << i;
            EXPECT_EQ(plat::Point(feedback.x, feedback.y), DocPoint(kCircleClicks[i])) << i;
            // Leaves before the next click is looked up: after the fifth click, index i + 1 would
            // lie past the end of kCircleClicks.
            if (last) break;
            // A click on the last one counts for nothing.
            EXPECT_EQ(library->CreateButtonDown(kCircleClicks[i].x, kCircleClicks[i].y, &feedback), 0) << i;
            const Hand next = kCircleClicks[i + 1];
            // The mouse stops a little short of the next click, at (313, 205) for the click at
            // (320, 200), so the band is seen for a point that was never clicked.
            library->CreateMouseMove(next.x - 7, next.y + 5, &feedback);
            EXPECT_EQ(feedback.flags & 0xFFFF, 3u);
            EXPECT_GT(DarkPixels(view.picture, view.picture.rect()), 0) << "no band after click " << i;
        }
        plat::HGLOBAL block = library->CreateFinish();
        EXPECT_EQ(view.picture, view.blank) << "the band and the guides stay after the finish";
        ASSERT_NE(block, nullptr);
        const std::vector<int32_t> words = Words(block);
        // An assertion, because the loop below reads up to words[10].
        ASSERT_EQ(words.size(), 17u);
        EXPECT_EQ(words[0], c.subType);
        for (size_t i = 0; i < 5; ++i) {
            // Word 0 is the sub-type and point i sits at words 1 + 2i and 2 + 2i. A full circle
            // has no points 3 and 4, so its words 7 to 10 must be zero.
            const plat::Point expected = i < c.clicks ? DocPoint(kCircleClicks[i]) : plat::Point{0, 0};
            EXPECT_EQ(plat::Point(words[1 + 2 * i], words[2 + 2 * i]), expected) << i;
        }

        // Start and end are both zero, so the geometry checked below can only come from the block,
        // which is freed once the host has been made.
        auto host = NewLineHost<ICircleLineAddIn>(document.Get(), IID_ICircleLineAddIn, {0, 0}, {0, 0}, block);
        plat::GlobalFree(block);
        CircleGeometry g;
        LONG subType = -1;
        ASSERT_EQ(host.addIn->GetCircleAttributes(nullptr, &g, &subType), S_OK);
        EXPECT_EQ(subType, c.subType);
        EXPECT_EQ(CircleCentre(g), DocPoint(kCircleClicks[0]));
        EXPECT_EQ(CirclePoint(g, 4), DocPoint(kCircleClicks[1])) << "the first axis ends at the second click";
        library->EndCreate();
    }
}

TEST_F(LineKindCreation, ACircleFinishedTooEarlyMakesNothing)
{
    // Fewer than three clicks, or an arc without its end.
    for (const auto& [subType, clicks] : {std::pair{kCircleFull, 2}, {kCircleArc, 4}, {kCirclePie, 1}}) {
        SCOPED_TRACE(subType);
        Begin(IID_ICircleLineAddIn, subType);
        CreationFeedback feedback;
        // Each case stops short of what its sub-type needs: 2 of 3, 4 of 5 and 1 of 5 clicks.
        for (int i = 0; i < clicks; ++i) library->CreateButtonDown(kCircleClicks[i].x, kCircleClicks[i].y, &feedback);
        library->CreateMouseMove(300, 300, &feedback);
        EXPECT_EQ(library->CreateFinish(), nullptr);
        // A finish without a result must still take the band off the view.
        EXPECT_EQ(view.picture, view.blank);
        library->EndCreate();
    }
}

TEST_F(LineKindCreation, ACurveCollectsClicksUntilTheFinishAndDrawsItsCurveOnTheWay)
{
    const Hand clicks[] = {{60, 300}, {200, 80}, {360, 300}, {480, 120}};
    EXPECT_EQ(Begin(IID_IArchLineAddIn), 1);
    CreationFeedback feedback;
    for (const Hand& click : clicks) {
        // A curve has no last click, so every click answers 0 and only CreateFinish ends the
        // collecting.
        EXPECT_EQ(library->CreateButtonDown(click.x, click.y, &feedback), 0);
        EXPECT_EQ(feedback.flags & 0xFFFF, 3u);
        EXPECT_EQ(plat::Point(feedback.x, feedback.y), DocPoint(click));
        EXPECT_EQ(library->CreateButtonDown(click.x, click.y, &feedback), 0); // no second point there
    }
    // QImage shares its pixels until one side is written to, so this copy keeps the picture while
    // the view is drawn on.
    const QImage atLastClick = view.picture;
    EXPECT_GT(DarkPixels(atLastClick, atLastClick.rect()), 0);
    library->CreateMouseMove(560, 380, &feedback);
    EXPECT_NE(view.picture, atLastClick) << "the curve follows the mouse";
    library->CreateMouseMove(480, 120, &feedback);
    EXPECT_EQ(view.picture, atLastClick) << "back at the last click, the same image";

    plat::HGLOBAL block = library->CreateFinish();
    EXPECT_EQ(view.picture, view.blank);
    ASSERT_NE(block, nullptr);
    const std::vector<int32_t> words = Words(block);
    // A count followed by an x and y for each point: 1 + 2 * 4 = 9 words. The repeated clicks
    // above would have made it longer.
    ASSERT_EQ(words.size(), 9u);
    EXPECT_EQ(words[0], 4);
    auto host = NewLineHost<IArchLineAddIn>(document.Get(), IID_IArchLineAddIn, {0, 0}, {0, 0}, block);
    plat::GlobalFree(block);
    ASSERT_EQ(host.addIn->GetHandleCount(), 4);
    for (LONG i = 0; i < 4; ++i) {
        LONG id = 0, x = 0, y = 0, reserved = 0;
        host.addIn->GetHandle(i, &id, &x, &y, &reserved);
        EXPECT_EQ(plat::Point(x, y), DocPoint(clicks[i])) << i;
    }
    library->EndCreate();
}

TEST_F(LineKindCreation, ACurveOfOneClickGetsASecondPointToItsRight)
{
    Begin(IID_IArchLineAddIn);
    CreationFeedback feedback;
    library->CreateButtonDown(100, 100, &feedback);
    plat::HGLOBAL block = library->CreateFinish();
    ASSERT_NE(block, nullptr);
    const plat::Point p = DocPoint({100, 100});
    // The count is 2 although only one click was made: the finish adds a point 1000 units to the
    // right at the same height, so the curve has a length.
    EXPECT_EQ(Words(block), (std::vector<int32_t>{2, p.x, p.y, p.x + 1000, p.y}));
    plat::GlobalFree(block);
    library->EndCreate();
}
