#include "common/KeptRichTextRenderer.h"

#include "common/RichTextWnd.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

// More than the settings, a default format's face name, a printer's resolutions and the
// text's length take.
constexpr size_t kKeyCapacity = 256;

// A key written where it is used: labels build one for every draw, and only a remake keeps it.
class RenderingKey {
public:
    void Append(const void* bytes, size_t size)
    {
        std::memcpy(m_bytes.data() + m_size, bytes, size);
        m_size += size;
    }
    void AppendWord(int64_t word) { Append(&word, sizeof word); }
    // Drops what was appended after the first size bytes.
    void Truncate(size_t size) { m_size = std::min(m_size, size); }
    size_t Size() const { return m_size; }
    std::string_view View() const { return {m_bytes.data(), m_size}; }

private:
    std::array<char, kKeyCapacity> m_bytes;
    size_t m_size = 0;
};

// Everything but the text that the renderer's layout depends on, as words. The positions
// of the window and the target are left out: the draw places the laid-out text wherever it
// goes. A default format given with the drawing is written out; the renderer's own is named
// by its change count, which keeps the key of a label short to compare.
RenderingKey KeptRenderingKey(const CRichTextWnd& renderer, const plat::DeviceContext& dc,
                              const KeptRichTextRendering& how)
{
    const RichTextCreateInfo& w = how.window;
    // The 32-bit settings apart from the wider ones, so that the key stays short to compare.
    const int32_t narrow[] = {w.rect.Width(),
                              w.rect.Height(),
                              w.id,
                              w.multiLine,
                              w.vAlign,
                              w.hAlign,
                              w.bullet,
                              static_cast<int32_t>(w.lineSpacing),
                              how.target.Width(),
                              how.target.Height(),
                              how.lighten,
                              how.invert,
                              how.printing};
    const int64_t wide[] = {static_cast<int64_t>(reinterpret_cast<uintptr_t>(w.parent)),
                            how.vAlign,
                            how.hAlign,
                            how.bullet,
                            how.lineSpacing,
                            std::bit_cast<int64_t>(how.zoom)};
    RenderingKey key;
    key.Append(narrow, sizeof narrow);
    key.Append(wide, sizeof wide);
    if (const plat::CharFormat2* given = how.defaultFormat) {
        const plat::CharFormat2& f = *given;
        const int32_t format[] = {static_cast<int32_t>(f.dwMask),
                                  static_cast<int32_t>(f.dwEffects),
                                  f.yHeight,
                                  f.yOffset,
                                  static_cast<int32_t>(f.crTextColor),
                                  f.bCharSet,
                                  f.bPitchAndFamily,
                                  f.wWeight,
                                  f.sSpacing,
                                  static_cast<int32_t>(f.crBackColor),
                                  static_cast<int32_t>(f.lcid),
                                  f.sStyle,
                                  f.wKerning,
                                  f.bUnderlineType,
                                  f.bAnimation};
        static_assert(sizeof narrow + sizeof wide + sizeof format + sizeof f.szFaceName + 8 * sizeof(int64_t) <=
                      kKeyCapacity);
        key.AppendWord(1);
        key.Append(format, sizeof format);
        const size_t face = strnlen(f.szFaceName, sizeof f.szFaceName);
        key.AppendWord(static_cast<int64_t>(face));
        key.Append(f.szFaceName, face);
    } else {
        key.AppendWord(0);
        key.AppendWord(static_cast<int64_t>(renderer.DefaultFormatChanges()));
    }
    if (how.printing) {
        // What printing lays out for: both resolutions, and whether the printer is also the output.
        key.AppendWord(dc.m_hAttribDC == dc.m_hDC);
        for (const plat::GdiContext* device : {dc.m_hDC, dc.m_hAttribDC}) {
            key.AppendWord(device ? device->GetDeviceCaps(plat::LOGPIXELSX) : 0);
            key.AppendWord(device ? device->GetDeviceCaps(plat::LOGPIXELSY) : 0);
        }
    }
    return key;
}

// An RTF block's bytes, readable while this lives.
class LockedRtfBytes {
public:
    explicit LockedRtfBytes(plat::HGLOBAL block) : m_block(block)
    {
        if (const auto* bytes = static_cast<const char*>(plat::GlobalLock(block)))
            m_bytes = std::string_view(bytes, plat::GlobalSize(block));
        else m_block = nullptr;
    }
    ~LockedRtfBytes()
    {
        if (m_block) plat::GlobalUnlock(m_block);
    }
    LockedRtfBytes(const LockedRtfBytes&) = delete;
    LockedRtfBytes& operator=(const LockedRtfBytes&) = delete;
    std::string_view Bytes() const { return m_bytes; }

private:
    plat::HGLOBAL m_block;
    std::string_view m_bytes;
};

