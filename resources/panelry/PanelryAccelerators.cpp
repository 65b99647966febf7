// The designer's accelerator tables: designing (101) and filling in (102).
#include "resources/panelry/PanelryTables.h"

namespace panelry {
namespace {

// The platform's virtual keys used here.
enum : uint16_t {
    kTab = 0x09,
    kDelete = 0x2E,
    kInsert = 0x2D,
    kBack = 0x08,
    kF1 = 0x70,
    kF3 = 0x72,
    kF5 = 0x74,
    kF6 = 0x75,
    kPageUp = 0x21,
    kPageDown = 0x22,
};

constexpr uint16_t kNone = 0;
constexpr uint16_t kCtrl = PANELRY_CONTROL;
constexpr uint16_t kShift = PANELRY_SHIFT;
constexpr uint16_t kAlt = PANELRY_ALT;

constexpr PanelryAccelerator kDesign[] = {
    {kCtrl, 'N', 57600},
    {kCtrl, 'O', 57601},
    {kCtrl, 'S', 57603},
    {kCtrl, 'P', 57607},
    {kCtrl, 'Z', 57643},
    {kAlt, kBack, 57643},
    {kCtrl, 'Y', 57644},
    {kCtrl, 'X', 57635},
    {kShift, kDelete, 57635},
    {kCtrl, 'C', 57634},
    {kCtrl, kInsert, 57634},
    {kCtrl, 'V', 57637},
    {kShift, kInsert, 57637},
    {kNone, kDelete, 32788},
    {kCtrl, 'A', 57642},
    {kAlt, 0x0D, 32907}, // Alt+Enter: properties
    {kCtrl, 'B', 32825},
    {kCtrl, 'I', 32826},
    {kCtrl, 'U', 32827},
    {kCtrl, 'L', 32818},
    {kCtrl, 'E', 32819},
    {kCtrl, 'R', 32821},
    {kCtrl | kShift, 0xBE, 32916}, // Ctrl+Shift+. (>)
    {kCtrl | kShift, 0xBC, 32917}, // Ctrl+Shift+, (<)
    {kCtrl, kPageUp, 32903},
    {kCtrl, kPageDown, 32904},
    {kNone, kF5, 32771},
    {kNone, kF1, 57667},
    {kShift, kF1, 57669},
    {kNone, kF6, 57650},
    {kNone, 0x1B, 32792}, // Escape: cancel
};

constexpr PanelryAccelerator kFill[] = {
    {kCtrl, 'N', 57600},
    {kCtrl, 'O', 57601},
    {kCtrl, 'S', 57603},
    {kCtrl, 'P', 57607},
    {kCtrl, 'Z', 57643},
    {kCtrl, 'X', 57635},
    {kCtrl, 'C', 57634},
    {kCtrl, 'V', 57637},
    {kCtrl, 'F', 32893},
    {kNone, kF3, 32894},
    {kCtrl, kPageUp, 32898},
    {kCtrl, kPageDown, 32900},
    {kCtrl, 'M', 32889},
    {kNone, kF5, 32770},
    {kNone, kF1, 57667},
    {kNone, kTab, 32910},
    {kShift, kTab, 32860},
};

} // namespace

std::span<const PanelryAccelerator> FindAccelerators(unsigned id)
{
    if (id == 101) return kDesign;
    if (id == 102) return kFill;
    return {};
}

} // namespace panelry
