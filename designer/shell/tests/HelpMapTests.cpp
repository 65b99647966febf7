// Where the main frame's help contexts lead.
#include "designer/shell/CMainFrameHelpMap.h"

#include <gtest/gtest.h>

namespace {

struct HelpCase {
    uint32_t context;
    HelpTarget expected;
};

TEST(HelpMap, CommandHelpContexts)
{
    const HelpCase cases[] = {
        {0x20064, {HelpTarget::DefaultTopic}},
        {0, {HelpTarget::Nothing}},
        {0x10000 + 32810, {HelpTarget::Topic, 32810}},
        {0x20000 + 40001, {HelpTarget::Topic, 40001}},
    };
    for (const HelpCase& c : cases) EXPECT_EQ(HelpForCommandContext(c.context), c.expected) << std::hex << c.context;
}

TEST(HelpMap, HelpModeClicks)
{
    const HelpCase cases[] = {
        {0, {HelpTarget::Nothing}},
        // The frame's own areas, its bars' frames, the status bar and the dock bars.
        {0x40000, {HelpTarget::DefaultHelp}},
        {0x4FFFF, {HelpTarget::DefaultHelp}},
        {0x5FFFF, {HelpTarget::DefaultHelp}},
        {0x5E801, {HelpTarget::DefaultHelp}},
        {0x5E81E, {HelpTarget::DefaultHelp}},
        // Plain window ids.
        {0x1234, {HelpTarget::Topic, 0x1234 + 100000}},
        {0xFFFE, {HelpTarget::Topic, 0xFFFE + 100000}},
        // The add-in object types share one page; their neighbours do not.
        {0x10000 + 36000, {HelpTarget::Topic, 2002}},
        {0x10000 + 38999, {HelpTarget::Topic, 2002}},
        {0x10000 + 39000, {HelpTarget::Topic, 39000}},
        {0x10000 + 35999, {HelpTarget::Topic, 35999}},
        {0x5E802, {HelpTarget::Topic, 0xE802}},
    };
    for (const HelpCase& c : cases) EXPECT_EQ(HelpForClickedContext(c.context), c.expected) << std::hex << c.context;
}

} // namespace
