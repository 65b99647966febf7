#include "objects/text/TextExportWindow.h"

#include "common/TextEditorMessages.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/ui/WindowApi.h"

#include <cmath>
#include <cstring>

namespace {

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

double TwipsToWholePixels(double twips) { return std::ceil(twips * 96.0 / plat::kTwipsPerInch - 1e-6); }

bool TextExportWindow::Open(const plat::Rect& pixels, int id, bool multiLine, const std::string& rtf,
                            const Paragraphs& paragraphs)
{
    if (rtf.empty()) return OpenText(pixels, id, multiLine, {}, paragraphs);
    // Made without a source, the window waits for its text with its layout held; the load
    // and every paragraph setting after it then lay the text out once, not once each.
    const RichTextCreateInfo info = Info(pixels, id, multiLine, nullptr);
    return CreateFromRtf(info) && Load(rtf, &info, paragraphs);
}

bool TextExportWindow::Reload(const std::string& rtf, const Paragraphs& paragraphs)
{
    // Loading RTF replaces the whole text and its paragraph formats, and the settings after
    // it are all sent again: nothing of the text before stays. Bytes that are not RTF load
    // nothing and would leave the text before, so they go to a new window.
    const size_t start = rtf.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || rtf.compare(start, 5, "{\\rtf") != 0 || !GetSafeHwnd()) return false;
    return Load(rtf, nullptr, paragraphs);
}

bool TextExportWindow::Load(const std::string& rtf, const RichTextCreateInfo* created, const Paragraphs& paragraphs)
{
    CRichTextCtrl* control = GetControl();
    if (!control) return false;
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, rtf.size());
    if (!block) return false;
    std::memcpy(plat::GlobalLock(block), rtf.data(), rtf.size());
    plat::GlobalUnlock(block);
    {
        const plat::LayoutHold hold(*control);
        // The load keeps the address it reads the block from, to write the text back there
        // when the window closes: a member's, which lives as long as the window.
        m_writtenBack = block;
        LoadRtf(&m_writtenBack);
        m_writtenBack = nullptr;
        if (created) {
            // What creating the window from the block does after loading it: loading replaced
            // the paragraph formats the creation gave. A setting the paragraph settings below
            // give again with the same value is left to them: sent twice, the second finds
            // it applied, having gone over the whole text for nothing.
            if (created->lineSpacing != paragraphs.lineSpacing) SendMessage(TEM_SETLINESPACING, created->lineSpacing);
            if (created->hAlign != paragraphs.hAlign)
                SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(created->hAlign));
            if (created->vAlign != paragraphs.vAlign)
                SendMessage(TEM_SETVALIGN, static_cast<plat::WPARAM>(created->vAlign));
            if (created->bullet != paragraphs.bullet)
                SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(created->bullet));
        }
        control->SetModify(false);
        control->EmptyUndoBuffer();
        Settle(paragraphs);
    }
    plat::GlobalFree(block);
    return true;
}

TextExportWindow::~TextExportWindow()
{
    DestroyWindow();
    if (m_writtenBack) plat::GlobalFree(m_writtenBack);
}

bool TextExportWindow::OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text)
{
    return CreateFromText(Info(pixels, id, multiLine, text.c_str())) && GetControl();
}

bool TextExportWindow::OpenText(const plat::Rect& pixels, int id, bool multiLine, const std::string& text,
                                const Paragraphs& paragraphs)
{
    if (!OpenText(pixels, id, multiLine, text)) return false;
    const plat::LayoutHold hold(*GetControl());
    Settle(paragraphs);
    return true;
}

void TextExportWindow::Settle(const Paragraphs& paragraphs)
{
    SendMessage(TEM_SETLINESPACING, paragraphs.lineSpacing);
    SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(paragraphs.hAlign));
    SendMessage(TEM_SETVALIGN, static_cast<plat::WPARAM>(paragraphs.vAlign));
    SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(paragraphs.bullet));
}

QSizeF TextExportWindow::LaidOutPixels()
{
    CRichTextCtrl* control = GetControl();
    if (!control) return {};
    control->GetLineCount(); // lays the text out at the control's width
    const QSizeF twips = plat::LayoutSize(control->Document());
    return {TwipsToWholePixels(twips.width()), TwipsToWholePixels(twips.height())};
}