// Makes the renderer's window again unless it was last made for the key of settings and
// text; whether it was made. The text is compared where it lies and copied only to remake.
template <typename Create>
bool Remake(CRichTextWnd& renderer, const KeptRichTextRendering& how, RenderingKey settings, std::string_view text,
            const Create& create, bool* ready)
{
    *ready = true;
    // The text's length goes first, so that the settings cannot run into the text.
    settings.AppendWord(static_cast<int64_t>(text.size()));
    if (renderer.IsLoadedFrom(settings.View(), text)) return false;
    // Destroying resets the look, so it is set again for the new window.
    renderer.DestroyWindow();
    renderer.SetZoom(how.zoom);
    renderer.SetLighten(how.lighten);
    renderer.SetInvert(how.invert);
    if (how.defaultFormat) renderer.SetDefaultFormat(how.defaultFormat);
    RichTextCreateInfo info = how.window;
    info.renderOnly = 1;
    *ready = create(info);
    if (*ready) renderer.SetLoadedFrom(std::string(settings.View()).append(text));
    return true;
}

} // namespace

bool RenderKeptRtf(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how, plat::HGLOBAL rtf)
{
    if (!dc) return false;
    // The settings and the block's size head the key; unless the block is known to hold the
    // text loaded last, the settings are compared with its bytes after them.
    RenderingKey key = KeptRenderingKey(renderer, *dc, how);
    const size_t settings = key.Size();
    key.AppendWord(static_cast<int64_t>(plat::GlobalSize(rtf)));
    bool made = false;
    if (!renderer.IsLoadedFrom(key.View(), rtf, plat::GlobalStamp(rtf))) {
        key.Truncate(settings);
        bool ready = false;
        {
            const LockedRtfBytes bytes(rtf);
            made = Remake(
                renderer, how, key, bytes.Bytes(),
                [&](RichTextCreateInfo& info) {
                    info.source = nullptr;
                    return renderer.CreateFromRtf(info);
                },
                &ready);
        }
        if (!ready) return false;
        renderer.NoteLoadedBlock(rtf, plat::GlobalStamp(rtf));
    }
    // A kept window still holds the laid-out text.
    const plat::HGLOBAL block = made ? rtf : nullptr;
    const plat::Rect& t = how.target;
    if (how.printing)
        renderer.DrawWithSelection(dc, t.left, t.top, t.right, t.bottom, block, how.vAlign, how.hAlign, how.bullet,
                                   how.lineSpacing);
    else if (made)
        renderer.Draw(dc, t.left, t.top, t.right, t.bottom, block, how.vAlign, how.hAlign, how.bullet, how.lineSpacing);
    else
        // The last draw measured this very layout; measuring again would give the same.
        renderer.DrawKeptAsLaidOut(dc, t.left, t.top, t.right, t.bottom, how.vAlign, how.hAlign);
    return true;
}

bool RenderKeptText(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how,
                    const std::string& text)
{
    if (!dc) return false;
    bool ready = false;
    const bool made = Remake(
        renderer, how, KeptRenderingKey(renderer, *dc, how), text,
        [&](RichTextCreateInfo& info) {
            info.source = text.c_str();
            return renderer.CreateFromText(info);
        },
        &ready);
    if (!ready) return false;
    const plat::Rect& t = how.target;
    if (made)
        renderer.Draw(dc, t.left, t.top, t.right, t.bottom, nullptr, how.vAlign, how.hAlign, how.bullet,
                      how.lineSpacing);
    else renderer.DrawKeptAsLaidOut(dc, t.left, t.top, t.right, t.bottom, how.vAlign, how.hAlign);
    return true;
}

KeptRichTextRenderers::KeptRichTextRenderers() = default;
KeptRichTextRenderers::~KeptRichTextRenderers() = default;

CRichTextWnd& KeptRichTextRenderers::For(bool printing, bool feedback)
{
    std::unique_ptr<CRichTextWnd>& renderer = printing ? m_print : feedback ? m_feedback : m_screen;
    if (!renderer) renderer = std::make_unique<CRichTextWnd>();
    return *renderer;
}
