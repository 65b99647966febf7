// The bars' buttons carry their commands' prompts for the host's status line.
#include "controls/filler/FillerCommandIds.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/tests/FillerHost.h"

#include <QAction>
#include <QToolBar>

using namespace fillertest;

using BarPrompts = FillerHostTest;

TEST_F(BarPrompts, EveryButtonShowsItsCommandsPromptOnTheStatusLine)
{
    // Each string holds the prompt, a line break and a short name. These four are spelled out
    // because the loop below takes its expected text from the same loader.
    const struct {
        UINT command;
        const char* prompt;
    } known[] = {{34014, "Zoom plus\nZoom+"},
                 {34015, "Zoom minus\nZoom-"},
                 {32773, "Fill Form\nFill"},
                 {32770, "Fill out\nFill Out"}};
    for (const auto& k : known) EXPECT_EQ(filler::LoadFillerString(k.command), k.prompt) << k.command;

    for (const bool main : {true, false}) {
        for (QAction* action : Bar(main).Bar()->actions()) {
            const UINT command = action->data().toUInt();
            if (action->isSeparator() || command == filler::kZoomComboCommand || command == filler::kNumberEditCommand)
                continue;
            const QString prompt = QString::fromStdString(filler::LoadFillerString(command));
            // Without a break, section() would return the whole string and the last comparison
            // could still pass, so the break is required first.
            ASSERT_TRUE(prompt.contains('\n')) << command;
            EXPECT_FALSE(action->statusTip().isEmpty()) << command;
            // Just the part before the break is expected: "Zoom plus\nZoom+" gives "Zoom plus".
            EXPECT_EQ(action->statusTip(), prompt.section('\n', 0, 0)) << command;
        }
    }
}
