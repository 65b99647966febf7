#pragma once
// A window that records every message it receives and answers the ones a test scripts.

#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace uitest {

struct Message {
    UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
};

class RecordingWindow : public plat::Window {
public:
    std::vector<Message> received;
    // Scripted answers; a message without one gets the default handling.
    std::map<UINT, std::function<plat::LRESULT(plat::WPARAM, plat::LPARAM)>> answers;

    int Count(UINT message) const
    {
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [message](const Message& m) { return m.message == message; }));
    }
    const Message* Last(UINT message) const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->message == message) return &*it;
        }
        return nullptr;
    }
    // Messages in arrival order, only those in the filter.
    std::vector<UINT> Sequence(std::initializer_list<UINT> filter) const
    {
        std::vector<UINT> sequence;
        for (const Message& m : received) {
            if (std::find(filter.begin(), filter.end(), m.message) != filter.end()) sequence.push_back(m.message);
        }
        return sequence;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam});
        if (auto it = answers.find(message); it != answers.end()) return it->second(wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
};

// Lets the event loop run until the condition holds or the time is up.
inline bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace uitest
