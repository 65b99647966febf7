#pragma once
// The device-context class the components draw with (what the class library calls a DC
// object). It holds two raw contexts: the output context, which every drawing call goes
// to, and the attribute context, which answers every query (text metrics, device
// capabilities, mapping, clip tests). Normally both are the same context. A print preview
// derives from this class, keeps the printer as the attribute context and the screen as
// the output context, and overrides the virtual operations below to mirror one onto the
// other.
//
// Attribute changes (mapping, selected objects, colours, modes) go to both contexts when
// they differ, and return the attribute context's previous value; drawing goes to the
// output context only; queries read the attribute context.

#include "platform/gdi/GdiContext.h"

#include <memory>
#include <span>
#include <string>

class QImage;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QPageLayout;

namespace plat {

class DeviceContext {
public:
    // An empty context: attach raw contexts with Attach / SetOutputDC / SetAttribDC or make
    // it a memory context with CreateCompatibleDC.
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // ---- creation (the context owns the raw context it makes) --------------------------
    static std::unique_ptr<DeviceContext> ForImage(QImage* image);
    static std::unique_ptr<DeviceContext> ForPaintDevice(QPaintDevice* device);
    static std::unique_ptr<DeviceContext> ForPainter(QPainter* painter);
    // A printer or PDF writer; IsPrinting() is true.
    static std::unique_ptr<DeviceContext> ForPrinter(QPagedPaintDevice* device, PrintJobControl job = {});
    // A printer's metrics without a print job (IsPrinting() is false; nothing is drawn).
    static std::unique_ptr<DeviceContext> ForPrinterInformation(const QPageLayout& layout, int dotsPerInch);
    // The screen context (queries, text measuring; draws nothing).
    static std::unique_ptr<DeviceContext> ForScreen();
    // Takes ownership of raw and uses it as both contexts.
    static std::unique_ptr<DeviceContext> Adopt(std::unique_ptr<GdiContext> raw, bool printing = false);

    // ---- the two raw contexts ----------------------------------------------------------
    GdiContext* m_hDC = nullptr;       // output
    GdiContext* m_hAttribDC = nullptr; // attribute
    bool m_bPrinting = false;

    GdiContext* GetSafeHdc() const { return m_hDC; }
    // Uses raw (not owned) as both contexts.
    bool Attach(GdiContext* raw);
    // Forgets both contexts without deleting them; returns the output context.
    GdiContext* Detach();
    virtual void SetAttribDC(GdiContext* raw);
    virtual void SetOutputDC(GdiContext* raw);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    bool IsPrinting() const { return m_bPrinting; }
    // A memory context compatible with reference (the screen when null); owned.
    bool CreateCompatibleDC(const DeviceContext* reference);
    // Deletes owned raw contexts and detaches.
    bool DeleteDC();

    // ---- state -------------------------------------------------------------------------
    virtual int SaveDC();
    virtual bool RestoreDC(int level);

    // ---- objects -----------------------------------------------------------------------
    virtual GdiObject* SelectStockObject(int index);
    Pen* SelectObject(Pen* pen);
    Brush* SelectObject(Brush* brush);
    virtual Font* SelectObject(Font* font);
    Bitmap* SelectObject(Bitmap* bitmap);
    // Selects the region as the clip; returns the region type.
    int SelectObject(Region* region);
    GdiObject* SelectGdiObject(GdiObject* object);
    Palette* SelectPalette(Palette* palette, bool forceBackground);
    UINT RealizePalette();
    Pen* GetCurrentPen() const { return m_hAttribDC ? m_hAttribDC->GetCurrentPen() : nullptr; }
    Brush* GetCurrentBrush() const { return m_hAttribDC ? m_hAttribDC->GetCurrentBrush() : nullptr; }
    Font* GetCurrentFont() const { return m_hAttribDC ? m_hAttribDC->GetCurrentFont() : nullptr; }
    Bitmap* GetCurrentBitmap() const { return m_hDC ? m_hDC->GetCurrentBitmap() : nullptr; }

    // ---- colours and modes -------------------------------------------------------------
    virtual COLORREF SetBkColor(COLORREF color);
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    bool SetTextJustification(int extra, int breakCount);
    int SetTextCharacterExtra(int extra);
    Point SetBrushOrg(int x, int y);
    Point GetBrushOrg() const;
    int SetArcDirection(int direction);
    bool SetMiterLimit(float limit, float* old = nullptr);
    COLORREF GetNearestColor(COLORREF color) const;

