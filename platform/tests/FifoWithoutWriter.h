#pragma once
// A FIFO that nobody writes to, for checking that reads of paths from documents never wait
// on one, and a watchdog that frees a reader stuck in it so a failing test still ends.

#include "platform/tests/TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

class FifoWithoutWriter {
public:
    FifoWithoutWriter() : m_path(vlxtest::MakeTempDir() + "/picture.fifo") { ::mkfifo(m_path.c_str(), 0600); }

    const std::string& Path() const { return m_path; }

    // Runs work on another thread; true when it ends within a few seconds. A reader that
    // is still blocked then is released by opening the writing end, and false comes back.
    bool FinishesPromptly(const std::function<void()>& work) const
    {
        auto done = std::async(std::launch::async, work);
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        return false;
    }

private:
    std::string m_path;
};
