/*
 * Runs a window around one rich-edit control, from creation through loading and layout to the
 * write-back on destruction. OnCreate makes the control; text then arrives as RTF through
 * PrepareLayout or as plain text through LoadText. The control's size requests drive LayoutChild,
 * and its selection changes become formatting messages to the notify window. Closing takes the
 * zoom out of the sizes again and replaces the owner's block. Loading and printing can leave the
 * control's layout held, and EndCreationHold and EndLineHold are where those holds end.
 */
#include "common/RichTextWnd.h"

#include "common/DrawnPixelsMemo.h"
#include "common/KeyState.h"
#include "common/LineSpacingCode.h"
#include "common/ResourceStrings.h"
#include "common/RichTextFormatting.h"
#include "common/RichTextStream.h"
#include "common/TextAlignment.h"
#include "common/TextEditorMessages.h"

#include "platform/core/CharacterClasses.h"
#include "platform/core/CodePage.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr UINT kControlId = 1;
constexpr UINT kDefaultFaceString = 40041;

// A child window's rectangle in its parent's client pixels.
plat::Rect ChildRect(plat::HWND child, plat::HWND parent)
{
    plat::Rect rect;
    plat::GetWindowRect(child, &rect);
    plat::Point topLeft = rect.TopLeft();
    plat::Point bottomRight = rect.BottomRight();
    plat::ScreenToClient(parent, &topLeft);
    plat::ScreenToClient(parent, &bottomRight);
    return {topLeft, bottomRight};
}

// Moves a colour component the given share of the way towards white (truncated).
uint8_t Lightened(uint8_t component, double share)
{
    // For a share below 1 the sum stays under 256, so the cast cannot wrap: at 0.75, component 255
    // gives 255.75, cut to 255, and 0 gives 192.
    return static_cast<uint8_t>(component + (256 - component) * share);
}

COLORREF LightenedColour(COLORREF colour, double share)
{
    return plat::RGB(Lightened(plat::GetRValue(colour), share), Lightened(plat::GetGValue(colour), share),
                     Lightened(plat::GetBValue(colour), share));
}

// Every field equal (the padding between them is left out).
bool SameFields(const plat::CharFormat2& a, const plat::CharFormat2& b)
{
    const auto fields = [](const plat::CharFormat2& f) {
        return std::tie(f.cbSize, f.dwMask, f.dwEffects, f.yHeight, f.yOffset, f.crTextColor, f.bCharSet,
                        f.bPitchAndFamily, f.wWeight, f.sSpacing, f.crBackColor, f.lcid, f.dwReserved, f.sStyle,
                        f.wKerning, f.bUnderlineType, f.bAnimation, f.bRevAuthor, f.bReserved1);
    };
    // The face name is compared over its whole array, so bytes after the terminator count as well.
    return fields(a) == fields(b) && std::memcmp(a.szFaceName, b.szFaceName, sizeof a.szFaceName) == 0;
}

} // namespace

CRichTextWnd::CRichTextWnd()
{
    m_defaultFormat.dwMask = 0xF800000F;
    // Heights are in twips, twentieths of a point, so this is 8 points before any zoom.
    m_defaultFormat.yHeight = 160;
    m_defaultFormat.bCharSet = 1;
    std::string face = LoadResourceString(kDefaultFaceString);
    if (face.empty()) face = "Arial";
    plat::CopyUtf8(m_defaultFormat.szFaceName, sizeof m_defaultFormat.szFaceName, face);
}

CRichTextWnd::~CRichTextWnd()
{
    // Close here, while this class still handles the destruction messages.
    if (GetSafeHwnd()) DestroyWindow();
}

void CRichTextWnd::SetLoadedFrom(std::string key)
{
    m_loadedFrom = std::move(key);
    // The noted block and the kept pixels belong to the text of the previous key. A caller that
    // wants to note a block has to do so after this call, since the note is cleared here.
    NoteLoadedBlock(nullptr, 0);
    m_keptDrawing.Forget();
}

void CRichTextWnd::SetDefaultFormat(const plat::CharFormat2* format)
{
    // An equal format must not raise the count, or renderers keyed by it would reload for nothing.
    // Text already in the control is not touched by a new default.
    if (!format || SameFields(m_defaultFormat, *format)) return;
    m_defaultFormat = *format;
    ++m_defaultFormatChanges;
}