    // ---- mapping -----------------------------------------------------------------------
    virtual int SetMapMode(int mode);
    int GetMapMode() const;
    virtual Point SetViewportOrg(int x, int y);
    Point SetViewportOrg(Point p) { return SetViewportOrg(p.x, p.y); }
    virtual Point OffsetViewportOrg(int dx, int dy);
    Point GetViewportOrg() const;
    virtual Size SetViewportExt(int cx, int cy);
    Size SetViewportExt(Size s) { return SetViewportExt(s.cx, s.cy); }
    virtual Size ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    Size GetViewportExt() const;
    Point SetWindowOrg(int x, int y);
    Point SetWindowOrg(Point p) { return SetWindowOrg(p.x, p.y); }
    Point OffsetWindowOrg(int dx, int dy);
    Point GetWindowOrg() const;
    virtual Size SetWindowExt(int cx, int cy);
    Size SetWindowExt(Size s) { return SetWindowExt(s.cx, s.cy); }
    virtual Size ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    Size GetWindowExt() const;
    void LPtoDP(Point* points, int count = 1) const;
    void LPtoDP(Rect* rect) const;
    void LPtoDP(Size* size) const;
    void DPtoLP(Point* points, int count = 1) const;
    void DPtoLP(Rect* rect) const;
    void DPtoLP(Size* size) const;

    // ---- capabilities -------------------------------------------------------------------
    int GetDeviceCaps(int index) const;

    // ---- clipping ----------------------------------------------------------------------
    virtual bool PtVisible(int x, int y) const;
    virtual bool RectVisible(const Rect* rect) const;
    int SelectClipRgn(Region* region);
    int ExtSelectClipRgn(Region* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const Rect& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const Rect& r) { return ExcludeClipRect(r.left, r.top, r.right, r.bottom); }
    int OffsetClipRgn(int dx, int dy);
    int GetClipBox(Rect* rect) const;

    // ---- drawing (output context) ---------------------------------------------------------
    Point MoveTo(int x, int y);
    Point MoveTo(Point p) { return MoveTo(p.x, p.y); }
    Point GetCurrentPosition() const;
    bool LineTo(int x, int y);
    bool LineTo(Point p) { return LineTo(p.x, p.y); }
    bool Polyline(const Point* points, int count);
    bool PolylineTo(const Point* points, int count);
    bool PolyBezier(const Point* points, int count);
    bool PolyBezierTo(const Point* points, int count);
    bool Polygon(const Point* points, int count);
    bool PolyPolygon(const Point* points, const int* counts, int polygonCount);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const Rect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const Rect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void FillRect(const Rect& rect, const Brush* brush);
    // FillRect of each of rects, on paper with the brush set once.
    void FillRects(std::span<const Rect> rects, const Brush* brush);
    void FillSolidRect(const Rect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FrameRect(const Rect& rect, const Brush* brush);
    void InvertRect(const Rect& rect);
    void DrawFocusRect(const Rect& rect);
    // A raised or sunken frame: top and left in topLeft, bottom and right in bottomRight.
    void Draw3dRect(const Rect& rect, COLORREF topLeft, COLORREF bottomRight);
    COLORREF SetPixel(int x, int y, COLORREF color);
    // SetPixel at every crossing of a column of xs and a row of ys.
    void SetPixelLattice(std::span<const int> xs, std::span<const int> ys, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    bool FillRgn(Region* region, Brush* brush);
    bool FrameRgn(Region* region, Brush* brush, int width, int height);
    bool PaintRgn(Region* region);
    bool InvertRgn(Region* region);

    // ---- paths -------------------------------------------------------------------------
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool StrokePath();
    bool FillPath();
    bool StrokeAndFillPath();
    Region* PathToRegion();
    bool SelectClipPath(int mode);

    // ---- text --------------------------------------------------------------------------
    virtual bool TextOut(int x, int y, const char* text, int count);
    bool TextOut(int x, int y, const std::string& text)
    {
        return TextOut(x, y, text.data(), static_cast<int>(text.size()));
    }
    virtual bool ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count,
                            const int* widths);
    virtual Size TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                               int tabOrigin);
    virtual int DrawText(const char* text, int count, Rect* rect, UINT format);
    int DrawText(const std::string& text, Rect* rect, UINT format)
    {
        return DrawText(text.data(), static_cast<int>(text.size()), rect, format);
    }
    virtual bool GrayString(Brush* brush, const char* text, int count, int x, int y, int width, int height);
    bool GetTextMetrics(TextMetric* metrics) const;
    bool GetOutputTextMetrics(TextMetric* metrics) const;
    bool GetOutlineTextMetrics(OutlineTextMetric* metrics) const;
    std::string GetTextFace() const;
    Size GetTextExtent(const char* text, int count) const;
    Size GetTextExtent(const std::string& text) const
    {
        return GetTextExtent(text.data(), static_cast<int>(text.size()));
    }
    Size GetOutputTextExtent(const char* text, int count) const;
    Size GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const;
    bool GetCharWidth(UINT first, UINT last, int* widths) const;

    // ---- bitmaps -----------------------------------------------------------------------
    bool BitBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    bool PatBlt(int x, int y, int width, int height, DWORD rop);
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BitmapInfo* info, UINT usage, DWORD rop);

    // ---- printing ----------------------------------------------------------------------
    int StartDoc(const std::string& documentName);
    int EndDoc();
    int AbortDoc();
    int StartPage();
    int EndPage();
    // Printer escapes: none reaches a device on this platform; returns 0.
    virtual int Escape(int escape, int inputSize, const char* input, void* output);

private:
    std::unique_ptr<GdiContext> m_owned;
};

} // namespace plat
