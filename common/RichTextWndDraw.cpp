// Rendering of the rich-text window's text into a device context: Draw for the screen,
// DrawWithSelection for printing and print preview.
#include "common/RichTextWnd.h"

#include "common/DrawnPixelsMemo.h"
#include "common/LineSpacingCode.h"
#include "common/PlainTextRtfTemplate.h"
#include "common/PrintedLine.h"
#include "common/QorClipRect.h"
#include "common/RichTextFormatting.h"
#include "common/TextAlignment.h"
#include "common/TextEditorMessages.h"

#include "platform/core/CharacterClasses.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/richtext/TwipsLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Twips per logical unit of the forms' length unit (1/1,270 inch).
constexpr LONG kNoWrapExtent = 32767;
// Extent of the mapping that scales printed text; large, so that the scale keeps its digits.
constexpr int kScaleExtent = 100000;

struct Placement {
    int top = 0;
    int bottom = 0;
};

// The side a single line stands against: a right-to-left paragraph lays a left-aligned line
// out from the right and a right-aligned one from the left, so the unbounded side of a
// line that never wraps must lie where the line ends, not where it starts.
HorizontalAlignment LineSide(const CRichTextCtrl& control, long hAlign)
{
    const HorizontalAlignment alignment = HorizontalAlignmentOf(hAlign);
    const QTextDocument* document = control.Document();
    if (!document || document->begin().textDirection() != Qt::RightToLeft) return alignment;
    return Mirrored(alignment);
}

// Where text of height contentHeight sits vertically in the target.
Placement PlaceVertically(long vAlign, long top, long bottom, int contentHeight, const plat::Rect& requested)
{
    switch (VerticalAlignmentOf(vAlign)) {
    case VerticalAlignment::Top: return {static_cast<int>(top), static_cast<int>(top) + contentHeight};
    case VerticalAlignment::Bottom: return {static_cast<int>(bottom) - contentHeight, static_cast<int>(bottom)};
    case VerticalAlignment::Centre: {
        const int placedTop = static_cast<int>(top + (bottom - top - contentHeight) / 2);
        return {placedTop, placedTop + contentHeight};
    }
    default: return {requested.top, requested.bottom};
    }
}

// A width and a height in device pixels as logical units of the context.
plat::Size ToLogical(const plat::DeviceContext& dc, int width, int height)
{
    plat::Size size(width, height);
    dc.DPtoLP(&size);
    return {std::abs(size.cx), std::abs(size.cy)};
}

// Dots of the attribute device (the printer) per dot of the output, in one direction.
double PrinterRatio(const plat::DeviceContext& dc, int dpiIndex)
{
    return static_cast<double>(dc.m_hAttribDC->GetDeviceCaps(dpiIndex)) / dc.m_hDC->GetDeviceCaps(dpiIndex);
}

// A width and a height in device pixels of the output as twips of the printer.
plat::Size PrinterTwips(const plat::DeviceContext& dc, int width, int height)
{
    const plat::Size logical = ToLogical(dc, width, height);
    return {static_cast<int32_t>(std::lround(logical.cx * PrinterRatio(dc, plat::LOGPIXELSX) * plat::kTwipsPerUnit)),
            static_cast<int32_t>(std::lround(logical.cy * PrinterRatio(dc, plat::LOGPIXELSY) * plat::kTwipsPerUnit))};
}

// Device dots per logical unit x 1,270 (the forms' unit per inch) in one direction.
double DotsPerUnit(const plat::DeviceContext& dc, int dpiIndex, bool horizontal)
{
    const plat::Size window = dc.GetWindowExt();
    const plat::Size viewport = dc.GetViewportExt();
    const double windowExtent = std::abs(horizontal ? window.cx : window.cy);
    const double viewportExtent = std::abs(horizontal ? viewport.cx : viewport.cy);
    const double ratio = viewportExtent != 0 ? windowExtent / viewportExtent : 1.0;
    return dc.GetDeviceCaps(dpiIndex) * ratio / plat::kUnitsPerInch;
}

