#pragma once
// A notify window for editor tests: records the text-editor notifications it is told to keep,
// in order, each with its value and the face TEN_FACE carried.

#include "platform/ui/Window.h"

#include <functional>
#include <vector>

template <class Face>
struct Notification {
    UINT message = 0;
    plat::WPARAM value = 0;
    Face face{};
};

template <class Face>
class NotificationRecorder : public plat::Window {
public:
    // keep: true for a notification to record; it may fill the face.
    using Keep = std::function<bool(UINT message, plat::WPARAM, plat::LPARAM, Face& face)>;

    explicit NotificationRecorder(Keep keep) : m_keep(std::move(keep))
    {
        Create("recorder", plat::WS_OVERLAPPED, plat::Rect(0, 0, 10, 10), nullptr);
    }

    std::vector<Notification<Face>> received;

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Notification<Face>& r : received) messages.push_back(r.message);
        return messages;
    }
    // The value of the last notification of that number; -1 when none came.
    intptr_t Last(UINT message) const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->message == message) return static_cast<intptr_t>(it->value);
        return -1;
    }
    int Count(UINT message) const
    {
        int count = 0;
        for (const Notification<Face>& r : received) count += r.message == message;
        return count;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        Notification<Face> r{message, wParam, {}};
        if (!m_keep || !m_keep(message, wParam, lParam, r.face)) return DefWindowProc(message, wParam, lParam);
        received.push_back(r);
        return 0;
    }

private:
    Keep m_keep;
};
