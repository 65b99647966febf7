/*
 * Applies mapping and font changes to the printer context first, then has a Mirror method read the
 * result back and derive the screen's state from it. m_windowExt and m_viewportExt hold the
 * derived scale, which MirrorMappingMode must refresh before points are converted or the screen
 * font is fitted. Text without widths of its own goes through ComputeDeltas, which measures
 * characters on both contexts and gives ExtTextOut one advance per byte. Where printer and screen
 * are the same context, the mirroring is skipped and text is drawn directly.
 */
#include "controls/print/CKVPreviewDC.h"

#include "controls/print/ScaleMath.h"
#include "platform/core/CodePage.h"
#include "platform/gdi/GdiContext.h"
#include "platform/print/PrinterEscapes.h"
#include "platform/ui/Handles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using namespace plat;
using pressbox::MultMultDivDiv;

namespace {

// Escapes that may reach the printer during a preview: queries and settings, never a
// document or drawing escape.
bool PreviewPassesEscape(int code)
{
    // Both ends of a pair are included, so 8 passes, while 9 falls in the gap before 12 and is
    // refused.
    static constexpr std::array<std::pair<int, int>, 10> kRanges{
        {{3, 8}, {12, 14}, {16, 18}, {20, 24}, {26, 32}, {34, 35}, {256, 259}, {768, 772}, {4103, 4103}, {4105, 4106}}};
    return std::any_of(kRanges.begin(), kRanges.end(),
                       [code](const auto& r) { return code >= r.first && code <= r.second; });
}

// Bytes of the UTF-8 character starting at text[i] (1 for a stray byte), within count.
int Utf8CharLength(const char* text, int i, int count)
{
    // The cast matters because a plain char may be signed, and a negative value would pass for one
    // below 0x80. The high bits then give the length: 0xC3 shifted right by 5 is 6, so two bytes;
    // 0xE2 shifted by 4 is 0xE, so three.
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text counts as one byte, so neither the loop below nor
    // the callers read past count.
    if (i + length > count) length = 1;
    for (int k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

// Doubles both extents while both lie strictly inside +-4096, for precision in scaling.
void Widen(int& window, int& viewport)
{
    // Doubling both keeps their ratio: 1000 and 600 become 8000 and 4800 after three rounds, where
    // the loop stops. A zero extent never grows, so two zeros would loop for ever without the
    // test.
    while (window != 0 && viewport != 0 && std::abs(window) < 4096 && std::abs(viewport) < 4096) {
        window *= 2;
        viewport *= 2;
    }
}

// The stock fonts: OEM_FIXED_FONT (10) to DEFAULT_GUI_FONT (17), the palette (15) aside.
bool IsStockFontIndex(int index)
{
    return index >= OEM_FIXED_FONT && index <= OEM_FIXED_FONT + 7 && index != DEFAULT_PALETTE;
}

} // namespace

CKVPreviewDC::CKVPreviewDC() = default;

CKVPreviewDC::~CKVPreviewDC()
{
    // Members are destroyed after this body has run, so the screen font must leave the context
    // here, before m_screenFont deletes it.
    if (m_hDC && m_screenFont) m_hDC->SelectStockObject(SYSTEM_FONT);
}

// Without a separate output context the resolution comes from the screen, read once and kept for
// the life of the process.
int CKVPreviewDC::ScreenDpi(int index) const
{
    if (m_hDC && m_hDC != m_hAttribDC) return m_hDC->GetDeviceCaps(index);
    static const int x = GdiContext::ForScreen()->GetDeviceCaps(LOGPIXELSX);
    static const int y = GdiContext::ForScreen()->GetDeviceCaps(LOGPIXELSY);
    return index == LOGPIXELSX ? x : y;
}

// ---- the two contexts ------------------------------------------------------------------

void CKVPreviewDC::SetAttribDC(GdiContext* printer)
{
    DeviceContext::SetAttribDC(printer);
    m_printerFont = printer ? printer->GetCurrentFont() : nullptr;
    // The mapping comes before the font because MirrorFont compares heights in screen pixels,
    // which needs the new extents.
    MirrorMappingMode(true);
    MirrorFont();
    MirrorAttributes();
}

void CKVPreviewDC::SetOutputDC(GdiContext* screen)
{
    // Saved before anything is changed, so that ReleaseOutputDC can put the context back as it
    // was.
    m_savedOutputState = screen ? screen->SaveDC() : 0;
    DeviceContext::SetOutputDC(screen);
    // The screen shows the page shrunk: a rule one printer pixel high must still show.
    if (screen && screen != m_hAttribDC) screen->SetShownPixel(1);
    if (!m_hAttribDC || !screen) return;
    MirrorMappingMode(true);
    if (m_screenFont) screen->SelectFont(m_screenFont.get());
    else MirrorFont();
    MirrorAttributes();
}

void CKVPreviewDC::ReleaseOutputDC()
{
    if (m_hDC) {
        m_hDC->RestoreDC(m_savedOutputState);
        if (m_hDC != m_hAttribDC) m_hDC->SetShownPixel(0);
    }
    DeviceContext::ReleaseOutputDC();
}

// ---- state -----------------------------------------------------------------------------

int CKVPreviewDC::SaveDC()
{
    const int printerIndex = m_hAttribDC ? m_hAttribDC->SaveDC() : 0;
    if (m_hDC && m_hDC != m_hAttribDC) {
        // The saved state must not hold the screen font, which MirrorFont may delete.
        m_hDC->SelectStockObject(SYSTEM_FONT);
        // The two contexts number their saved states separately, so only the difference is kept.
        // If the printer returns 2 and the screen 5, the delta is 3, and RestoreDC(2) later asks
        // the screen for level 5.
        m_saveDelta = m_hDC->SaveDC() - printerIndex;
        if (m_screenFont) m_hDC->SelectFont(m_screenFont.get());
    } else {
        m_saveDelta = 0x7FFF;
    }
    return printerIndex;
}

bool CKVPreviewDC::RestoreDC(int level)
{
    if (!m_hAttribDC || !m_hAttribDC->RestoreDC(level)) return false;
    m_printerFont = m_hAttribDC->GetCurrentFont();
    if (m_saveDelta == 0x7FFF || !m_hDC) return true;
    // A level of -1 means the latest saved state in either context and needs no delta. The
    // restored screen state holds the system font, because SaveDC put it there, so MirrorFont has
    // to follow.
    const bool restored = m_hDC->RestoreDC(level == -1 ? -1 : level + m_saveDelta);
    MirrorFont();
    return restored;
}

// ---- objects ---------------------------------------------------------------------------

GdiObject* CKVPreviewDC::SelectStockObject(int index)
{
    if (!m_hAttribDC) return nullptr;
    // A stock font is selected into the printer only, and MirrorFont builds the screen's
    // counterpart from the printer's metrics. Other stock objects go into both contexts.
    if (IsStockFontIndex(index)) {
        GdiObject* previous = m_hAttribDC->SelectStockObject(index);
        auto* font = static_cast<Font*>(GetStockObject(index));
        if (font && font != m_printerFont) {
            m_printerFont = font;
            MirrorFont();
        }
        return previous;
    }
    if (m_hDC && m_hDC != m_hAttribDC) m_hDC->SelectStockObject(index);
    return m_hAttribDC->SelectStockObject(index);
}

Font* CKVPreviewDC::SelectObject(Font* font)
{
    if (!font || !m_hAttribDC) return nullptr;
    Font* previous = m_hAttribDC->SelectFont(font);
    if (font != m_printerFont) {
        m_printerFont = font;
        MirrorFont();
    }
    return previous;
}

COLORREF CKVPreviewDC::SetBkColor(COLORREF color)
{
    if (!m_hAttribDC) return CLR_INVALID;
    // The screen gets the colour the printer would really produce, while the printer keeps the one
    // asked for.
    if (m_hDC && m_hDC != m_hAttribDC) m_hDC->SetBkColor(m_hAttribDC->GetNearestColor(color));
    return m_hAttribDC->SetBkColor(color);
}

COLORREF CKVPreviewDC::SetTextColor(COLORREF color)
{
    if (!m_hAttribDC) return CLR_INVALID;
    if (m_hDC && m_hDC != m_hAttribDC) m_hDC->SetTextColor(m_hAttribDC->GetNearestColor(color));
    return m_hAttribDC->SetTextColor(color);
}

// ---- mapping ---------------------------------------------------------------------------

int CKVPreviewDC::SetMapMode(int mode)
{
    if (!m_hAttribDC) return 0;
    // The printer goes first because a new mode may change its extents, which MirrorMappingMode
    // then reads back. The extent setters below keep the same order.
    const int previous = m_hAttribDC->SetMapMode(mode);
    MirrorMappingMode(true);
    return previous;
}

Point CKVPreviewDC::SetViewportOrg(int x, int y)
{
    if (!m_hAttribDC) return {};
    const Point previous = m_hAttribDC->SetViewportOrg(x, y);
    MirrorViewportOrg();
    return previous;
}

Point CKVPreviewDC::OffsetViewportOrg(int dx, int dy)
{
    if (!m_hAttribDC) return {};
    const Point previous = m_hAttribDC->OffsetViewportOrg(dx, dy);
    MirrorViewportOrg();
    return previous;
}

Size CKVPreviewDC::SetViewportExt(int cx, int cy)
{
    if (!m_hAttribDC) return {};
    const Size previous = m_hAttribDC->SetViewportExt(cx, cy);
    MirrorMappingMode(true);
    return previous;
}

Size CKVPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (!m_hAttribDC) return {};
    const Size previous = m_hAttribDC->ScaleViewportExt(xNum, xDenom, yNum, yDenom);
    MirrorMappingMode(true);
    return previous;
}

Size CKVPreviewDC::SetWindowExt(int cx, int cy)
{
    if (!m_hAttribDC) return {};
    const Size previous = m_hAttribDC->SetWindowExt(cx, cy);
    MirrorMappingMode(true);
    return previous;
}

Size CKVPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (!m_hAttribDC) return {};
    const Size previous = m_hAttribDC->ScaleWindowExt(xNum, xDenom, yNum, yDenom);
    MirrorMappingMode(true);
    return previous;
}

