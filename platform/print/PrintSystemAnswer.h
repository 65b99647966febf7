#pragma once
// What the print system answered when a job was handed to it. Qt hands a finished
// document to CUPS when the printer ends and keeps no record of the answer, so a queue
// that refuses jobs would lose the job without a word; the answer is read back from the
// CUPS library Qt used, on the thread that ended the printer.

#include <string>

namespace plat {

// Empty when the last request to CUPS on this thread succeeded, or when CUPS is not in
// use by this process; else the reason it gave.
std::string LastPrintSystemRefusal();

} // namespace plat
