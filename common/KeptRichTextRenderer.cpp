#include "common/KeptRichTextRenderer.h"

#include "common/RichTextWnd.h"
#include "common/RichTextWndKey.h"

#include "platform/gdi/DeviceContext.h"

#include <string_view>

namespace {

// More than the settings and a default format with its face name take: labels build the
// key for every draw, and growing it step by step cost several allocations each time.
constexpr size_t kKeyCapacity = 256;

// Everything but the text that the renderer's layout depends on. The positions of the
// window and the target are left out: the draw places the laid-out text wherever it goes.
RichTextWndKey KeptRenderingKey(const CRichTextWnd& renderer, const plat::DeviceContext& dc,
                                const KeptRichTextRendering& how)
{
    plat::CharFormat2 defaultFormat;
    if (how.defaultFormat) defaultFormat = *how.defaultFormat;
    else renderer.GetDefaultFormat(&defaultFormat);
    const RichTextCreateInfo& w = how.window;
    RichTextWndKey key(kKeyCapacity);
    key.Add(w.rect.Width()).Add(w.rect.Height()).Add(w.parent).Add(w.id).Add(w.multiLine).Add(w.vAlign).Add(w.hAlign);
    key.Add(w.bullet).Add(w.lineSpacing).Add(how.target.Width()).Add(how.target.Height());
    key.Add(how.vAlign).Add(how.hAlign).Add(how.bullet).Add(how.lineSpacing);
    key.Add(how.zoom).Add(how.lighten).Add(how.invert).Add(defaultFormat).Add(how.printing);
    if (how.printing) key.AddPrintDevice(dc);
    return key;
}

// An RTF block's bytes, readable while this lives.
class LockedRtfBytes {
public:
    explicit LockedRtfBytes(plat::HGLOBAL block) : m_block(block)
    {
        if (const auto* bytes = static_cast<const char*>(plat::GlobalLock(block)))
            m_bytes = std::string_view(bytes, plat::GlobalSize(block));
        else
            m_block = nullptr;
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
bool Remake(CRichTextWnd& renderer, const KeptRichTextRendering& how, RichTextWndKey settings, std::string_view text,
            const Create& create, bool* ready)
{
    *ready = true;
    // The text's length goes first, as a key's texts always do.
    settings.Add(text.size());
    if (renderer.IsLoadedFrom(settings.Bytes(), text)) return false;
    // Destroying resets the look, so it is set again for the new window.
    renderer.DestroyWindow();
    renderer.SetZoom(how.zoom);
    renderer.SetLighten(how.lighten);
    renderer.SetInvert(how.invert);
    if (how.defaultFormat) renderer.SetDefaultFormat(how.defaultFormat);
    RichTextCreateInfo info = how.window;
    info.renderOnly = 1;
    *ready = create(info);
    if (*ready) renderer.SetLoadedFrom(settings.Bytes() + std::string(text));
    return true;
}

} // namespace

bool RenderKeptRtf(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how,
                   plat::HGLOBAL rtf)
{
    if (!dc) return false;
    bool ready = false;
    bool made = false;
    {
        const LockedRtfBytes bytes(rtf);
        made = Remake(renderer, how, KeptRenderingKey(renderer, *dc, how), bytes.Bytes(), [&](RichTextCreateInfo& info) {
            info.source = nullptr;
            return renderer.CreateFromRtf(info);
        }, &ready);
    }
    if (!ready) return false;
    // A kept window still holds the laid-out text.
    const plat::HGLOBAL block = made ? rtf : nullptr;
    const plat::Rect& t = how.target;
    if (how.printing)
        renderer.DrawWithSelection(dc, t.left, t.top, t.right, t.bottom, block, how.vAlign, how.hAlign, how.bullet,
                                   how.lineSpacing);
    else if (made)
        renderer.Draw(dc, t.left, t.top, t.right, t.bottom, block, how.vAlign, how.hAlign, how.bullet,
                      how.lineSpacing);
    else
        // The last draw measured this very layout; measuring again would give the same.
        renderer.DrawAsLaidOut(dc, t.left, t.top, t.right, t.bottom, how.vAlign, how.hAlign);
    return true;
}

bool RenderKeptText(CRichTextWnd& renderer, plat::DeviceContext* dc, const KeptRichTextRendering& how,
                    const std::string& text)
{
    if (!dc) return false;
    bool ready = false;
    const bool made = Remake(renderer, how, KeptRenderingKey(renderer, *dc, how), text, [&](RichTextCreateInfo& info) {
        info.source = text.c_str();
        return renderer.CreateFromText(info);
    }, &ready);
    if (!ready) return false;
    const plat::Rect& t = how.target;
    if (made)
        renderer.Draw(dc, t.left, t.top, t.right, t.bottom, nullptr, how.vAlign, how.hAlign, how.bullet,
                      how.lineSpacing);
    else
        renderer.DrawAsLaidOut(dc, t.left, t.top, t.right, t.bottom, how.vAlign, how.hAlign);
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
