#include "platform/core/ThreadCache.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Every thread's copies. Recursive: emptying a copy may destroy what uses another cache
// of the same thread for the first time, which registers it.
struct Copies {
    std::recursive_mutex mutex;
    std::vector<detail::ThreadCacheCopy*> copies;
};

Copies& AllCopies()
{
    // Never destroyed: threads may end, and unregister their copies, after static
    // destruction began.
    static Copies* const copies = new Copies;
    return *copies;
}

// Whether EmptyThreadCaches is a post routine of the current application object: the
// routines run once, so the next application needs it added again.
std::atomic<bool> s_armed{false};

void EmptyAtTheEnd()
{
    s_armed.store(false, std::memory_order_release);
    EmptyThreadCaches();
}

} // namespace

void EmptyThreadCaches()
{
    Copies& all = AllCopies();
    const std::lock_guard lock(all.mutex);
    // By index: emptying may register copies, which are emptied too.
    for (size_t i = 0; i < all.copies.size(); ++i) all.copies[i]->Empty();
}

namespace detail {

void ThreadCacheCopy::Register()
{
    Copies& all = AllCopies();
    const std::lock_guard lock(all.mutex);
    all.copies.push_back(this);
}

void ThreadCacheCopy::Unregister()
{
    Copies& all = AllCopies();
    const std::lock_guard lock(all.mutex);
    all.copies.erase(std::remove(all.copies.begin(), all.copies.end(), this), all.copies.end());
}

void ThreadCacheCopy::ArmCleanUp()
{
    if (s_armed.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(AllCopies().mutex);
    if (s_armed.load(std::memory_order_relaxed)) return;
    qAddPostRoutine(&EmptyAtTheEnd);
    s_armed.store(true, std::memory_order_release);
}

} // namespace detail

} // namespace plat