void CKVPreviewDC::SetScaleRatio(int numerator, int denominator)
{
    m_scaleNum = numerator;
    m_scaleDen = denominator;
    if (!m_hAttribDC) return;
    MirrorMappingMode(true);
    MirrorFont();
}

void CKVPreviewDC::SetTopLeftOffset(Point offset)
{
    m_topLeft = offset;
    MirrorViewportOrg();
}

// Goes from printer pixels to logical units through the printer's extents, then to screen pixels
// through the derived ones. With the printer's extents and m_windowExt at 6000 and m_viewportExt
// at 480, a point at 1200 lands at 1200 * 6000 * 480 / (6000 * 6000) = 96. MirrorMappingMode must
// have run since the printer's extents last changed.
void CKVPreviewDC::PrinterDPtoScreenDP(Point* point) const
{
    if (!point || !m_hAttribDC) return;
    const Size window = m_hAttribDC->GetWindowExt();
    const Size viewport = m_hAttribDC->GetViewportExt();
    point->x = MultMultDivDiv(point->x, window.cx, m_viewportExt.cx, viewport.cx, m_windowExt.cx);
    point->y = MultMultDivDiv(point->y, window.cy, m_viewportExt.cy, viewport.cy, m_windowExt.cy);
}

void CKVPreviewDC::ClipToPage()
{
    if (!m_hAttribDC || !m_hDC) return;
    Point page(m_hAttribDC->GetDeviceCaps(HORZRES), m_hAttribDC->GetDeviceCaps(VERTRES));
    PrinterDPtoScreenDP(&page);
    // MM_TEXT with its origin at the page corner makes one unit one screen pixel, so the converted
    // page size can be used directly as the clip rectangle.
    m_hDC->SetMapMode(MM_TEXT);
    m_hDC->SetWindowOrg(0, 0);
    m_hDC->SetViewportOrg(m_topLeft.x, m_topLeft.y);
    // The rectangle reaches slightly past the page: for a width of 480 it runs from -1 up to, but
    // not including, 482. Intersecting can only shrink the clip region, so an earlier clip stays
    // in force.
    m_hDC->IntersectClipRect(-1, -1, page.x + 2, page.y + 2);
    // The clip region is held in device units and survives the change of mapping. The printer has
    // not changed, so the stored extents are put back without recomputing.
    MirrorMappingMode(false);
}

