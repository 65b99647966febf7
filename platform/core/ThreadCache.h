#pragma once
// A cache kept per thread, for what a thread may reuse but must not share (fonts, text
// documents, hidden windows). Declare it thread_local; each thread's copy is made on its
// first use and goes when its thread ends. Before the application object goes, every copy
// that still exists, whichever thread it belongs to, is emptied, since what these caches
// hold must not outlive the application. Emptying another thread's copy assumes that the
// thread no longer uses it then: threads that draw are done before the application ends.

#include <utility>

namespace plat {

// Empties every thread's copy of every thread cache. Runs as the application object goes;
// callable by itself where a caller ends what the caches hold.
void EmptyThreadCaches();

namespace detail {

// One thread's copy, known to EmptyThreadCaches while it exists.
class ThreadCacheCopy {
public:
    ThreadCacheCopy(const ThreadCacheCopy&) = delete;
    ThreadCacheCopy& operator=(const ThreadCacheCopy&) = delete;
    virtual void Empty() = 0;

protected:
    ThreadCacheCopy() = default;
    ~ThreadCacheCopy() = default;
    // Made known and forgotten by the finished copy, so that it is never emptied half made
    // or half gone.
    void Register();
    void Unregister();
    // Makes sure EmptyThreadCaches runs when the current application object goes.
    static void ArmCleanUp();
};

} // namespace detail

template <typename T>
class ThreadCache final : private detail::ThreadCacheCopy {
public:
    ThreadCache() { Register(); }
    ~ThreadCache() { Unregister(); }
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;
    // This thread's cached value; emptied (made anew) at the application's end.
    T& Get()
    {
        ArmCleanUp();
        return m_value;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

private:
    void Empty() override { m_value = T(); }

    T m_value{};
};

} // namespace plat
