// The preview: opening and closing, page layout and painting of the paper, with the
// host drawing each page into the preview device context.
#include "controls/print/CKVPreviewDC.h"
#include "controls/print/CPressboxCtrl.h"
#include "controls/print/api/Pressbox.h"
#include "controls/print/PressboxWindow.h"
#include "controls/print/ScaleMath.h"
#include "platform/gdi/GdiContext.h"
#include "platform/print/PrinterEscapes.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

using namespace plat;

namespace {

// Opens a preview by preparing a print job whose drawing goes to the screen, then lays out and
// paints the sheets when the window repaints. The printer context supplies the measurements, while
// m_previewDC carries the host's drawing to whichever output is set at the moment. Layout is lazy:
// a zero sizeScaleRatio.cx makes DrawPreview call PositionPage, which measures the paper before
// SetScaledSize places it. Painting does nothing until an opening has succeeded.
constexpr int kPreviewMargin = 8;
constexpr int kPreviewGap = 8;
constexpr int kPreviewFrame = 3; // frame and shadow round a page

int ScreenPixelsPerInch(int index)
{
    static const int x = GdiContext::ForScreen()->GetDeviceCaps(LOGPIXELSX);
    static const int y = GdiContext::ForScreen()->GetDeviceCaps(LOGPIXELSY);
    return index == LOGPIXELSX ? x : y;
}

} // namespace

// An open preview makes the call do nothing. The view state is reset before SetPrintView, which
// reads m_maxPages and the zoom state; a failed opening is undone through ClosePrintPreview.
void CPressboxCtrl::PrintPreview()
{
    if (m_previewInfo) return;
    m_pages[0] = m_pages[1] = PreviewPage();
    m_zoomState = 0;
    m_maxPages = 2;
    m_center = true;
    m_insideUpdate = false;
    m_previewPageCount = 0;
    m_autoZoom = true;
    m_zoomRate = 100;
    m_lock = true;
    m_scrollPos = Point();
    const bool opened = SetPrintView();
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    if (opened) {
        if (const HWND parent = GetParent(hwnd)) {
            InvalidateRect(parent, nullptr, TRUE);
            UpdateWindow(parent);
        }
    } else {
        ClosePrintPreview();
    }
    if (hwnd) EnableWindow(hwnd, TRUE);
}

bool CPressboxCtrl::SetPrintView()
{
    // Set before the first step that can fail, since ClosePrintPreview returns at once without it
    // and could not clean up a half-opened preview.
    m_previewInfo = std::make_unique<CPrintInfo>();
    m_previewInfo->m_bPreview = true;
    m_previewDC = std::make_unique<CKVPreviewDC>();
    if (!PreparePrintJob(*m_previewInfo)) return false;

    m_printerDC = m_previewInfo->m_dc.get();
    m_previewDC->SetAttribDC(m_printerDC->GetSafeHdc());
    m_previewDC->m_bPrinting = true;
    m_printerDC->m_bPrinting = true;
    // BeginPrinting runs with the printer's measurements and the screen as output. SaveDC and
    // RestoreDC bracket the event to undo what it changes in the printer context.
    const int saved = m_printerDC->SaveDC();
    const auto screen = GdiContext::ForScreen();
    m_previewDC->SetOutputDC(screen.get());
    FireWithDC(DISPID_PRESSBOXEVENT_BEGINPRINTING, m_previewDC.get());
    m_previewDC->ReleaseOutputDC();
    m_printerDC->RestoreDC(saved);

    m_printerDpi = Point(m_printerDC->GetDeviceCaps(LOGPIXELSX), m_printerDC->GetDeviceCaps(LOGPIXELSY));
    // m_pages has two records, so a count of 0 becomes 1 and 5 becomes 2. DoZoom shows one page
    // while zoomed and takes the count back from m_zoomOutPages.
    m_pagesShown = std::clamp(m_previewInfo->m_nNumPreviewPages, 1u, m_maxPages);
    m_zoomOutPages = m_pagesShown;
    m_totalDev = Size(1, 1);
    SetVerticalPageRange();
    SetPreviewPage(m_pageInWork, true);
    return true;
}

