#pragma once
// What the rich-text window tests share: RTF blocks, a parent window, a notify window that
// records what it is told, and editors made over a block.

#include "common/RichTextWnd.h"
#include "common/TextEditorMessages.h"
#include "platform/tests/NotificationRecorder.h"

#include "platform/core/GlobalMemory.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Window.h"

#include <cstring>
#include <string>
#include <vector>

namespace rtftest {

inline plat::HGLOBAL BlockOf(const std::string& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}

inline std::string BytesOf(plat::HGLOBAL block)
{
    if (!block) return {};
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
    std::string result(bytes, plat::GlobalSize(block));
    plat::GlobalUnlock(block);
    return result;
}

// A block the test owns for its duration.
struct Block {
    explicit Block(const std::string& bytes) : handle(BlockOf(bytes)) {}
    Block() = default;
    ~Block()
    {
        if (handle) plat::GlobalFree(handle);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    plat::HGLOBAL handle = nullptr;
};

// RTF of one paragraph in Arial at halfPoints with optional controls before the text.
inline std::string Rtf(const std::string& text, int halfPoints = 20, const std::string& controls = {})
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
           "\\red0\\green0\\blue255;}\\pard\\f0\\fs" +
           std::to_string(halfPoints) + controls + " " + text + "\\par}";
}

// A hidden top-level window to parent the windows under test.
class Host : public plat::Window {
public:
    explicit Host(int width = 400, int height = 300)
    {
        Create("host", plat::WS_OVERLAPPED, plat::Rect(0, 0, width, height), nullptr);
    }
};

using Received = Notification<FaceRecord>;

// Records the notifications of the rich-text window, with TEN_FACE's record.
class Recorder : public NotificationRecorder<FaceRecord> {
public:
    Recorder()
        : NotificationRecorder([](UINT message, plat::WPARAM wParam, plat::LPARAM, FaceRecord& face) {
              if (!((message >= TEN_FACE && message <= TEN_LINESPACING) || message == TEN_MODIFIED)) return false;
              if (message == TEN_FACE && wParam) face = *reinterpret_cast<const FaceRecord*>(wParam);
              return true;
          })
    {
    }
};

inline RichTextCreateInfo EditorInfo(const Host& host, plat::HGLOBAL* block, plat::HWND notify, int width = 300,
                                     int height = 100)
{
    RichTextCreateInfo info;
    info.rect = plat::Rect(0, 0, width, height);
    info.parent = host.GetSafeHwnd();
    info.id = 7;
    info.source = block;
    info.notifyWindow = notify;
    return info;
}

// The character format at [first, last) of a control.
inline plat::CharFormat2 FormatAt(plat::RichEditCtrl& control, long first, long last, DWORD* mask = nullptr)
{
    control.SetSel(first, last);
    plat::CharFormat2 format;
    const DWORD uniform = control.GetSelectionCharFormat(format);
    if (mask) *mask = uniform;
    return format;
}

// Without the rich-edit class for its duration, as on a system that lacks the control.
struct ScopedNoRichEdit {
    ScopedNoRichEdit() { plat::UnregisterRichEditClass(); }
    ~ScopedNoRichEdit() { plat::RegisterRichEditClass(); }
};

} // namespace rtftest
