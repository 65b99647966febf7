#include "platform/richedit/RichEditCtrl.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<bool>& registered()
{
    static std::atomic<bool> flag{false};
    return flag;
}

// The class is there as soon as the library is loaded, as hosts expect of their load step.
[[maybe_unused]] const bool kRegisteredAtLoad = (RegisterRichEditClass(), true);

} // namespace

void RegisterRichEditClass() { registered() = true; }
void UnregisterRichEditClass() { registered() = false; }
bool IsRichEditClassRegistered() { return registered(); }

} // namespace plat
