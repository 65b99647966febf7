#include "designer/shell/CMainFrameHelpMap.h"

#include "resources/panelry/api/CommandIds.h"

#include <algorithm>
#include <iterator>

namespace {

// The add-in object types share one topic; the last command of their range has its own.
constexpr uint32_t kAddInTypeTopic = 2002;
// Topics of plain window ids lie above the command and resource topics.
constexpr uint32_t kWindowTopicBase = 100000;

// The frame's non-client areas, its control-bar frames, the status bar and its dock bars.
constexpr uint32_t kFrameAreas[] = {0x5FFFF, 0x5E800, 0x5E801, 0x5E81B, 0x5E81C, 0x5E81D, 0x5E81E};

HelpTarget TopicOf(uint32_t topic) { return {HelpTarget::Topic, topic}; }

} // namespace

HelpTarget HelpForCommandContext(uint32_t context)
{
    if (context == 0) return {};
    if (context == kHelpMainFrame) return {HelpTarget::DefaultTopic};
    return TopicOf(context & 0xFFFF);
}

HelpTarget HelpForClickedContext(uint32_t context)
{
    const bool frameArea = (context >= 0x40000 && context <= 0x4FFFF) ||
                           std::find(std::begin(kFrameAreas), std::end(kFrameAreas), context) != std::end(kFrameAreas);
    if (frameArea) return {HelpTarget::DefaultHelp};
    if (context == 0) return {};
    if (context < 0xFFFF) return TopicOf(context + kWindowTopicBase);
    const uint32_t id = context & 0xFFFF;
    return TopicOf(id >= ID_ADDIN_TYPE_FIRST && id < ID_ADDIN_TYPE_LAST ? kAddInTypeTopic : id);
}
