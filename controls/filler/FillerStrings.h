#pragma once
// The fill-in control's own texts.

#include <initializer_list>
#include <string>

namespace filler {

inline constexpr const char* kControlTypeName = "Vellumix Control";

enum : unsigned {
    IDS_FILLER_NAME = 40001,
    IDS_CONFIRM_DELETE = 40114,
    // Tool tips, 40115 to 40149: the bars' buttons in the order of the command table, the
    // zoom combo 40126, the record-number edit 40139, the navigation buttons 40143-40147,
    // the lock toggle 40149.
    IDS_TIP_ZOOM = 40126,
    IDS_TIP_RECORD_NUMBER = 40139,
    IDS_TIP_FIRST_PAGE = 40143,
    IDS_TIP_LAST = 40149,
    IDS_STATUS_REPEATED = 40178,
    IDS_STATUS_SINGLE = 40179,
    IDS_NUMBER_RANGE = 40180,
};

// The text of id; empty for an id the table lacks. A command id gives the command's
// prompt: the status line's text and, after a line break, its short name.
std::string LoadFillerString(unsigned id);
// The text of id with its "%d" placeholders replaced by the numbers in order.
std::string FormatFillerString(unsigned id, std::initializer_list<long> numbers);

} // namespace filler
