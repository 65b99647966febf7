#pragma once
// Where a help request of the main frame leads: the help contexts of the frame (commands,
// prompts, the windows a help-mode click lands on) mapped onto the topics of the help folder.

#include <cstdint>

struct HelpTarget {
    enum Kind {
        Nothing,      // no help
        DefaultTopic, // the help folder's start page
        Topic,        // the page of topic
        DefaultHelp,  // the default help command goes to the frame
    };
    Kind kind = Nothing;
    uint32_t topic = 0;
    bool operator==(const HelpTarget&) const = default;
};

// Help contexts: 0x10000 + a command, 0x20000 + a resource, 0x50000 + a control bar's window.
inline constexpr uint32_t kHelpBaseCommand = 0x10000;
inline constexpr uint32_t kHelpBaseResource = 0x20000;
inline constexpr uint32_t kHelpBaseControl = 0x50000;
// The main frame's resource: its context asks for the start page.
inline constexpr uint32_t kHelpMainFrame = kHelpBaseResource + 100;
inline constexpr uint32_t kHelpStatusBar = kHelpBaseControl + 0xE801;
inline constexpr uint32_t kHelpControlBarFrame = kHelpBaseControl + 0xE800;
inline constexpr uint32_t kHelpNonClient = kHelpBaseControl + 0xFFFF;

// WM_COMMANDHELP with a context already resolved (never 0 unless there is none).
HelpTarget HelpForCommandContext(uint32_t context);
// The context a help-mode click gave.
HelpTarget HelpForClickedContext(uint32_t context);