void CKVPreviewDC::MirrorMappingMode(bool recompute)
{
    if (recompute && m_hAttribDC) {
        Size viewport = m_hAttribDC->GetViewportExt();
        Size window = m_hAttribDC->GetWindowExt();
        // Without this, a viewport extent of 1 scaled by 96 / 600 would come to 0.16 and be lost
        // in whole numbers; widened to 4096, it gives about 655.
        Widen(window.cx, viewport.cx);
        Widen(window.cy, viewport.cy);
        m_windowExt = window;
        // The extent is scaled by the zoom and by the ratio of the resolutions: 6000 at a zoom of
        // 1/2, with 96 dpi on screen and 600 on the printer, gives 6000 * 1 * 96 / (2 * 600) =
        // 480.
        m_viewportExt.cx = MultMultDivDiv(viewport.cx, m_scaleNum, ScreenDpi(LOGPIXELSX), m_scaleDen,
                                          m_hAttribDC->GetDeviceCaps(LOGPIXELSX));
        m_viewportExt.cy = MultMultDivDiv(viewport.cy, m_scaleNum, ScreenDpi(LOGPIXELSY), m_scaleDen,
                                          m_hAttribDC->GetDeviceCaps(LOGPIXELSY));
    }
    if (m_hDC && m_hDC != m_hAttribDC) {
        m_hDC->SetMapMode(MM_ANISOTROPIC);
        m_hDC->SetWindowExt(m_windowExt.cx, m_windowExt.cy);
        m_hDC->SetViewportExt(m_viewportExt.cx, m_viewportExt.cy);
        MirrorViewportOrg();
    }
}