// How much larger than life a printing mapping draws the page: the print scale times the
// print-tune zoom (an unscaled printer mapping puts one device dot on one dot per unit).
double PrintedScale(const plat::DeviceContext& dc)
{
    const double dots = DotsPerUnit(dc, plat::LOGPIXELSY, false);
    if (!(dots > 0)) return 1.0;
    const double scale = 1.0 / dots;
    // Truncated extents leave a hair of difference on an unscaled page.
    return std::abs(scale - 1.0) < 1e-3 ? 1.0 : scale;
}

// One run of printable ASCII, not only blanks: a line whose height only its format decides
// when the format's font holds every such character.
bool IsPrintableAsciiLine(const std::string& text)
{
    return plat::IsPrintableAscii(text) &&
           text.find_first_not_of(' ') != std::string::npos;
}

// Renders the control's whole text (or line, when given: the control's text printed straight
// from its characters) into dc, clipped to the target rectangle, with the format rectangle's
// origin at device point (originX, originY), scale times its own size; target is the device
// the text is formatted for.
void RenderText(CRichTextCtrl& control, plat::DeviceContext* dc, long left, long top, long right, long bottom,
                int originX, int originY, const plat::Rect& format, plat::GdiContext* target, double scale = 1.0,
                const PrintedLine* line = nullptr)
{
    const int saved = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    {
        // The target with its right and bottom rows. A preview's two contexts are clipped at
        // their own scales by the guard; one context needs no guard, RestoreDC puts its clip back.
        const bool twoContexts = dc->IsPrinting() && dc->m_hDC && dc->m_hDC != dc->m_hAttribDC;
        std::optional<CQorClipRect> clip;
        if (twoContexts)
            clip.emplace(dc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                         static_cast<int>(bottom));
        else if (dc->m_hAttribDC)
            dc->m_hAttribDC->IntersectClipRect(static_cast<int>(left), static_cast<int>(top),
                                               static_cast<int>(right) + 1, static_cast<int>(bottom) + 1);
        if (scale != 1.0) {
            // Set after the clip, which is in device dots.
            const int viewportExtent = static_cast<int>(std::lround(kScaleExtent * scale));
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(kScaleExtent, kScaleExtent);
            dc->SetViewportExt(viewportExtent, viewportExtent);
        }
        dc->SetViewportOrg(originX, originY);
        dc->SetBkMode(plat::TRANSPARENT);
        plat::FormatRange request;
        request.hdc = dc->m_hDC;
        request.hdcTarget = target;
        request.rc = format;
        request.rcPage = format;
        request.chrg = {0, -1};
        if (line)
            plat::RenderLine(line->layout, dc->m_hDC, QRectF(format.left, format.top, format.Width(), format.Height()),
                             line->pen);
        else control.FormatRange(&request, true);
    }
    dc->RestoreDC(saved);
}

// The height that loading at zoom turned into scaled. Loading truncates height x zoom, which
// for a zoom of at least 1 maps different heights to different results, so exactly one
// height near scaled / zoom gives it back.
std::optional<LONG> UnscaledHeight(LONG scaled, double zoom)
{
    const auto guess = static_cast<LONG>(std::floor(scaled / zoom));
    for (LONG height = guess - 1; height <= guess + 2; ++height)
        if (static_cast<LONG>(height * zoom) == scaled) return height;
    return std::nullopt;
}

} // namespace

void CRichTextWnd::WrapAtDrawWidth(LONG widthTwips)
{
    if (!m_multiLine || widthTwips <= 0) return;
    m_keptDrawing.Forget();
    m_control.SetTargetDevice(nullptr, widthTwips);
    m_wrapsAtDrawWidth = true;
}

void CRichTextWnd::WrapAtWindowWidth()
{
    if (!std::exchange(m_wrapsAtDrawWidth, false)) return;
    m_control.SetTargetDevice(nullptr, 0);
}

bool CRichTextWnd::RestoreLoadedSizes()
{
    if (m_zoom == 1.0) return true;
    if (!(m_zoom > 1.0)) return false;
    const double zoom = m_zoom;
    bool exact = true;
    m_control.HideSelection(true, false);
    richtext::ChangeWholeText(m_control, plat::CFM_SIZE, [zoom, &exact](plat::CharFormat2& format) {
        const std::optional<LONG> height = UnscaledHeight(format.yHeight, zoom);
        exact = exact && height.has_value();
        if (height) format.yHeight = *height;
    });
    m_control.HideSelection(false, false);
    // Where loading leaves the caret.
    m_control.SetSel(0, 0);
    return exact;
}