void CRichTextWnd::GetDefaultFormat(plat::CharFormat2* format) const
{
    if (format) *format = m_defaultFormat;
}

void CRichTextWnd::SetCallbacks(RichTextCallback open, RichTextCallback close, uintptr_t first, uintptr_t second)
{
    m_openCallback = open;
    m_closeCallback = close;
    m_callbackFirst = first;
    m_callbackSecond = second;
}

CRichTextCtrl* CRichTextWnd::GetControl()
{
    if (!m_control.GetSafeHwnd()) return nullptr;
    // Whoever takes the control may measure it.
    EndCreationHold();
    return &m_control;
}

plat::CharFormat2 CRichTextWnd::ZoomedDefaultFormat() const
{
    plat::CharFormat2 format = m_defaultFormat;
    // The fraction is dropped: 160 twips at zoom 1.33 gives 212.8, stored as 212.
    format.yHeight = static_cast<LONG>(format.yHeight * m_zoom);
    return format;
}

// ---- creation --------------------------------------------------------------------------

bool CRichTextWnd::CreateWindowAndControl(const RichTextCreateInfo& info)
{
    // The members set here come before Create because OnCreate runs inside it and reads the line
    // mode, the render flag and the hold flag.
    m_notifyWindow = info.notifyWindow;
    m_multiLine = info.multiLine;
    m_renderOnly = info.renderOnly != 0;
    // A renderer is loaded straight after it is made: its control starts with its layout
    // held, so the empty text is never laid out and the loaded one once, when the hold ends.
    m_controlMadeHeld = m_renderOnly;
    m_pendingParagraphs.reset();
    const bool created = Create(std::string(), plat::WS_CHILD | plat::WS_CLIPSIBLINGS, info.rect, info.parent, info.id);
    // With no control there is no hold to end, and a flag left set would make a later call release
    // one.
    if (!created) m_controlMadeHeld = false;
    return created;
}

void CRichTextWnd::EndCreationHold(bool textReplaced)
{
    // The line hold ends on each call, even when no creation hold is left to end.
    EndLineHold();
    // The exchange clears the flag before anything else is done, so the creation hold is released
    // once, and a call arriving while the settings are applied finds nothing to end.
    if (!std::exchange(m_controlMadeHeld, false)) return;
    // The paragraphs of the empty text take the creation's settings unless a loaded text
    // replaced them, which would have dropped those settings.
    if (const std::optional<RichTextCreateInfo> pending = std::exchange(m_pendingParagraphs, std::nullopt);
        pending && !textReplaced) {
        ApplyParagraphSettings(*pending);
        // Applying the settings is not an edit by the user, so neither the modified flag nor the
        // undo list may show it.
        m_control.SetModify(false);
        m_control.EmptyUndoBuffer();
    }
    m_control.ReleaseLayout();
}

void CRichTextWnd::KeepParagraphSettings(const RichTextCreateInfo& info)
{
    // What the paragraph messages leave in the window itself.
    if (DecodeLineSpacing(info.lineSpacing)) m_lineSpacing = static_cast<int32_t>(info.lineSpacing);
    m_vAlign = info.vAlign;
    m_pendingParagraphs = info;
}

void CRichTextWnd::ApplyParagraphSettings(const RichTextCreateInfo& info)
{
    SendMessage(TEM_SETLINESPACING, info.lineSpacing);
    SetAlignment(info.vAlign, info.hAlign);
    SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(info.bullet));
}

bool CRichTextWnd::CreateFromRtf(RichTextCreateInfo info)
{
    if (!CreateWindowAndControl(info)) return false;
    if (!info.source && m_controlMadeHeld) {
        // A renderer made without a source is given its text by its first drawing: its empty
        // text is never laid out, and its creation hold ends inside the hold loading takes,
        // which also decides whether the empty text's paragraphs need the settings. The
        // control goes where its first size report would have put it, so that the text is
        // laid out once, at the window's width.
        KeepParagraphSettings(info);
        // The settings are only kept at this point. EndCreationHold applies them later if no
        // loaded text has replaced the empty one.
        m_control.SetModify(false);
        m_control.EmptyUndoBuffer();
        LayoutChild();
        return true;
    }
    ApplyParagraphSettings(info);
    if (info.source) {
        // The source is the address of the owner's block handle, not the block itself. LoadRtf
        // keeps that address for writing back, so the owner's handle variable has to stay valid
        // until the window is destroyed.
        LoadRtf(static_cast<plat::HGLOBAL*>(const_cast<void*>(info.source)));
        // Loading replaced the paragraph formats.
        ApplyParagraphSettings(info);
    }
    m_control.SetModify(false);
    m_control.EmptyUndoBuffer();
    EndCreationHold();
    return true;
}

