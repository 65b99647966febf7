#pragma once
// The device context a host draws into during a print preview. The printer is the
// attribute context: every query (metrics, capabilities, mapping, text widths) is answered
// at printer resolution. The window's paint context is the output context: drawing goes
// to the screen, whose mapping follows the printer's scaled by the preview's zoom. Text is
// placed with the printer's character widths, so lines break and align on screen as they
// will on paper.

#include "platform/gdi/DeviceContext.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

class CKVPreviewDC : public plat::DeviceContext {
public:
    CKVPreviewDC();
    ~CKVPreviewDC() override;

    void SetAttribDC(plat::GdiContext* printer) override;
    void SetOutputDC(plat::GdiContext* screen) override;
    void ReleaseOutputDC() override;

    int SaveDC() override;
    bool RestoreDC(int level) override;

    using DeviceContext::SelectObject;
    plat::GdiObject* SelectStockObject(int index) override;
    plat::Font* SelectObject(plat::Font* font) override;

    COLORREF SetBkColor(COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;

    using DeviceContext::SetViewportExt;
    using DeviceContext::SetViewportOrg;
    using DeviceContext::SetWindowExt;
    int SetMapMode(int mode) override;
    plat::Point SetViewportOrg(int x, int y) override;
    plat::Point OffsetViewportOrg(int dx, int dy) override;
    plat::Size SetViewportExt(int cx, int cy) override;
    plat::Size ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    plat::Size SetWindowExt(int cx, int cy) override;
    plat::Size ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

    bool PtVisible(int x, int y) const override;
    bool RectVisible(const plat::Rect* rect) const override;

    using DeviceContext::DrawText;
    using DeviceContext::TextOut;
    bool TextOut(int x, int y, const char* text, int count) override;
    bool ExtTextOut(int x, int y, UINT options, const plat::Rect* rect, const char* text, int count,
                    const int* widths) override;
    plat::Size TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                             int tabOrigin) override;
    int DrawText(const char* text, int count, plat::Rect* rect, UINT format) override;
    bool GrayString(plat::Brush* brush, const char* text, int count, int x, int y, int width, int height) override;
    // Only the printer's query and page escapes reach it; every other code answers 0.
    int Escape(int escape, int inputSize, const char* input, void* output) override;

    // The zoom: screen pixels per printer pixel, scaled by the two resolutions.
    void SetScaleRatio(int numerator, int denominator);
    // Where the page's top-left corner lies on the screen (device pixels).
    void SetTopLeftOffset(plat::Point offset);
    // Clips the screen to the printer's printable page.
    void ClipToPage();
    // A printer device point as a screen device point (without the top-left offset).
    void PrinterDPtoScreenDP(plat::Point* point) const;

private:
    void MirrorMappingMode(bool recompute);
    void MirrorViewportOrg();
    void MirrorFont();
    void MirrorAttributes();
    // Lays out text with printer widths: fills output (the characters drawn, separators
    // left out) and widths (one per output byte; a character's width on its first byte),
    // moves x for alignment and returns the printer extent of the text.
    plat::Size ComputeDeltas(int& x, const char* text, int& count, bool tabbed, int tabCount, const int* tabStops,
                             int tabOrigin, char* output, int* widths, int& rightFixUp);
    int ScreenDpi(int index) const;
    // What a character's printer and screen widths depend on: both contexts' fonts,
    // mappings, spacing and resolutions.
    std::string MeasuringState() const;

    int m_scaleNum = 1;
    int m_scaleDen = 1;
    int m_savedOutputState = 0;
    int m_saveDelta = 0x7FFF;
    plat::Point m_topLeft{8, 8};
    std::unique_ptr<plat::Font> m_screenFont;
    plat::Font* m_printerFont = nullptr;
    plat::Size m_windowExt{1, 1};
    plat::Size m_viewportExt{1, 1};
    // Printer and screen widths of single characters (their UTF-8 bytes and length as the
    // key), measured under m_charWidthsState.
    std::string m_charWidthsState;
    std::unordered_map<uint64_t, std::pair<int, int>> m_charWidths;
};
