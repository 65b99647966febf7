#include "common/HeldPrintText.h"
#include "common/PrintedLine.h"

#include "platform/gdi/Geometry.h"

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

const PrintParagraphs kHeld{1, 0, 0x10000};

TEST(HeldPrintText, OnlyABlockHeldAtItsOwnSizesWithTheSameParagraphsCanBeTakenOver)
{
    HeldPrintText held;
    EXPECT_FALSE(held.HoldsBlockWith(kHeld)) << "nothing is held at first";
    held.Hold(kHeld, false);
    EXPECT_FALSE(held.HoldsBlock()) << "a preview holds its text at the zoom's sizes";
    held.Hold(kHeld, true);
    EXPECT_TRUE(held.HoldsBlockWith(kHeld));
    // Each setting is part of the key: a change in any one of them loads the block again.
    for (const PrintParagraphs other :
         {PrintParagraphs{2, 0, 0x10000}, PrintParagraphs{1, 1, 0x10000}, PrintParagraphs{1, 0, 0x20000}}) {
        EXPECT_FALSE(held.HoldsBlockWith(other)) << other.hAlign << " " << other.bullet << " " << other.lineSpacing;
        EXPECT_TRUE(held.HoldsBlock());
    }
    // Text taken into the held block is no longer the block as loaded.
    held.NoteTakenText();
    EXPECT_TRUE(held.TookText());
    EXPECT_FALSE(held.HoldsBlock());
    held.BeginDrawing();
    EXPECT_FALSE(held.TookText());
    held.Hold(kHeld, true);
    held.ForgetBlock();
    EXPECT_FALSE(held.HoldsBlockWith(kHeld));
}

TEST(HeldPrintText, ALineHeightIsTakenOnceAndOnlyAtItsZoomAndControlSize)
{
    const plat::Rect control(0, 0, 120, 30);
    struct Case {
        const char* what;
        double zoom;
        plat::Rect control;
        bool taken;
    } const cases[] = {
        {"as kept", 2.0, control, true},
        {"another zoom", 1.5, control, false},
        {"another control size", 2.0, plat::Rect(0, 0, 121, 30), false},
    };
    for (const Case& c : cases) {
        HeldPrintText held;
        held.KeepLineHeight(2.0, control);
        EXPECT_EQ(held.TakeLineHeight(c.zoom, c.control), c.taken) << c.what;
        // Taking forgets it, whether or not it matched.
        EXPECT_FALSE(held.TakeLineHeight(2.0, control)) << c.what;
    }
}

// The text a held line was printed with goes with it: a control made again never takes it.
TEST(HeldPrintText, AHeldLineIsReleasedOnceWithTheTextTheControlWasYetToTake)
{
    HeldPrintText held;
    EXPECT_FALSE(held.ReleaseLine());
    held.HoldLine(std::make_unique<PrintedLine>(QStringLiteral("Held"), QFont(), nullptr));
    EXPECT_TRUE(held.LineHeld());
    held.DeferText("Next");
    EXPECT_TRUE(held.ReleaseLine());
    EXPECT_FALSE(held.LineHeld());
    EXPECT_FALSE(held.HasDeferredText());
    EXPECT_FALSE(held.ReleaseLine());

    held.HoldLine(std::make_unique<PrintedLine>(QStringLiteral("Held"), QFont(), nullptr));
    held.DeferText("Next");
    EXPECT_EQ(held.TakeDeferredText(), std::optional<std::string>("Next"));
    EXPECT_FALSE(held.HasDeferredText());
    EXPECT_TRUE(held.LineHeld());
}

} // namespace