bool CRichTextWnd::CreateFromText(RichTextCreateInfo info)
{
    if (!CreateWindowAndControl(info)) return false;
    LoadText(info);
    // LoadText has its own hold inside the creation hold, so the text is first laid out here, with
    // its format and paragraph settings in place.
    EndCreationHold();
    return true;
}

bool CRichTextWnd::ReplaceText(const RichTextCreateInfo& info)
{
    if (!GetSafeHwnd()) return false;
    EndCreationHold();
    LoadText(info);
    return true;
}

bool CRichTextWnd::ReplaceLoadedText(const std::string& text)
{
    // Printable ASCII on one line is never cut by a single-line renderer.
    const bool plain = !text.empty() && plat::IsPrintableAscii(text);
    // Text that is empty, has a line break or goes beyond printable ASCII is refused here with
    // nothing changed, and the caller then loads the block.
    if (!plain || !HoldsReplaceableText()) return false;
    ReplaceWholeText(text);
    return true;
}

bool CRichTextWnd::HoldsReplaceableText() const
{
    // An empty control is refused because it has no character whose format the new text could
    // take.
    return m_held.HoldsBlock() && !m_lighten && !m_invert && m_control.GetCharacterCount() != 0;
}

void CRichTextWnd::ReplaceWholeText(const std::string& text)
{
    // The whole loaded text is in one format, which the new text takes.
    m_control.SetSel(0, -1);
    m_control.ReplaceSel(text.c_str());
}

void CRichTextWnd::LoadText(const RichTextCreateInfo& info)
{
    // Plain text does not come from a block, so a later value must not be put in place of a
    // block's text on the strength of the old note.
    m_held.ForgetBlock();
    // Lasts to the end of the method, so text, character format and paragraph settings are laid
    // out together.
    const plat::LayoutHold hold(m_control);
    const plat::CharFormat2 zoomed = ZoomedDefaultFormat();
    m_control.SetDefaultCharFormat(zoomed);
    std::string text = info.source ? static_cast<const char*>(info.source) : "";
    // Only a CR LF pair cuts the text: "ab\r\ncd" becomes "ab". Without one, find returns npos and
    // substr keeps the whole text.
    if (!m_multiLine) text = text.substr(0, text.find("\r\n"));
    m_control.SetText(text);
    m_control.SetSel(0, -1);
    m_control.SetSelectionCharFormat(zoomed);
    ApplyParagraphSettings(info);
    m_control.SetModify(false);
    m_control.EmptyUndoBuffer();
}

void CRichTextWnd::EndLineHold()
{
    if (std::optional<std::string> text = m_held.TakeDeferredText()) {
        // Still held: the text goes in without being laid out, and the caret where settling
        // for the printer leaves it.
        ReplaceWholeText(*text);
        m_control.SetSel(0, 0);
    }
    // When no line was held there is no layout to release and the event mask stays untouched.
    if (!m_held.ReleaseLine()) return;
    // The height measured at the zoom stays: the layout at the printer's sizes reports none.
    const auto eventMask = m_control.SetEventMask(m_control.GetEventMask() & ~plat::ENM_REQUESTRESIZE);
    m_control.ReleaseLayout();
    // SetEventMask returned the mask it replaced, so this brings back whichever notifications were
    // on before.
    m_control.SetEventMask(eventMask);
}