void CRichTextWnd::LoadForDrawing(plat::HGLOBAL block, long vAlign, long hAlign, long bullet, long lineSpacing,
                                  bool scaleSizes, const std::string* blockText)
{
    m_keptDrawing.Forget();
    // Laid out once, when everything is set.
    const plat::LayoutHold hold(m_control);
    WrapAtWindowWidth();
    // A held block whose text is replaced in place keeps the paragraph formats it was given.
    const bool sameParagraphs = m_held.HoldsBlockWith({hAlign, bullet, lineSpacing});
    bool inPlace = false;
    // Ends the creation hold, inside this one.
    PrepareLayout(block, scaleSizes ? 0 : 1, blockText, &inPlace);
    const bool paragraphsKept = inPlace && sameParagraphs;
    if (!scaleSizes) {
        // Selected as scaling leaves a text of one size: the paragraph settings below select
        // the whole text and put the selection back, and a move costs while the layout is held.
        m_control.HideSelection(true, false);
        m_control.SetSel(0, -1);
        m_control.HideSelection(false, false);
    }
    SendMessage(TEM_SETLINESPACING, static_cast<uint32_t>(lineSpacing));
    if (!paragraphsKept) SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(hAlign));
    SendMessage(TEM_SETVALIGN, static_cast<plat::WPARAM>(vAlign));
    if (!paragraphsKept) SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(bullet));
}

bool CRichTextWnd::CanTakeHeldText(const std::string& text, long vAlign, const PrintParagraphs& paragraphs) const
{
    // Exact and at-least spacings scale with the zoom the text is measured at: the held
    // paragraphs have the printer's.
    const std::optional<LineSpacing> spacing = DecodeLineSpacing(static_cast<uint32_t>(paragraphs.lineSpacing));
    const bool spacingScales =
        spacing && (spacing->rule == LineSpacingRule::AtLeast || spacing->rule == LineSpacingRule::Exactly);
    const bool asHeld = m_held.HoldsBlockWith(paragraphs) && vAlign == m_vAlign && !spacingScales;
    return asHeld && HoldsReplaceableText() && PlainTextRtfTemplate::IsPlain(text);
}

bool CRichTextWnd::TakeHeldText(const std::string& text, long vAlign, const PrintParagraphs& paragraphs)
{
    if (!CanTakeHeldText(text, vAlign, paragraphs)) return false;
    m_keptDrawing.Forget();
    WrapAtWindowWidth();
    ReplaceWholeText(text);
    return true;
}

void CRichTextWnd::Draw(plat::DeviceContext* dc, long left, long top, long right, long bottom, plat::HGLOBAL block,
                        long vAlign, long hAlign, long bullet, long lineSpacing)
{
    if (!m_control.GetSafeHwnd() || !dc) return;
    m_keptDrawing.Forget();
    if (block) {
        LoadForDrawing(block, vAlign, hAlign, bullet, lineSpacing);
    } else {
        EndCreationHold();
        WrapAtWindowWidth();
    }
    if (!m_multiLine) m_control.SetTargetDevice(nullptr, -1);
    // The requested rectangle must measure the text as it is now laid out.
    m_control.RequestResize();
    DrawAsLaidOut(dc, left, top, right, bottom, vAlign, hAlign);
}