void CPressboxCtrl::ClosePrintPreview()
{
    if (!m_previewInfo) return;
    FireWithDC(DISPID_PRESSBOXEVENT_ENDPRINTING, m_previewDC.get());
    // m_printerDC only borrows the context held by m_previewInfo, so it is cleared, and the
    // preview context lets go of the handle, before the record is destroyed.
    m_printerDC = nullptr;
    if (m_previewDC) m_previewDC->ReleaseAttribDC();
    m_previewInfo.reset();
    m_previewDC.reset();
    if (m_magnifier) {
        // The arrow goes up first because a cursor that is in use must not be destroyed.
        SetCursor(LoadStandardCursor(IDC_ARROW));
        DestroyCursor(m_magnifier);
        m_magnifier = nullptr;
    }
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    if (const HWND parent = GetParent(hwnd)) {
        InvalidateRect(parent, nullptr, TRUE);
        UpdateWindow(parent);
    }
    ShowWindow(hwnd, SW_HIDE);
    EnableWindow(hwnd, FALSE);
}

void CPressboxCtrl::SetVerticalPageRange()
{
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    // Scroll messages carry the thumb as a signed 16-bit number, so a bar reaches page 0x7FFF at
    // most; 40000 pages get no page bar. A minimum above the maximum wraps to a huge difference
    // and fails too.
    const bool fits = m_maxPage < 0x8000 && m_maxPage - m_minPage <= 0x7FFF;
    if (fits && (m_maxPage != m_minPage || HostBars())) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = static_cast<int>(m_minPage);
        info.nMax = static_cast<int>(m_maxPage);
        info.nPage = 1;
        info.nPos = static_cast<int>(std::clamp(m_currentPage, m_minPage, m_maxPage));
        SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
        if (HostBars()) EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
        else ShowScrollBar(hwnd, SB_VERT, TRUE);
    } else {
        ShowOrDisableBar(SB_VERT, false);
    }
    ShowOrDisableBar(SB_HORZ, false);
}