plat::LRESULT CRichTextWnd::OnCreate()
{
    // The object outlives its windows, so what was noted about the previous control is dropped
    // before a new one is made.
    m_wrapsAtDrawWidth = false;
    m_held.ReleaseLine();
    m_held.ForgetBlock();
    if (!m_control.Create(true, m_renderOnly, m_multiLine, plat::Rect(), GetSafeHwnd(), kControlId,
                          m_controlMadeHeld)) {
        m_controlMadeHeld = false;
        // Answering WM_CREATE with -1 makes the window's creation fail, which is how
        // CreateWindowAndControl learns that the control is missing.
        return -1;
    }
    if (!m_renderOnly)
        m_control.SetBackgroundColor(m_backgroundColour == -1, static_cast<COLORREF>(m_backgroundColour));
    // LayoutChild places the control by the height these size requests report.
    m_control.SetEventMask(m_control.GetEventMask() | plat::ENM_REQUESTRESIZE);
    m_control.SetTargetDevice(nullptr, 0);
    if (!m_multiLine) m_control.SetTargetDevice(nullptr, -1);
    m_control.SetOptions(plat::ECOOP_OR, plat::ECO_AUTOWORDSELECTION);
    // The open callback runs at most once for each time it is set. Its two values stay, because
    // the close callback receives them too.
    if (RichTextCallback open = std::exchange(m_openCallback, nullptr)) open(m_callbackFirst, m_callbackSecond);
    // OnDestroy closes the input method under the same condition, so SetLeaveInputMethod has to be
    // called before the window is made.
    if (!m_renderOnly && !m_leaveInputMethod) SetImeOpen(GetSafeHwnd(), TRUE);
    return 0;
}

// ---- loading ---------------------------------------------------------------------------

bool CRichTextWnd::LoadRtf(plat::HGLOBAL* target)
{
    if (!m_control.GetSafeHwnd() || !target) return false;
    EndCreationHold();
    m_held.ForgetBlock();
    // Kept even when the handle it points to is null, so text typed into an object that has no
    // block yet gets one on closing.
    m_writeBackTarget = target;
    const plat::CharFormat2 zoomed = ZoomedDefaultFormat();
    m_control.SetDefaultCharFormat(zoomed);
    // Sizes are scaled to the zoom during this call. Zero covers a null handle as well as a load
    // that leaves no text.
    const long length = *target ? PrepareLayout(*target, 0) : 0;
    if (length == 0) {
        // Through a placeholder word, so the empty control carries the default format.
        m_control.SetSel(0, -1);
        m_control.ReplaceSel("W");
        m_control.SetSel(0, -1);
        m_control.Clear();
    }
    m_control.SetSel(-1, 0);
    // The selection now starts at the character count, behind the loaded text, so the default
    // format goes there and the loaded runs keep their own.
    m_control.SetSel(m_control.GetCharacterCount(), -1);
    m_control.SetSelectionCharFormat(zoomed);
    m_control.SetDefaultCharFormat(zoomed);
    // On a window's first load, selection reports start only here, so the selecting above goes
    // unreported. The two selections that follow let the notify window hear about the finished
    // text.
    m_control.SetEventMask(m_control.GetEventMask() | plat::ENM_SELCHANGE);
    m_control.SetSel(0, -1);
    m_control.SetSel(-1, 0);
    return true;
}

long CRichTextWnd::PrepareLayout(plat::HGLOBAL block, int keepSizes, const std::string* blockText,
                                 bool* replacedInPlace)
{
    if (!m_control.GetSafeHwnd() || !block) return 0;
    // A single-line renderer shows one line of what it is given. A stream that succeeds
    // has replaced the whole text.
    const bool inPlace = blockText && ReplaceLoadedText(*blockText);
    const bool replaced =
        inPlace ||
        StreamInBlock(m_control, block, m_multiLine ? plat::SF_RTF : plat::SF_RTF | plat::SFF_FIRSTPARAGRAPH);
    // Set on both outcomes, so the caller need not initialise it, except when the method returns
    // early without a control or block.
    if (replacedInPlace) *replacedInPlace = inPlace;
    // Forgotten only after the in-place attempt, which asks m_held whether the block is still
    // there.
    m_held.ForgetBlock();
    // When the stream failed, the empty text is still in the control and gets the pending
    // paragraph settings.
    EndCreationHold(replaced);
    // Printable ASCII on one line counts one per character, as the control counts it.
    const long length = inPlace ? m_control.GetCharacterCount() : m_control.GetTextLength();
    // A nonzero keepSizes leaves the block's own sizes in place, to be scaled later or not at all.
    if (keepSizes == 0) ScaleLoadedSizes();
    AdjustColours();
    return length;
}