void CRichTextWnd::DrawAsLaidOut(plat::DeviceContext* dc, long left, long top, long right, long bottom, long vAlign,
                                 long hAlign)
{
    if (!m_control.GetSafeHwnd() || !dc) return;
    EndCreationHold();
    WrapAtWindowWidth();
    const double kx = DotsPerUnit(*dc, plat::LOGPIXELSX, true);
    const double ky = DotsPerUnit(*dc, plat::LOGPIXELSY, false);
    const int contentHeight = m_requestedRect.Height();
    const bool wider = m_requestedRect.Width() > right - left;
    const Placement placed = PlaceVertically(vAlign, top, bottom, contentHeight, m_requestedRect);
    const plat::Size logical = ToLogical(*dc, static_cast<int>(right - left), contentHeight);
    const LONG width = static_cast<LONG>(std::lround(logical.cx * plat::kTwipsPerUnit / kx));
    const LONG height = static_cast<LONG>(std::lround(logical.cy * plat::kTwipsPerUnit / ky));

    int originX = static_cast<int>(left);
    plat::Rect format(0, 0, width - 1, 2 * height);
    if (!m_multiLine && !wider) {
        format = plat::Rect(0, 0, width - 1, height);
    } else if (!m_multiLine) {
        const HorizontalAlignment side = LineSide(m_control, hAlign);
        format = SingleLineFormat(side, width - 1, height, kNoWrapExtent);
        // The text's end meets the right edge; one pixel further left keeps it inside.
        if (side == HorizontalAlignment::Right) originX -= 1;
    }
    RenderText(m_control, dc, left, top, right, bottom, originX, placed.top, format, dc->m_hDC);
    m_writeBackTarget = nullptr;
}

void CRichTextWnd::DrawKeptAsLaidOut(plat::DeviceContext* dc, long left, long top, long right, long bottom, long vAlign,
                                     long hAlign)
{
    if (!m_control.GetSafeHwnd() || !dc) return;
    EndCreationHold();
    // Kept pixels are forgotten whenever the text may change, and only a text with characters
    // keeps them: then the text is not asked again (a view asks thousands of labels).
    const bool kept = m_keptDrawing.IsKept();
    if (!kept && m_control.GetCharacterCount() == 0) {
        // Without characters the layout draws no pixel, whatever lies under the text: the
        // window is settled as drawing would leave it, and there is nothing to keep or check.
        m_keptDrawing.Forget();
        WrapAtWindowWidth();
        m_writeBackTarget = nullptr;
        return;
    }
    // The drawing reads the target, the alignment, the mapping's scale and the resolution
    // (its own mapping is one to one), and clips to the target with its right and bottom rows.
    const plat::Size window = dc->GetWindowExt();
    const plat::Size viewport = dc->GetViewportExt();
    const long settings[] = {left,
                             top,
                             right,
                             bottom,
                             vAlign,
                             hAlign,
                             dc->GetMapMode(),
                             window.cx,
                             window.cy,
                             viewport.cx,
                             viewport.cy,
                             dc->GetDeviceCaps(plat::LOGPIXELSX),
                             dc->GetDeviceCaps(plat::LOGPIXELSY),
                             m_multiLine};
    DrawnPixelsMemo::Key key{};
    bool keyable = true;
    for (size_t i = 0; i < std::size(settings); ++i) {
        key[i] = static_cast<int32_t>(settings[i]);
        keyable = keyable && key[i] == settings[i];
    }
    const auto draw = [&] { DrawAsLaidOut(dc, left, top, right, bottom, vAlign, hAlign); };
    if (!keyable) {
        m_keptDrawing.Forget();
        draw();
    } else {
        const plat::Rect area(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1,
                              static_cast<int>(bottom) + 1);
        m_keptDrawing.Draw(dc, area, key, draw);
    }
    // As DrawAsLaidOut leaves it when the pixels were written instead.
    m_writeBackTarget = nullptr;
}

bool CRichTextWnd::MeasureForPrinting(std::optional<plat::LayoutHold>& measuring, plat::HGLOBAL block, long vAlign,
                                      const PrintParagraphs& paragraphs, bool ownSizes, DWORD eventMask,
                                      const std::string* blockText)
{
    // Held until the text is measured. A printed text that measures as an earlier line like
    // it did takes that height (printing reads only the height of what it measures, and where
    // it starts): its sizes are never scaled, and it is laid out once, for the printer.
    measuring.emplace(m_control);
    // Inside the measuring hold: the text it kept unlaid-out is replaced first.
    EndLineHold();
    if (ownSizes && blockText && TakeHeldText(*blockText, vAlign, paragraphs)) m_held.NoteTakenText();
    else
        LoadForDrawing(block, vAlign, paragraphs.hAlign, paragraphs.bullet, paragraphs.lineSpacing, !ownSizes,
                       blockText);
    const bool asciiLine = ownSizes && blockText && IsPrintableAsciiLine(*blockText);
    const plat::Rect control = m_control.GetClientRect();
    const bool heightAsHeld = m_held.TakeLineHeight(m_zoom, control);
    const bool likeHeld = m_held.TookText() && asciiLine && (eventMask & plat::ENM_REQUESTRESIZE) && heightAsHeld;
    if (ownSizes && (likeHeld || m_control.RequestResizeAsEarlierLine(m_zoom))) {
        if (asciiLine) m_held.KeepLineHeight(m_zoom, control);
        return false;
    }
    if (ownSizes) ScaleLoadedSizes();
    measuring.reset();
    m_control.RequestResize();
    return true;
}

