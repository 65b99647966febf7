#include "objects/text/TextExportWindow.h"

#include "common/TextEditorMessages.h"
#include "platform/core/GlobalMemory.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/ui/WindowApi.h"

#include <cmath>
#include <cstring>

namespace {

// Twips to whole pixels at 96 per inch, as the control reports its laid-out size.
double TwipsToPixels(double twips) { return std::ceil(twips * 96.0 / plat::kTwipsPerInch - 1e-6); }

RichTextCreateInfo Info(const plat::Rect& pixels, int id, bool multiLine, const void* source)
{
    RichTextCreateInfo info;
    info.rect = pixels;
    // A child of the desktop: no window of the form owns it.
    info.parent = plat::GetDesktopWindow();
    info.id = id;
    info.renderOnly = 1;
    info.multiLine = multiLine ? 1 : 0;
    info.source = source;
    return info;
}

} // namespace

bool TextExportWindow::Open(const plat::Rect& pixels, int id, bool multiLine, const std::string& rtf)
{
    if (rtf.empty()) return OpenText(pixels, id, multiLine, {});
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, rtf.size());
    if (!block) return false;
    std::memcpy(plat::GlobalLock(block), rtf.data(), rtf.size());
    plat::GlobalUnlock(block);
    const bool made = CreateFromRtf(Info(pixels, id, multiLine, &block));
    plat::GlobalFree(block);
    return made && GetControl();
}

bool TextExportWindow::OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text)
{
    return CreateFromText(Info(pixels, id, multiLine, text.c_str())) && GetControl();
}

void TextExportWindow::Settle(uint32_t lineSpacing, int32_t hAlign, int32_t vAlign, int32_t bullet)
{
    SendMessage(TEM_SETLINESPACING, lineSpacing);
    SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(hAlign));
    SendMessage(TEM_SETVALIGN, static_cast<plat::WPARAM>(vAlign));
    SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(bullet));
}

QSizeF TextExportWindow::LaidOutPixels()
{
    CRichTextCtrl* control = GetControl();
    if (!control) return {};
    control->GetLineCount(); // lays the text out at the control's width
    const QSizeF twips = plat::LayoutSize(control->Document());
    return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())};
}