void CRichTextWnd::ScaleLoadedSizes()
{
    // At 100 % the sizes stay as they are.
    if (m_zoom == 1.0) return;
    m_control.HideSelection(true, false);
    richtext::ChangeWholeText(m_control, plat::CFM_SIZE, [this](plat::CharFormat2& format) {
        // Each run is scaled from its own height and the fraction is dropped: 210 twips at zoom
        // 0.75 gives 157.5, stored as 157.
        format.yHeight = static_cast<LONG>(format.yHeight * m_zoom);
    });
    m_control.HideSelection(false, false);
}

void CRichTextWnd::AdjustColours()
{
    if (!m_lighten && !m_invert) return;
    richtext::FormatChange change;
    // Lightening wins when both flags are set.
    if (m_lighten) {
        change = [](plat::CharFormat2& format) {
            format.crTextColor = LightenedColour(richtext::ShownColour(format), 0.75);
            // While the automatic colour effect is on, the control ignores the colour stored in
            // the format.
            format.dwEffects &= ~plat::CFE_AUTOCOLOR;
        };
    } else {
        const bool manyColours = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::BITSPIXEL) > 8;
        change = [manyColours](plat::CharFormat2& format) {
            // Screens with 8 bits per pixel or fewer get one grey for all text, which the
            // inversion below turns into 0x7F7F7F.
            const COLORREF lightened = manyColours ? LightenedColour(richtext::ShownColour(format), 0.6) : 0x808080;
            // Flips all three components: black is lightened to 153 and becomes 102, while white
            // stays 255 and becomes 0.
            format.crTextColor = lightened ^ 0xFFFFFF;
            format.dwEffects &= ~plat::CFE_AUTOCOLOR;
        };
    }
    m_control.HideSelection(true, false);
    richtext::ChangeWholeText(m_control, plat::CFM_COLOR, change);
    m_control.HideSelection(false, false);
}

// ---- layout and notifications ------------------------------------------------------------

void CRichTextWnd::LayoutChild()
{
    if (!m_control.GetSafeHwnd()) return;
    plat::Rect client = GetClientRect();
    // Leaves a one-pixel border around an editor's control, where OnPaint draws the focus
    // rectangle. A renderer never takes the focus and uses the whole area.
    if (!m_renderOnly) client.Deflate(1, 1);
    const int requested = m_requestedRect.Height();
    int top = client.top;
    int bottom = client.bottom;
    // Text as tall as the window or taller skips the alignment and gets the full height from the
    // top.
    if (requested < client.Height()) {
        switch (VerticalAlignmentOf(m_vAlign)) {
        case VerticalAlignment::Top: bottom = top + requested; break;
        case VerticalAlignment::Bottom: top = bottom - requested; break;
        case VerticalAlignment::Centre:
            // With a client height of 100 and a requested height of 40, the control goes from 30
            // to 70 below the top.
            top = client.top + (client.Height() - requested) / 2;
            bottom = top + requested;
            break;
        default:
            top = m_requestedRect.top;
            bottom = m_requestedRect.bottom;
            break;
        }
    }
    // Each drawing asks for the size again; a control already in place keeps its layout
    // and is not repainted.
    const plat::Rect placed(client.left, top, client.right, bottom);
    const plat::Rect format(0, 0, client.Width(), bottom - top);
    plat::Rect current;
    m_control.GetRect(current);
    // Moving the control can make it ask for its size again, which comes back here through
    // OnNotify; this test ends that round once nothing changes.
    if (current == format && ChildRect(m_control.GetSafeHwnd(), GetSafeHwnd()) == placed) return;
    plat::MoveWindow(m_control.GetSafeHwnd(), client.left, top, client.Width(), bottom - top, TRUE);
    m_control.SetRect(format);
}