bool CRichTextWnd::RestoreForPrinter(plat::HGLOBAL block, long lineSpacing, bool scaled, DWORD eventMask,
                                     int contentHeight, double ry)
{
    // The printer's sizes are the block's own: the measured text scaled back, which keeps the
    // colours loading adjusted and spares a second parse.
    bool reloaded = false;
    if (!scaled) {
        // Where loading leaves the caret, as scaling back puts it.
        m_control.SetSel(0, 0);
    } else if (!RestoreLoadedSizes()) {
        PrepareLayout(block, 1);
        reloaded = true;
    }
    // What a later line like this one can take, when its height was reported.
    if (scaled && !reloaded && (eventMask & plat::ENM_REQUESTRESIZE))
        m_control.RememberLineHeight(m_zoom, contentHeight);
    // Text taken into the held paragraphs keeps their printer spacing.
    if (!m_held.TookText() || reloaded) ApplyLineSpacing(static_cast<uint32_t>(lineSpacing), ry);
    return reloaded;
}

const PrintedLine* CRichTextWnd::SettleForPrinter(plat::HGLOBAL block, const PrintParagraphs& paragraphs,
                                                  bool ownSizes, bool scaled, DWORD eventMask, int contentHeight,
                                                  double ry, LONG width)
{
    const plat::LayoutHold hold(m_control);
    const bool reloaded =
        ownSizes && RestoreForPrinter(block, paragraphs.lineSpacing, scaled, eventMask, contentHeight, ry);
    // Reloading replaced the paragraph formats; without it they are still the ones loading
    // for drawing gave them (the line spacing touches neither).
    if (reloaded) {
        SendMessage(TEM_SETHALIGN, static_cast<plat::WPARAM>(paragraphs.hAlign));
        SendMessage(TEM_SETBULLET, static_cast<plat::WPARAM>(paragraphs.bullet));
    }
    // The text is laid out once, when the hold ends, at the width it is drawn at (the
    // drawing would lay it out at that width anyway, and back at the window's after).
    WrapAtDrawWidth(width);
    // Every way above leaves the block's own sizes: the next value can take its place.
    m_held.Hold(paragraphs, ownSizes);
    // A single line taken straight, back at its own sizes, prints from its characters
    // (also when its height had to be measured); the control keeps its text without
    // laying it out, from before the hold above ends, until anything else needs it.
    std::unique_ptr<PrintedLine> line;
    if (m_held.TookText() && !reloaded && !m_multiLine &&
        HorizontalAlignmentOf(paragraphs.hAlign) == HorizontalAlignment::Left)
        line = PrintedLine::Of(m_control.Document());
    if (line) {
        m_control.HoldLayout();
        m_held.HoldLine(std::move(line));
    }
    return m_held.Line();
}

const PrintedLine* CRichTextWnd::HoldLaidOutLine(const PrintParagraphs& paragraphs)
{
    if (HorizontalAlignmentOf(paragraphs.hAlign) != HorizontalAlignment::Left) return nullptr;
    std::unique_ptr<PrintedLine> line = PrintedLine::OfLaidOut(m_control.Document());
    if (!line) return nullptr;
    m_control.HoldLayout();
    m_held.HoldLine(std::move(line));
    return m_held.Line();
}