void CPressboxCtrl::SetPreviewPage(unsigned long page, bool clearRatios)
{
    // Applying the minimum last gives m_minPage even for a reversed range, where std::clamp would
    // be undefined.
    m_currentPage = std::max(std::min(page, m_maxPage), m_minPage);
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    const bool pageBar = hwnd && (HostBars() || m_window->OwnScrollBar(SB_VERT, false));
    // In the zoomed states the vertical bar holds a pixel offset, so the page number is written to
    // it in whole-page mode alone.
    if (m_zoomState == PRESSBOX_ZOOM_WHOLEPAGE && pageBar)
        SetScrollPos(hwnd, SB_VERT, static_cast<int>(m_currentPage), TRUE);
    if (clearRatios) m_pages[0].sizeScaleRatio.cx = m_pages[1].sizeScaleRatio.cx = 0;
    if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

// Gives the room for one page and, as a side effect, sets m_secondPageOffset for SetScaledSize.
// Two pages in a width of 616 get (616 - 16 - 8) / 2 = 296 each, and the second starts 304 further
// right, leaving the gap of 8.
Size CPressboxCtrl::CalcPageDisplaySize()
{
    Rect client = m_window ? m_window->ClientArea() : Rect();
    // The true client size: the control's own bars take no room from the pages.
    for (int bar : {SB_HORZ, SB_VERT}) {
        ScrollBar* own = m_window && !HostBars() ? m_window->OwnScrollBar(bar, false) : nullptr;
        if (own && IsWindowVisible(own->GetSafeHwnd())) {
            if (bar == SB_VERT) client.right += GetSystemMetrics(SM_CXVSCROLL);
            else client.bottom += GetSystemMetrics(SM_CYHSCROLL);
        }
    }
    int width = client.Width();
    const int height = client.Height();
    if (m_zoomState == 0 && m_maxPage != PRESSBOX_UNKNOWN_PAGE_COUNT && m_maxPage != m_minPage && !HostBars())
        width -= GetSystemMetrics(SM_CXVSCROLL);
    m_secondPageOffset = (width - kPreviewMargin) / 2;
    if (m_pagesShown == 2) return Size((width - 2 * kPreviewMargin - kPreviewGap) / 2, height - 2 * kPreviewMargin);
    return Size(width - 2 * kPreviewMargin, height - 2 * kPreviewMargin);
}

// Fits by height first and falls back to width if the result is too wide. A page of 816 x 1056 in
// 400 x 600 would be about 464 wide at 600/1056, so the ratio becomes 400/816.
Size CPressboxCtrl::CalcScaleRatio(Size display, Size page) const
{
    Size ratio(display.cy, page.cy);
    if (page.cy != 0 && pressbox::MulDiv(page.cx, ratio.cx, ratio.cy) > display.cx) ratio = Size(display.cx, page.cx);
    return ratio;
}

void CPressboxCtrl::PositionPage(unsigned index)
{
    const Size display = CalcPageDisplaySize();
    Point physical;
    m_previewDC->Escape(GETPHYSPAGESIZE, 0, nullptr, &physical);
    PreviewPage& page = m_pages[index];
    // Printer units become inches and then screen pixels: 5100 units at 600 per inch are 8.5
    // inches, or 816 pixels on a 96 dpi screen.
    page.sizeUnscaled = Size(pressbox::MulDiv(physical.x, ScreenPixelsPerInch(LOGPIXELSX), m_printerDpi.x),
                             pressbox::MulDiv(physical.y, ScreenPixelsPerInch(LOGPIXELSY), m_printerDpi.y));
    page.sizeZoomOutRatio = CalcScaleRatio(display, page.sizeUnscaled);
    SetScaledSize(index);
}

void CPressboxCtrl::SetScaledSize(unsigned index)
{
    const Size display = CalcPageDisplaySize();
    PreviewPage& page = m_pages[index];
    Size ratio;
    switch (m_zoomState) {
    case PRESSBOX_ZOOM_WHOLEPAGE: ratio = page.sizeZoomOutRatio; break;
    case PRESSBOX_ZOOM_PAGEWIDTH:
        ratio = Size(display.cx, page.sizeUnscaled.cx);
        // A page narrower in proportion than the window overflows downwards when fitted to the
        // width, so room is kept for the vertical bar. For 816 x 1056 in 800 x 600, with a bar of
        // 17, the numerator is 800 - 17 - 3 = 780.
        if (page.sizeUnscaled.cy > 0 && display.cy > 0 &&
            static_cast<double>(page.sizeUnscaled.cx) / page.sizeUnscaled.cy <
                static_cast<double>(display.cx) / display.cy)
            ratio.cx -= GetSystemMetrics(SM_CXVSCROLL) + 3;
        break;
    default: ratio = Size(m_zoomRate, 100); break;
    }
    page.sizeScaleRatio = ratio;
    // The fitted states write their percentage back, and the paper below is sized from that whole
    // percent. A zero denominator keeps the old rate.
    if (m_zoomState != PRESSBOX_ZOOM_RATE && ratio.cy != 0) m_zoomRate = pressbox::MulDiv(ratio.cx, 100, ratio.cy);

    const Size scaled(pressbox::MulDiv(page.sizeUnscaled.cx, m_zoomRate, 100),
                      pressbox::MulDiv(page.sizeUnscaled.cy, m_zoomRate, 100));
    page.rectScreen = Rect(kPreviewMargin, kPreviewMargin, scaled.cx + kPreviewMargin + kPreviewFrame,
                           scaled.cy + kPreviewMargin + kPreviewFrame);
    if (m_zoomState == PRESSBOX_ZOOM_WHOLEPAGE) {
        int dx = (display.cx - page.rectScreen.Width()) / 2 - 1;
        const int dy = (display.cy - page.rectScreen.Height()) / 2 - 1;
        if (index == 1) dx += m_secondPageOffset;
        page.rectScreen.Offset(dx, dy);
    } else {
        // This can pull m_scrollPos back, which is why DrawPreview works out its origin again
        // after PositionPage.
        SetScrollSizes(
            Size(page.rectScreen.Width() + 2 * kPreviewMargin, page.rectScreen.Height() + 2 * kPreviewMargin), display,
            Size(display.cx / 10, display.cy / 10));
    }
    FireZoomChanged();
}

void CPressboxCtrl::OnPaint(QPainter& painter)
{
    const auto dc = DeviceContext::ForPainter(&painter);
    if (m_window) dc->FillSolidRect(m_window->ClientArea(), GetSysColor(COLOR_BTNFACE));
    OnPrepareDC(dc.get(), nullptr);
    DrawPreview(dc.get());
}

void CPressboxCtrl::DrawPreview(DeviceContext* dc)
{
    if (!m_printerDC || !m_previewInfo) return;
    Point origin = dc->GetViewportOrg();
    Pen framePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWFRAME));
    Pen shadowPen(PS_SOLID, 3, GetSysColor(COLOR_BTNSHADOW));
    m_previewInfo->m_bContinuePrinting = true;

    for (unsigned i = 0; i < m_pagesShown; ++i) {
        const int savedPrinter = m_printerDC->SaveDC();
        m_previewDC->SetOutputDC(dc->GetSafeHdc());
        const unsigned long pageNumber = m_currentPage + i;
        m_previewInfo->m_nCurPage = static_cast<unsigned>(pageNumber);
        m_pageInWork = pageNumber;
        if (pageNumber <= m_maxPage) OnPrepareDC(m_previewDC.get(), m_previewInfo.get());
        Rect draw(0, 0, m_previewDC->GetDeviceCaps(HORZRES), m_previewDC->GetDeviceCaps(VERTRES));
        m_previewDC->DPtoLP(&draw);
        m_previewInfo->m_rectDraw = draw;

        const int savedPaint = dc->SaveDC();
        if (m_pages[i].sizeScaleRatio.cx == 0) {
            PositionPage(i);
            if (m_zoomState != PRESSBOX_ZOOM_WHOLEPAGE) origin = Point(-m_scrollPos.x, -m_scrollPos.y);
        }
        const Rect r = m_pages[i].rectScreen;
        dc->SetMapMode(MM_TEXT);
        dc->SetViewportOrg(origin.x, origin.y);
        dc->SetWindowOrg(0, 0);
        dc->SelectStockObject(HOLLOW_BRUSH);
        dc->SelectObject(&framePen);
        dc->Rectangle(r);
        dc->SelectObject(&shadowPen);
        dc->MoveTo(r.right + 1, r.top + 3);
        dc->LineTo(r.right + 1, r.bottom + 1);
        dc->MoveTo(r.left + 3, r.bottom + 1);
        dc->LineTo(r.right + 1, r.bottom + 1);
        dc->SelectStockObject(BLACK_PEN);
        dc->FillRect(Rect(r.left + 1, r.top + 1, r.right - 2, r.bottom - 2),
                     static_cast<Brush*>(GetStockObject(WHITE_BRUSH)));
        // Takes the local pens out of the context before they are destroyed and clears the frame's
        // settings for the host's drawing.
        dc->RestoreDC(savedPaint);

        // The paper is already drawn, so a second sheet past the end stays blank. If the first
        // sheet does not exist, the preview steps back: a stop at page 6 shows page 5.
        if (!m_previewInfo->m_bContinuePrinting || pageNumber > m_maxPage) {
            m_previewDC->ReleaseOutputDC();
            m_printerDC->RestoreDC(savedPrinter);
            if (i == 0 && m_currentPage > 1) SetPreviewPage(m_currentPage - 1, true);
            break;
        }

        m_previewDC->SetScaleRatio(m_pages[i].sizeScaleRatio.cx, m_pages[i].sizeScaleRatio.cy);
        Point offset;
        m_previewDC->Escape(GETPRINTINGOFFSET, 0, nullptr, &offset);
        m_previewDC->PrinterDPtoScreenDP(&offset);
        // The printable area starts inside the paper by the printing offset: 9 pixels of offset,
        // r.left at 8 and origin.x at 0 give 9 + 8 + 1 = 18.
        offset.x += r.left + 1 + origin.x;
        offset.y += r.top + 1 + origin.y;
        m_previewDC->SetTopLeftOffset(offset);
        m_previewDC->ClipToPage();
        FireWithDC(DISPID_PRESSBOXEVENT_DRAW, m_previewDC.get());
        m_previewDC->ReleaseOutputDC();
        m_printerDC->RestoreDC(savedPrinter);
    }
}
