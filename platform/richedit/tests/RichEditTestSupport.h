/*
 * Fixture tests build controls under one parent window, change them, then read the notifications
 * copied from that parent. Text and RTF travel through stream callbacks whose cookie is the
 * address of a StringStream on the helper's stack. Copies are kept only after RecordNotifications
 * has run, so a test calls it before the changes it wants to see.
 */
#pragma once
// A hidden rich-edit control under a parent that records its notifications, and string
// streams for it.

#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace richedittest {

struct StringStream {
    std::string data;
    size_t position = 0;
    DWORD failWith = 0; // a non-zero error the callback reports at once
};

inline DWORD ReadCallback(uintptr_t cookie, uint8_t* buffer, LONG cb, LONG* done)
{
    auto* stream = reinterpret_cast<StringStream*>(cookie);
    if (stream->failWith) return stream->failWith;
    // Hands out at most what is left: ten bytes read with cb 4 come as 4, 4, 2 and then 0, and
    // that zero count is what tells the reader the data has ended. Zero bytes inside the data are
    // passed on like others.
    const size_t count = std::min<size_t>(static_cast<size_t>(cb), stream->data.size() - stream->position);
    std::copy_n(stream->data.data() + stream->position, count, buffer);
    stream->position += count;
    *done = static_cast<LONG>(count);
    return 0;
}

inline DWORD WriteCallback(uintptr_t cookie, uint8_t* buffer, LONG cb, LONG* done)
{
    auto* stream = reinterpret_cast<StringStream*>(cookie);
    // An error returns before anything is appended and leaves the count unwritten.
    if (stream->failWith) return stream->failWith;
    stream->data.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(cb));
    *done = cb;
    return 0;
}

// Streams bytes in; the result, and the error the stream kept.
inline long StreamIn(plat::RichEditCtrl& control, UINT format, const std::string& bytes, DWORD failWith = 0,
                     DWORD* error = nullptr)
{
    StringStream source{bytes, 0, failWith};
    plat::EditStream stream{reinterpret_cast<uintptr_t>(&source), 0, &ReadCallback};
    const long result = control.StreamIn(format, stream);
    if (error) *error = stream.dwError;
    return result;
}

inline std::string StreamOut(plat::RichEditCtrl& control, UINT format)
{
    StringStream sink;
    plat::EditStream stream{reinterpret_cast<uintptr_t>(&sink), 0, &WriteCallback};
    control.StreamOut(format, stream);
    return sink.data;
}

class RichEditFixture : public ::testing::Test {
protected:
    // Controls of one test share this id, so hwndFrom is what tells their notifications apart.
    static constexpr UINT kId = 7;

    void SetUp() override
    {
        ASSERT_TRUE(parent.Create("parent", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 300), nullptr));
    }

    // A hidden multi-line (or single-line) control over rect.
    std::unique_ptr<plat::RichEditCtrl> MakeControl(plat::Rect rect = plat::Rect(0, 0, 200, 100), bool multiLine = true)
    {
        auto control = std::make_unique<plat::RichEditCtrl>();
        const DWORD style =
            plat::WS_CHILD | (multiLine ? plat::ES_MULTILINE | plat::ES_AUTOVSCROLL : plat::ES_AUTOHSCROLL);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; a failed creation is recorded and the control is still returned.
        EXPECT_TRUE(control->Create(style, rect, parent.GetSafeHwnd(), kId));
        return control;
    }

    // Starts copying WM_NOTIFY blocks (they live only while the message is sent).
    void RecordNotifications()
    {
        parent.answers[plat::WM_NOTIFY] = [this](plat::WPARAM, plat::LPARAM lParam) -> plat::LRESULT {
            const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
            // The code decides the cast: the larger block begins with this header.
            if (header->code == plat::EN_SELCHANGE)
                selChanges.push_back(*reinterpret_cast<const plat::SelChange*>(lParam));
            if (header->code == plat::EN_REQUESTRESIZE)
                resizes.push_back(*reinterpret_cast<const plat::ReqResize*>(lParam));
            return 0;
        };
    }

    uitest::RecordingWindow parent;
    std::vector<plat::SelChange> selChanges;
    std::vector<plat::ReqResize> resizes;
};

} // namespace richedittest
