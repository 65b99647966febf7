// Caches kept per thread: a thread's copy goes with its thread, and every copy that still
// exists, whichever thread made it, is emptied as the application object goes.
#include "platform/core/ThreadCache.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

// Runs the routines the application object runs as it goes (Qt's own, exported).
void qt_call_post_routines();

namespace {

// What a cache holds stands for a font or a document: the test keeps a share of it and
// sees from the count of shares whether the cache still holds it.
struct Held {
    std::shared_ptr<int> share;
};

plat::ThreadCache<Held>& Cache()
{
    thread_local plat::ThreadCache<Held> cache;
    return cache;
}

// A thread that fills its copy and keeps running until it is let go.
class Keeper {
public:
    explicit Keeper(const std::shared_ptr<int>& share)
        : m_thread([this, &share] {
              Cache()->share = share;
              std::unique_lock lock(m_mutex);
              m_filled = true;
              m_changed.notify_all();
              m_changed.wait(lock, [this] { return m_letGo; });
          })
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_filled; });
    }
    ~Keeper()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_letGo = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_filled = false;
    bool m_letGo = false;
    std::thread m_thread;
};

} // namespace

TEST(ThreadCache, AThreadsCopyGoesWithItsThread)
{
    const auto share = std::make_shared<int>(1);
    std::thread([&] { Cache()->share = share; }).join();
    EXPECT_EQ(share.use_count(), 1);
}

TEST(ThreadCache, EveryThreadsCopyIsEmptiedAsTheApplicationGoes)
{
    // In a child process: the routines run there once, as at the application's end.
    EXPECT_EXIT(
        {
            const auto mine = std::make_shared<int>(1);
            const auto other = std::make_shared<int>(2);
            Cache()->share = mine;
            int failed = 0;
            {
                const Keeper keeper(other);
                if (mine.use_count() != 2 || other.use_count() != 2) std::_Exit(3);
                qt_call_post_routines();
                // Emptied on this thread and on the thread that still runs.
                failed |= mine.use_count() == 1 ? 0 : 1;
                failed |= other.use_count() == 1 ? 0 : 2;
            }
            // A copy used again is emptied again at the next application's end.
            Cache()->share = mine;
            qt_call_post_routines();
            failed |= mine.use_count() == 1 ? 0 : 4;
            std::_Exit(failed);
        },
        testing::ExitedWithCode(0), "");
}