void CKVPreviewDC::MirrorViewportOrg()
{
    if (!m_hAttribDC || !m_hDC || m_hDC == m_hAttribDC) return;
    // The viewport origin is in printer pixels, so it is converted and then moved by the page's
    // offset. The window origin is in logical units, which both contexts share, and is copied as
    // it is.
    Point origin = m_hAttribDC->GetViewportOrg();
    PrinterDPtoScreenDP(&origin);
    m_hDC->SetViewportOrg(origin.x + m_topLeft.x, origin.y + m_topLeft.y);
    const Point window = m_hAttribDC->GetWindowOrg();
    m_hDC->SetWindowOrg(window.x, window.y);
}

void CKVPreviewDC::MirrorFont()
{
    if (!m_hAttribDC) return;
    if (!m_printerFont) {
        // SelectStockObject sets m_printerFont and calls back here, and that second pass gets
        // beyond this test.
        if (GetStockObject(DEVICE_DEFAULT_FONT)) SelectStockObject(DEVICE_DEFAULT_FONT);
        return;
    }
    if (!m_hDC || m_hDC == m_hAttribDC) return;

    TextMetric printer;
    m_hAttribDC->GetTextMetrics(&printer);
    const LogFont selected = m_hAttribDC->GetCurrentLogFont();
    LogFont wanted;
    const std::string face = m_hAttribDC->GetTextFace();
    plat::CopyUtf8(wanted.lfFaceName, LF_FACESIZE, face);
    // A negative lfHeight asks for the character height without internal leading: a cell of 120
    // with 20 of leading gives -100.
    wanted.lfHeight = printer.tmHeight < 0 ? printer.tmHeight : -(printer.tmHeight - printer.tmInternalLeading);
    // Both contexts share one font engine: a width the host left to the font stays so,
    // since an explicit average width would stretch the screen face.
    wanted.lfWidth = selected.lfWidth ? printer.tmAveCharWidth : 0;
    wanted.lfWeight = printer.tmWeight;
    wanted.lfItalic = printer.tmItalic;
    wanted.lfUnderline = printer.tmUnderlined;
    wanted.lfStrikeOut = printer.tmStruckOut;
    wanted.lfCharSet = printer.tmCharSet;
    wanted.lfPitchAndFamily = printer.tmPitchAndFamily;
    wanted.lfEscapement = selected.lfEscapement;
    wanted.lfOrientation = selected.lfOrientation;

    auto font = std::make_unique<Font>(wanted);
    // The new font is selected before m_screenFont is replaced at the end, so the old one is out
    // of the context by the time it is deleted.
    m_hDC->SelectFont(font.get());

    TextMetric screen;
    m_hDC->GetTextMetrics(&screen);
    int actual = screen.tmHeight < 0 ? -screen.tmHeight : screen.tmHeight - screen.tmInternalLeading;
    int desired = -wanted.lfHeight;
    const Size viewport = m_hDC->GetViewportExt();
    const Size window = m_hDC->GetWindowExt();
    // Heights are compared in screen pixels, so a difference too small to show is ignored: at 480
    // / 6000, heights of 100 and 104 both come to 8. The absolute values allow for mappings whose
    // y axis points up.
    actual = MultMultDivDiv(actual, std::abs(viewport.cy), 1, std::abs(window.cy), 1);
    desired = MultMultDivDiv(desired, std::abs(viewport.cy), 1, std::abs(window.cy), 1);
    if (desired < actual) {
        // The face was replaced by one too large for the cell: let the size decide.
        wanted.lfFaceName[0] = '\0';
        wanted.lfPitchAndFamily = (wanted.lfPitchAndFamily & 0xF0) == FF_DECORATIVE ? FF_DECORATIVE : 0;
        auto smaller = std::make_unique<Font>(wanted);
        m_hDC->SelectFont(smaller.get());
        font = std::move(smaller);
    }
    m_screenFont = std::move(font);
}

