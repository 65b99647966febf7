// The designer's tool bars: buttons of 23 x 22 with 16 x 15 images; each bar's bitmap has
// the bar's id and holds one image per button.
#include "resources/panelry/PanelryTables.h"

#include <iterator>

namespace panelry {
namespace {

constexpr uint32_t kSep = 0;

// Without a form.
constexpr uint32_t kMain[] = {57600, 57601, kSep, 32862, kSep, 57667};
// Designing: files, clipboard, undo and redo (their drop-down buttons sit over these), views.
constexpr uint32_t kStandard[] = {57600, 57601, 57603, kSep, 57607, 57609, kSep, 57635, 57634, 57637,
                                  kSep, 57643, 57644, kSep, 32907, 32771, kSep, 32769, 32774, 32815};
// Zoom: the zoom box sits over 32886.
constexpr uint32_t kZoom[] = {32883, 32884, 32885, kSep, 32886, kSep, 32869, 32870};
// Drawing tools, docked at the left.
constexpr uint32_t kLeft[] = {32790, kSep, 32777, 32778, 32779, 32780, 32781, kSep, 32782, 32868, kSep, 32797};
// Filling in: the fill-zoom box sits over 32867.
constexpr uint32_t kFillInBar[] = {57601, 57603, 57607, kSep, 57635, 57634, 57637, kSep, 32865, 32866, 32867,
                              kSep, 32854, 32855, kSep, 32770};
// Form fields and arrangement, docked at the right.
constexpr uint32_t kRight[] = {32783, 32784, 32786, 32846, 32785, 57856, kSep, 32903, 32904, kSep,
                               32803, 32805, 32804, 32806, 32808, 32807, kSep, 32847, 32848, 32849, 32932};
// The add-in object bar's more button.
constexpr uint32_t kMore[] = {32857};
// Record sets: the number box sits over 32816.
constexpr uint32_t kRecordSet[] = {32896, 32898, 32816, 32900, 32897, kSep, 32889, 32856, 32890, 32891,
                                   kSep, 32893, 32894, 32895};
// Text: the font name and size boxes sit over 32843 and 32844, line spacing over 32937.
constexpr uint32_t kText[] = {32843, 32844, kSep, 32825, 32826, 32827, 32828, kSep, 32845, 32842, kSep,
                              32818, 32819, 32820, 32821, kSep, 32822, 32823, 32824, kSep, 32829, 32937};
// The object list bar.
constexpr uint32_t kObjectList[] = {32907, 32788, kSep, 32940, kSep, 32919};
// The scrapbook bar.
constexpr uint32_t kScrapbook[] = {32929, 32922, 32924, kSep, 32925, 32927, kSep, 32920, 32921};

template <size_t N>
constexpr PanelryToolBar Bar(unsigned bitmap, const uint32_t (&commands)[N])
{
    return {23, 22, 16, 15, bitmap, static_cast<uint32_t>(N), commands};
}

struct ToolBarEntry {
    unsigned id;
    PanelryToolBar bar;
};

constexpr ToolBarEntry kToolBars[] = {
    {100, Bar(100, kMain)},       {105, Bar(105, kStandard)},   {106, Bar(106, kZoom)},
    {107, Bar(107, kLeft)},       {108, Bar(108, kFillInBar)},       {109, Bar(109, kRight)},
    {110, Bar(110, kMore)},       {111, Bar(111, kRecordSet)},  {112, Bar(112, kText)},
    {121, Bar(121, kObjectList)}, {122, Bar(122, kScrapbook)},
};

} // namespace

const PanelryToolBar* FindToolBar(unsigned id)
{
    for (const ToolBarEntry& entry : kToolBars)
        if (entry.id == id) return &entry.bar;
    return nullptr;
}

} // namespace panelry
