#pragma once
// The control's own texts: the printing strings and the failure message.

#include <string>

namespace pressbox {

enum : unsigned {
    IDS_PRESSBOX_NAME = 1,
    IDS_PRINTONPORT = 0xF040,
    IDS_PRINTPAGENUM = 0xF043,
    IDS_PRINTDEFAULTEXT = 0xF045,
    IDS_PRINTDEFAULT = 0xF046,
    IDS_PRINTFILTER = 0xF047,
    IDS_PRINTCAPTION = 0xF048,
    IDS_PRINTTOFILE = 0xF049,
    IDP_FAILED_TO_START_PRINT = 0xF106,
};

// The text of id; empty for an id the table lacks.
std::string LoadPressboxString(unsigned id);
// The text of id with its one insertion ("%1") replaced by argument.
std::string FormatPressboxString(unsigned id, const std::string& argument);

} // namespace pressbox