void CKVPreviewDC::MirrorAttributes()
{
    // Brings a newly attached context up to date with what the printer already has selected. A
    // null pen or brush leaves the screen's own in place.
    if (!m_hAttribDC || !m_hDC || m_hDC == m_hAttribDC) return;
    if (Pen* pen = m_hAttribDC->GetCurrentPen()) m_hDC->SelectPen(pen);
    if (Brush* brush = m_hAttribDC->GetCurrentBrush()) m_hDC->SelectBrush(brush);
    m_hDC->SetROP2(m_hAttribDC->GetROP2());
    m_hDC->SetBkMode(m_hAttribDC->GetBkMode());
    m_hDC->SetTextAlign(m_hAttribDC->GetTextAlign());
    m_hDC->SetPolyFillMode(m_hAttribDC->GetPolyFillMode());
    m_hDC->SetStretchBltMode(m_hAttribDC->GetStretchBltMode());
    m_hDC->SetTextColor(m_hAttribDC->GetNearestColor(m_hAttribDC->GetTextColor()));
    m_hDC->SetBkColor(m_hAttribDC->GetNearestColor(m_hAttribDC->GetBkColor()));
}

// ---- clipping tests --------------------------------------------------------------------

bool CKVPreviewDC::PtVisible(int x, int y) const { return m_hDC && m_hDC->PtVisible(x, y); }

bool CKVPreviewDC::RectVisible(const Rect* rect) const { return m_hDC && rect && m_hDC->RectVisible(*rect); }

// ---- text ------------------------------------------------------------------------------

std::string CKVPreviewDC::MeasuringState() const
{
    // The bytes are only compared with the last state, never read back. Both contexts are
    // dereferenced, so both must be set; ExtTextOut and TabbedTextOut see to that before
    // ComputeDeltas runs.
    std::string state;
    for (const GdiContext* context : {m_hAttribDC, m_hDC}) {
        const LogFont font = context->GetCurrentLogFont();
        const int numbers[] = {context->GetMapMode(),
                               context->GetWindowExt().cx,
                               context->GetWindowExt().cy,
                               context->GetViewportExt().cx,
                               context->GetViewportExt().cy,
                               context->GetTextCharacterExtra(),
                               context->GetDeviceCaps(LOGPIXELSX),
                               context->GetDeviceCaps(LOGPIXELSY)};
        state.append(reinterpret_cast<const char*>(&context), sizeof context);
        state.append(reinterpret_cast<const char*>(&font), sizeof font);
        state.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    }
    return state;
}

