#pragma once
// What a renderer kept between draws was loaded from: the text or RTF bytes and every
// setting that shapes its layout, appended one after another. A renderer is reused only
// while its owner builds the same key again, so anything left out of the key is drawn stale.

#include "common/RichTextRecords.h"

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/richedit/RichEditFormats.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class RichTextWndKey {
public:
    RichTextWndKey() = default;
    // Room for capacity bytes, so that building the key does not grow it on the way.
    explicit RichTextWndKey(size_t capacity) { m_bytes.reserve(capacity); }

    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_pointer_v<T> RichTextWndKey& Add(T value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }

    // Length first, so that neighbouring texts cannot run into each other.
    RichTextWndKey& Add(std::string_view text)
    {
        Add(text.size());
        m_bytes.append(text);
        return *this;
    }

    RichTextWndKey& AddBlock(plat::HGLOBAL block)
    {
        const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
        Add(bytes ? std::string_view(bytes, plat::GlobalSize(block)) : std::string_view());
        if (bytes) plat::GlobalUnlock(block);
        return *this;
    }

    // Field by field: the structure's padding carries nothing.
    RichTextWndKey& Add(const plat::CharFormat2& format)
    {
        Add(format.dwMask).Add(format.dwEffects).Add(format.yHeight).Add(format.yOffset).Add(format.crTextColor);
        Add(format.bCharSet).Add(format.bPitchAndFamily);
        Add(std::string_view(format.szFaceName, strnlen(format.szFaceName, sizeof format.szFaceName)));
        Add(format.wWeight).Add(format.sSpacing).Add(format.crBackColor).Add(format.lcid).Add(format.sStyle);
        Add(format.wKerning).Add(format.bUnderlineType).Add(format.bAnimation);
        return *this;
    }

    // What printing lays out for: both resolutions, and whether the printer is also the output.
    RichTextWndKey& AddPrintDevice(const plat::DeviceContext& dc)
    {
        Add(dc.m_hAttribDC == dc.m_hDC);
        for (const plat::GdiContext* device : {dc.m_hDC, dc.m_hAttribDC}) {
            Add(device ? device->GetDeviceCaps(plat::LOGPIXELSX) : 0);
            Add(device ? device->GetDeviceCaps(plat::LOGPIXELSY) : 0);
        }
        return *this;
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