const PrintedLine* CRichTextWnd::TakeIntoHeldLine(const std::string& text, long vAlign,
                                                  const PrintParagraphs& paragraphs, DWORD eventMask)
{
    // What printing text as the held line needs of the way through the control: a renderer
    // of one line (in one of several, another text may wrap where the held one did not),
    // text taken straight in place of the held text, a height found as the held line's (a
    // line of printable ASCII, which also reads left to right whatever the paragraph's
    // direction is left to find), and the control's text laid out on the device the held
    // line was.
    const PrintedLine* held = m_held.Line();
    if (!held || m_multiLine || !(eventMask & plat::ENM_REQUESTRESIZE) || !IsPrintableAsciiLine(text) ||
        !CanTakeHeldText(text, vAlign, paragraphs) ||
        held->device != m_control.Document()->documentLayout()->paintDevice())
        return nullptr;
    const plat::Rect control = m_control.GetClientRect();
    if (!m_held.TakeLineHeight(m_zoom, control)) return nullptr;
    // As taking the text, measuring it as the earlier line and settling it for the printer
    // leave what the renderer knows; the control's layout stays held.
    m_keptDrawing.Forget();
    m_held.NoteTakenText();
    m_held.KeepLineHeight(m_zoom, control);
    m_held.Hold(paragraphs, true);
    m_held.HoldLine(held->WithText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))));
    m_held.DeferText(text);
    return m_held.Line();
}

void CRichTextWnd::DrawWithSelection(plat::DeviceContext* dc, long left, long top, long right, long bottom,
                                     plat::HGLOBAL block, long vAlign, long hAlign, long bullet, long lineSpacing,
                                     const std::string* blockText)
{
    if (!m_control.GetSafeHwnd() || !dc || !dc->m_hDC || !dc->m_hAttribDC) return;
    m_keptDrawing.Forget();
    const DWORD eventMask = m_control.GetEventMask();
    // Printing draws at the block's own sizes; a preview at the measured ones.
    const bool ownSizes = dc->m_hAttribDC == dc->m_hDC;
    const PrintParagraphs paragraphs{hAlign, bullet, lineSpacing};
    std::optional<plat::LayoutHold> measuring;
    m_held.BeginDrawing();
    // A line like the held one prints without the control: it is left as this drawing
    // would leave it after taking the text, apart from the text itself. A kept text that
    // last printed as a line prints as that line again.
    const PrintedLine* line = nullptr;
    if (ownSizes && !block) line = m_held.Line();
    else if (ownSizes && blockText) line = TakeIntoHeldLine(*blockText, vAlign, paragraphs, eventMask);
    const bool direct = line != nullptr;
    const bool scaled = block && !direct &&
                        MeasureForPrinting(measuring, block, vAlign, paragraphs, ownSizes, eventMask, blockText);
    if (!block && !direct) EndCreationHold();
    // The height measured at the zoom stays while the printer lays the text out and draws it.
    if (!direct) m_control.SetEventMask(eventMask & ~plat::ENM_REQUESTRESIZE);
    const int contentHeight = m_requestedRect.Height();
    // Printed text takes the page's scale; the sizes and the measured height are life size.
    const double scale = ownSizes ? PrintedScale(*dc) : 1.0;
    const plat::Size twips = PrinterTwips(*dc, static_cast<int>(right - left + 1), contentHeight);
    if (block && !direct)
        line = SettleForPrinter(block, paragraphs, ownSizes, scaled, eventMask, contentHeight,
                                PrinterRatio(*dc, plat::LOGPIXELSY), twips.cx);
    measuring.reset();
    if (!m_multiLine && !direct) m_control.SetTargetDevice(nullptr, -1);
    // A loaded text laid out on one line prints from its characters too, and again from them
    // while the renderer keeps it (a label prints the same text on every page of a merge).
    if (ownSizes && block && !line) line = HoldLaidOutLine(paragraphs);
    const Placement placed =
        PlaceVertically(vAlign, top, bottom, static_cast<int>(std::lround(contentHeight * scale)), m_requestedRect);
    // A single line prints, as on screen, where the box clips it: measured at the zoom in whole
    // pixels and laid out by the printer in twips, it can come out a fraction of a dot taller.
    const plat::Rect format =
        m_multiLine ? plat::Rect(0, 0, twips.cx, 2 * twips.cy)
                    : SingleLineFormat(LineSide(m_control, hAlign), twips.cx, kNoWrapExtent, kNoWrapExtent);
    RenderText(m_control, dc, left, top, right, bottom, static_cast<int>(left), placed.top, format, dc->m_hAttribDC,
               scale, line);
    if (!direct) m_control.SetEventMask(eventMask);
    m_writeBackTarget = nullptr;
}