// Walks the text once, cutting it into runs at break characters and tabs, whose space goes to the
// advance of the character before. For "ab cd" with letters 10 wide, a space 5 wide, no overhang
// and equal widths on both contexts, output is "abcd", the advances are 10, 15, 10, 10 and the
// extent is 45. Both buffers need room for the count bytes passed in; count comes back as the
// number of bytes written.
Size CKVPreviewDC::ComputeDeltas(int& x, const char* text, int& count, bool tabbed, int tabCount, const int* tabStops,
                                 int tabOrigin, char* output, int* widths, int& rightFixUp)
{
    TextMetric printer;
    TextMetric screen;
    m_hAttribDC->GetTextMetrics(&printer);
    m_hDC->GetTextMetrics(&screen);
    const int height = m_hAttribDC->GetTextExtent("A", 1).cy;
    const UINT align = m_hAttribDC->GetTextAlign();
    // Under TA_UPDATECP drawing starts at the current position and ignores the x passed in, so the
    // layout must start there too.
    if (align & TA_UPDATECP) x = m_hDC->GetCurrentPosition().x;

    int defaultTab = 0;
    if (tabbed) {
        defaultTab = (tabCount == 1 && tabStops)
                         ? tabStops[0]
                         : LOWORD(static_cast<uintptr_t>(m_hAttribDC->GetTabbedTextExtent("\t", 1, 0, nullptr).cx));
    }
    const auto nextTabStop = [&](int position) {
        // Past the last explicit stop the default spacing applies: with a spacing of 80 and an
        // origin of 0, 200 goes to (200 / 80 + 1) * 80 = 240, and 160, already on a stop, also
        // moves on to 240.
        const int relative = position - tabOrigin;
        for (int i = 0; tabStops && tabCount > 1 && i < tabCount; ++i)
            if (tabStops[i] > relative) return tabStops[i] + tabOrigin;
        if (defaultTab <= 0) return position;
        return (relative / defaultTab + 1) * defaultTab + tabOrigin;
    };
    const char breakChar = printer.tmBreakChar ? static_cast<char>(printer.tmBreakChar) : ' ';

    std::string state = MeasuringState();
    if (state != m_charWidthsState) {
        m_charWidths.clear();
        m_charWidthsState = std::move(state);
    }

    const int start = x;
    int position = x;
    int startOffset = 0;
    int outBytes = 0;
    int previous = -1; // first byte of the last output character
    int runStart = 0;
    int runPosition = x;
    // The printer extent of the run so far: every advance is whole, so a run measures the
    // sum of its characters' extents.
    int runExtent = 0;
    // A character's printer and screen widths, each measured once.
    const auto widthsAt = [&](int i, int length) {
        // The length sits in the upper half of the key. At most four bytes are copied over its
        // start, the lower half on a little-endian machine, so the length stays intact.
        uint64_t key = uint64_t(length) << 32;
        std::memcpy(&key, text + i, size_t(length));
        auto [known, isNew] = m_charWidths.try_emplace(key);
        if (isNew)
            known->second = {m_hAttribDC->GetTextExtent(text + i, length).cx - printer.tmOverhang,
                             m_hDC->GetTextExtent(text + i, length).cx - screen.tmOverhang};
        return known->second;
    };
    for (int i = 0; i < count;) {
        const int length = Utf8CharLength(text, i, count);
        const bool isBreak = length == 1 && text[i] == breakChar;
        const bool isTab = tabbed && length == 1 && text[i] == '\t';
        if (isBreak || isTab) {
            if (isBreak) runExtent += widthsAt(i, length).first + printer.tmOverhang;
            const int runBytes = i - runStart + (isBreak ? 1 : 0);
            const int extent = runBytes > 0 ? runExtent - printer.tmOverhang : 0;
            runExtent = 0;
            int target = runPosition + extent;
            if (isTab) target = nextTabStop(target);
            // Whatever the advances so far fall short of the target goes to the last drawn
            // character. Separators at the start of the text have no such character, so their
            // width collects in startOffset.
            const int gain = target - position;
            if (previous >= 0) widths[previous] += gain;
            else startOffset += gain;
            position = target;
            runStart = i + length;
            runPosition = target;
        } else {
            const auto [printerWidth, screenWidth] = widthsAt(i, length);
            runExtent += printerWidth + printer.tmOverhang;
            std::memcpy(output + outBytes, text + i, length);
            widths[outBytes] = printerWidth;
            for (int k = 1; k < length; ++k) widths[outBytes + k] = 0;
            if (previous >= 0) {
                // Centre the screen glyph in the printer's cell.
                const int half = (printerWidth - screenWidth) / 2;
                widths[outBytes] -= half;
                widths[previous] += half;
            }
            previous = outBytes;
            outBytes += length;
            position += printerWidth;
        }
        i += length;
    }

    const Size extent(position - start, height);
    // Leading separators are not drawn, so x makes up for them. Left-aligned text moves by the
    // full offset and centred text by half, as losing 10 on the left moves the centre by 5.
    // Right-aligned text keeps its right edge.
    switch (align & TA_CENTER) {
    case TA_CENTER: x += startOffset / 2; break;
    case TA_RIGHT: rightFixUp = startOffset; break;
    default: x += startOffset; break;
    }
    if (align & TA_UPDATECP) m_hDC->MoveTo(x, m_hDC->GetCurrentPosition().y);
    count = outBytes;
    return extent;
}

