#pragma once
// The fill-in control's own texts.

#include <initializer_list>
#include <string>

namespace filler {

inline constexpr const char* kControlTypeName = "Vellumix Control";

enum : unsigned {
    IDS_FILLER_NAME = 40001,
    IDS_CONFIRM_DELETE = 40114,
    IDS_STATUS_REPEATED = 40178,
    IDS_STATUS_SINGLE = 40179,
    IDS_NUMBER_RANGE = 40180,
};

// The text of id; empty for an id the table lacks.
std::string LoadFillerString(unsigned id);
// The text of id with its "%d" placeholders replaced by the numbers in order.
std::string FormatFillerString(unsigned id, std::initializer_list<long> numbers);

} // namespace filler
