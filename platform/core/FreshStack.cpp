/*
 * Runs a function on a new pthread with a chosen stack size, and measures what is left of the
 * current stack. The job lives in the caller's frame and reaches the thread by address, which
 * holds because the caller joins the thread before it returns.
 */
#include "platform/core/FreshStack.h"

#include <pthread.h>

#include <cstdint>
#include <exception>

namespace plat {

namespace {

struct FreshStackJob {
    const std::function<void()>* fn;
    std::exception_ptr error;
};

void* RunJob(void* argument)
{
    auto* job = static_cast<FreshStackJob*>(argument);
    try {
        (*job->fn)();
    } catch (...) {
        // An exception that left the thread's start function would end the process, so the job
        // carries it back to the caller.
        job->error = std::current_exception();
    }
    return nullptr;
}

struct StackBounds {
    uintptr_t low = 0;
    uintptr_t high = 0;
};

// Looking the bounds up reads the process's memory map for the main thread, so each
// thread does it once.
StackBounds CurrentStackBounds()
{
    // Bounds left at zero by a failed query make StackBytesLeft return 0.
    StackBounds bounds;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return bounds;
    void* address = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &address, &size) == 0) {
        bounds.low = reinterpret_cast<uintptr_t>(address);
        bounds.high = bounds.low + size;
    }
    pthread_attr_destroy(&attr);
    return bounds;
}

} // namespace

bool RunOnFreshStack(size_t stackBytes, const std::function<void()>& fn)
{
    FreshStackJob job{&fn, nullptr};
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_t thread;
    const bool started =
        pthread_attr_setstacksize(&attr, stackBytes) == 0 && pthread_create(&thread, &attr, &RunJob, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!started) return false;
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
    return true;
}

size_t StackBytesLeft()
{
    thread_local const StackBounds bounds = CurrentStackBounds();
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    // The stack grows downwards: with bounds 0x10000 to 0x20000, a frame at 0x18000 leaves 0x8000
    // bytes.
    if (frame <= bounds.low || frame >= bounds.high) return 0;
    return frame - bounds.low;
}

} // namespace plat