bool CKVPreviewDC::TextOut(int x, int y, const char* text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, count, nullptr);
}

bool CKVPreviewDC::ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count,
                              const int* widths)
{
    if (!m_hDC) return false;
    if (widths || !m_hAttribDC || m_hDC == m_hAttribDC)
        return m_hDC->ExtTextOut(x, y, options, rect, text, count, widths);
    if (!text) return false;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    if (count == 0) return true;
    std::vector<char> output;
    std::vector<int> deltas;
    try {
        output.resize(count);
        deltas.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    int rightFixUp = 0;
    ComputeDeltas(x, text, count, false, 0, nullptr, 0, output.data(), deltas.data(), rightFixUp);
    const bool drawn = m_hDC->ExtTextOut(x, y, options, rect, output.data(), count, deltas.data());
    // Right-aligned drawing under TA_UPDATECP moves the current position left by the drawn width,
    // which lacks the leading separators; this takes it the rest of the way.
    if (rightFixUp != 0 && drawn && (m_hAttribDC->GetTextAlign() & TA_UPDATECP)) {
        const Point current = m_hDC->GetCurrentPosition();
        m_hDC->MoveTo(current.x - rightFixUp, current.y);
    }
    return drawn;
}

Size CKVPreviewDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                                 int tabOrigin)
{
    if (!m_hDC || !text) return {};
    if (!m_hAttribDC || m_hDC == m_hAttribDC)
        return m_hDC->TabbedTextOut(x, y, text, count, tabCount, tabStops, tabOrigin);
    if (count < 0) count = static_cast<int>(std::strlen(text));
    if (count < 1) return {};
    std::vector<char> output;
    std::vector<int> deltas;
    try {
        output.resize(count);
        deltas.resize(count);
    } catch (const std::bad_alloc&) {
        return {};
    }
    int rightFixUp = 0;
    const Size extent =
        ComputeDeltas(x, text, count, true, tabCount, tabStops, tabOrigin, output.data(), deltas.data(), rightFixUp);
    const bool drawn = m_hDC->ExtTextOut(x, y, 0, nullptr, output.data(), count, deltas.data());
    if (rightFixUp != 0 && drawn && (m_hAttribDC->GetTextAlign() & TA_UPDATECP)) {
        const Point current = m_hDC->GetCurrentPosition();
        m_hDC->MoveTo(current.x - rightFixUp, current.y);
    }
    return extent;
}

int CKVPreviewDC::DrawText(const char* text, int count, Rect* rect, UINT format)
{
    if (!m_hDC) return 0;
    const int result = m_hDC->DrawText(text, count, rect, format);
    // The screen context alone draws the text, so the printer's current position has to be brought
    // along for later calls that use it.
    if (m_hAttribDC && m_hAttribDC != m_hDC) {
        const Point current = m_hDC->GetCurrentPosition();
        m_hAttribDC->MoveTo(current.x, current.y);
    }
    return result;
}

bool CKVPreviewDC::GrayString(Brush*, const char* text, int count, int x, int y, int, int)
{
    return TextOut(x, y, text, count);
}

int CKVPreviewDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    if (!PreviewPassesEscape(escape)) return 0;
    return PrinterEscape(m_hAttribDC, escape, inputSize, input, output);
}
