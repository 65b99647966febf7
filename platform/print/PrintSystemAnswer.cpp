#include "platform/print/PrintSystemAnswer.h"

#include <dlfcn.h>

namespace plat {
namespace {

// The first status that is an error (client errors start at 0x400; CUPS's own local
// errors lie above 0x1000).
constexpr int kFirstErrorStatus = 0x0400;

} // namespace

std::string LastPrintSystemRefusal()
{
    // Only the library already loaded (by Qt's CUPS support) can know: its answers are kept
    // per thread inside it. A process that never loaded it sent nothing to CUPS.
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups) return {};
    using Status = int (*)();
    using Message = const char* (*)();
    const auto status = reinterpret_cast<Status>(dlsym(cups, "cupsLastError"));
    const auto message = reinterpret_cast<Message>(dlsym(cups, "cupsLastErrorString"));
    std::string refusal;
    if (status && status() >= kFirstErrorStatus) {
        const char* text = message ? message() : nullptr;
        refusal = text && *text ? text : "The print system refused the job.";
    }
    dlclose(cups);
    return refusal;
}

} // namespace plat