void CRichTextWnd::OnNotify(const plat::NMHDR* header)
{
    if (!header || header->idFrom != kControlId || header->hwndFrom != m_control.GetSafeHwnd()) return;
    if (header->code == plat::EN_REQUESTRESIZE) {
        // Kept in a member because LayoutChild also runs without a new request, as in
        // CreateFromRtf.
        m_requestedRect = reinterpret_cast<const plat::ReqResize*>(header)->rc;
        LayoutChild();
    } else if (header->code == plat::EN_SELCHANGE && m_notifyWindow && !m_plainTextMode) {
        OnSelectionChange();
    }
}

void CRichTextWnd::OnSelectionChange()
{
    plat::CharRange range;
    m_control.GetSel(range);
    plat::CharFormat2 format;
    const DWORD mask = m_control.GetSelectionCharFormat(format);
    using richtext::EffectState;
    FaceRecord face = richtext::FaceRecordOf(format, mask);
    // Takes the zoom out and rounds to half points, which makes up for the truncation on loading:
    // 212 at zoom 1.33 gives 15.94, sent as 16, or 8 points. A selection of mixed sizes sends 0.
    const long halfPoints = (mask & plat::CFM_SIZE) ? std::lround(format.yHeight / m_zoom / 10.0) : 0;
    const auto send = [this](UINT message, plat::WPARAM value) { plat::SendMessage(m_notifyWindow, message, value); };
    // The record lives on this stack frame. SendMessage returns only after the receiver is done,
    // so the receiver has to copy what it wants to keep.
    send(TEN_FACE, reinterpret_cast<plat::WPARAM>(&face));
    send(TEN_FONTSIZE, static_cast<plat::WPARAM>(halfPoints));
    send(TEN_BOLD, static_cast<plat::WPARAM>(EffectState(format, mask, plat::CFE_BOLD)));
    send(TEN_ITALIC, static_cast<plat::WPARAM>(EffectState(format, mask, plat::CFE_ITALIC)));
    send(TEN_UNDERLINE, static_cast<plat::WPARAM>(EffectState(format, mask, plat::CFE_UNDERLINE)));
    send(TEN_STRIKEOUT, static_cast<plat::WPARAM>(EffectState(format, mask, plat::CFE_STRIKEOUT)));
    // The colour travels as a 32-bit value, so -1 (mixed) arrives as 0xFFFFFFFF.
    send(TEN_COLOR, richtext::ColourState(format, mask));
    // A range that starts at or behind the last counted character is no selection: with 5
    // characters, 5 to 6 sends 0.
    const bool selection = range.cpMin != range.cpMax && range.cpMin < m_control.GetCharacterCount();
    send(TEN_SELECTION, selection ? 1 : 0);
}

plat::LRESULT CRichTextWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_DESTROY:
        // Child windows are destroyed after their parent has handled this message, so OnDestroy
        // can still read the control's text.
        DefWindowProc(message, wParam, lParam);
        OnDestroy();
        return 0;
    case plat::WM_SETFOCUS:
        if (!m_renderOnly && m_control.GetSafeHwnd()) {
            // Paints whatever is pending in the parent before the control takes the focus.
            plat::UpdateWindow(plat::GetParent(GetSafeHwnd()));
            m_control.SetFocus();
        }
        return 0;
    case plat::WM_COMMAND:
        if (plat::LOWORD(wParam) == kControlId) {
            const UINT code = plat::HIWORD(wParam);
            // The focus rectangle follows the control's focus.
            if (code == plat::EN_SETFOCUS || code == plat::EN_KILLFOCUS) Invalidate();
            if (code == plat::EN_CHANGE) {
                const plat::HWND parent = plat::GetParent(GetSafeHwnd());
                // The parent draws what lies beneath this window, so the changed area is given in
                // the parent's pixels.
                const plat::Rect under = ChildRect(GetSafeHwnd(), parent);
                plat::InvalidateRect(parent, &under, TRUE);
            }
        }
        return 0;
    case plat::WM_NOTIFY: OnNotify(reinterpret_cast<const plat::NMHDR*>(lParam)); return 0;
    case TEM_SETFACE:
    case TEM_SETBOLD:
    case TEM_SETITALIC:
    case TEM_SETUNDERLINE:
    case TEM_SETSTRIKEOUT:
    case TEM_SETVALIGN:
    case TEM_SETHALIGN:
    case TEM_SETFONTSIZE:
    case TEM_SETCOLOR:
    case TEM_STEPFONTSIZE:
    case TEM_SETBULLET:
    case TEM_SETLINESPACING:
    case TEM_EDITCOMMAND:
    case TEM_CANUNDO: return OnTextCommand(message, wParam);
    default: return DefWindowProc(message, wParam, lParam);
    }
}

void CRichTextWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    // The value -1 selects the system's window colour, so it cannot serve as a colour of its own.
    const COLORREF background =
        m_backgroundColour == -1 ? plat::GetSysColor(plat::COLOR_WINDOW) : static_cast<COLORREF>(m_backgroundColour);
    const plat::Rect client = GetClientRect();
    painter.fillRect(client.left, client.top, client.Width(), client.Height(),
                     QColor(plat::GetRValue(background), plat::GetGValue(background), plat::GetBValue(background)));
    if (m_control.GetSafeHwnd() && plat::GetFocus() == m_control.GetSafeHwnd()) {
        plat::Rect around = ChildRect(m_control.GetSafeHwnd(), GetSafeHwnd());
        around.Inflate(1, 1);
        plat::DeviceContext::ForPainter(&painter)->DrawFocusRect(around);
    }
}

// ---- closing -----------------------------------------------------------------------------

void CRichTextWnd::OnDestroy()
{
    if (!m_renderOnly && !m_leaveInputMethod) SetImeOpen(GetSafeHwnd(), FALSE);
    m_leaveInputMethod = false;
    m_controlMadeHeld = false;
    m_held.ReleaseLine();
    m_pendingParagraphs.reset();
    const bool hasControl = m_control.GetSafeHwnd() != nullptr;
    // Read before WriteBack, whose changes to the sizes could themselves mark the text as
    // modified.
    const bool modified = hasControl && m_control.GetModify();
    if (m_plainTextMode && hasControl) m_closingText = m_control.GetText();
    // Runs whether or not the text was modified, and before the callback and TEN_MODIFIED, so
    // whoever they reach finds the new block in place.
    if (hasControl && m_writeBackTarget && !m_plainTextMode) WriteBack();
    m_openCallback = nullptr;
    // The callback is cleared even when the text is unmodified and it is not called, so it cannot
    // fire for a later window.
    if (RichTextCallback close = std::exchange(m_closeCallback, nullptr); close && modified)
        close(m_callbackFirst, m_callbackSecond);
    if (!m_renderOnly && m_notifyWindow && modified) plat::SendMessage(m_notifyWindow, TEN_MODIFIED);
    // From here on the settings made for this one window are reset, after the steps above have
    // used them. The next window needs them set again.
    m_callbackFirst = 0;
    m_callbackSecond = 0;
    m_writeBackTarget = nullptr;
    m_notifyWindow = nullptr;
    m_loadedFrom.clear();
    NoteLoadedBlock(nullptr, 0);
    m_keptDrawing.Forget();
    m_summaryTarget = nullptr;
    m_backgroundColour = -1;
    m_lighten = false;
    m_invert = false;
}

void CRichTextWnd::WriteBack()
{
    // Without this, the selecting below would send formatting messages to the notify window while
    // the editor closes.
    m_control.SetEventMask(m_control.GetEventMask() & ~plat::ENM_SELCHANGE);
    richtext::ChangeWholeText(m_control, plat::CFM_SIZE, [this](plat::CharFormat2& format) {
        // Takes the zoom back out, since the owner's block holds sizes at 100 %.
        format.yHeight = richtext::UnzoomedHeight(format.yHeight, m_zoom);
    });
    // The old block is freed only once a new one exists, so a failed stream leaves the owner's
    // text as it was. On success the owner's handle changes, and other copies of the old handle
    // are no longer valid.
    if (plat::HGLOBAL block = StreamOutBlock(m_control)) {
        if (*m_writeBackTarget) plat::GlobalFree(*m_writeBackTarget);
        *m_writeBackTarget = block;
    }
    if (m_summaryTarget) {
        m_control.SetSel(0, -1);
        plat::CharFormat2 format;
        // Read after the sizes were taken back, so the summary gets the same heights as the block.
        const DWORD mask = m_control.GetSelectionCharFormat(format);
        richtext::FillSummary(*m_summaryTarget, format, mask, -1, true);
    }
}
