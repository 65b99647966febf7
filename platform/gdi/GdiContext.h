#pragma once
// A raw device context (what an HDC names): the drawing state (mapping, selected pen,
// brush, font and bitmap, colours, modes, clip region, path, current position) over a
// Qt paint target. Every drawing call maps logical coordinates to device pixels through
// the context's Mapping, then paints with QPainter (antialiasing off, so pixels land
// where the classic rules put them).
//
// Targets: a QImage (memory context; raster operations such as XOR are exact there), a
// memory context that draws into the bitmap selected into it, any QPaintDevice (a widget
// inside its paint event, a QPicture recording), an already active QPainter, a QPrinter or
// other paged device (printing, PDF), and an information context that answers queries and
// draws nothing. Targets without raster operations (printers, PDF, pictures) draw the
// XOR family as plain copies, and R2_MASKPEN / R2_MERGEPEN leave the pixels that would
// not change untouched, so two-pass transparent pattern fills still come out right.
//
// A live widget has no pixels to XOR against outside its paint event: such feedback is
// drawn into a back-buffer image of the widget (ForImage with a damage callback that
// schedules the widget's repaint), which the widget's paint event copies to the screen.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Region.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPageLayout;
class QFont;
class QPainterPath;
class QPointF;
class QRect;
class QRectF;
class QRegion;
class QTransform;

namespace plat {

struct GdiState;

// What a printer adds to a paged target beyond painting: naming the job when it starts,
// abandoning it, and asking, once the document has ended, whether the print system took
// it (EndDoc then fails when it did not). Plain PDF writers need none of them.
struct PrintJobControl {
    std::function<void(const std::string&)> setName;
    std::function<void()> abort;
    std::function<bool()> accepted;
};

class GdiContext {
public:
    // ---- creation --------------------------------------------------------------------
    // Draws into image (not owned; it must outlive the context).
    static std::unique_ptr<GdiContext> ForImage(QImage* image);
    // Draws on a paint device (not owned): a widget during its paint event, a QPicture...
    static std::unique_ptr<GdiContext> ForPaintDevice(QPaintDevice* device);
    // Draws with a painter that is already active (not owned); its state is saved when the
    // context starts and restored when it ends.
    static std::unique_ptr<GdiContext> ForPainter(QPainter* painter);
    // A printer or PDF writer (not owned). Nothing starts on the device until the first
    // drawing call or StartDoc, so the context also serves as the printer's information
    // context. Pages follow StartPage / EndPage.
    static std::unique_ptr<GdiContext> ForPagedDevice(QPagedPaintDevice* device, PrintJobControl job = {});
    // A context that only answers queries: a page layout at a resolution (a printer's
    // metrics without a print job), or the screen when layout is null.
    static std::unique_ptr<GdiContext> ForInformation(const QPageLayout* layout, int dotsPerInch);
    // The screen: 96 pixels per inch (or the primary screen's logical resolution when a
    // screen exists), for measuring text and reading screen capabilities. Draws nothing.
    static std::unique_ptr<GdiContext> ForScreen();
    // A memory context like reference (the screen when null): it draws into the bitmap
    // selected into it, initially a 1 x 1 monochrome one.
    static std::unique_ptr<GdiContext> CreateCompatible(const GdiContext* reference);

    ~GdiContext();
    GdiContext(const GdiContext&) = delete;
    GdiContext& operator=(const GdiContext&) = delete;

    // ---- capabilities -------------------------------------------------------------------
    int GetDeviceCaps(int index) const;
    // Forces a capability's answer (BITSPIXEL 8 for palette code paths, LOGPIXELSX...).
    void SetDeviceCapOverride(int index, int value);
    // Overrides applied to every screen and memory context created afterwards (tests).
    static void SetScreenCapOverride(int index, int value);
    static void ClearScreenCapOverrides();
    bool IsInformationOnly() const;
    // Whether binary and ternary raster operations work exactly on this target.
    bool SupportsRasterOps() const;
    // The image drawn into (image targets and memory contexts); null otherwise.
    QImage* TargetImage() const;
    // Called with the device rectangle each drawing call touched (back-buffer contexts use
    // it to schedule the widget's repaint).
    void SetDamageCallback(std::function<void(const Rect&)> callback);

    // ---- state -------------------------------------------------------------------------
    // Saves the whole state; returns its 1-based level, 0 on failure.
    int SaveDC();
    // Restores level (removing it and every later save) or, for a negative value, the
    // state saved that many saves ago (-1: the last save). False when there is no such save.
    bool RestoreDC(int level);
    int SaveLevel() const;

    // ---- mapping ------------------------------------------------------------------------
    int SetMapMode(int mode);
    int GetMapMode() const;
    Point SetWindowOrg(int x, int y);
    Point OffsetWindowOrg(int dx, int dy);
    Point GetWindowOrg() const;
    Point SetViewportOrg(int x, int y);
    Point OffsetViewportOrg(int dx, int dy);
    Point GetViewportOrg() const;
    // Return the previous extent; ok (when given) is false when the call was refused.
    Size SetWindowExt(int cx, int cy, bool* ok = nullptr);
    Size SetViewportExt(int cx, int cy, bool* ok = nullptr);
    Size ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom, bool* ok = nullptr);
    Size ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom, bool* ok = nullptr);
    Size GetWindowExt() const;
    Size GetViewportExt() const;
    const Mapping& GetMapping() const;
    // Puts back a mapping GetMapping gave, as RestoreDC puts back the one it saved.
    void SetMapping(const Mapping& mapping);
    void LPtoDP(Point* points, int count = 1) const;
    void DPtoLP(Point* points, int count = 1) const;
    void LPtoDP(Rect* rect) const;
    void DPtoLP(Rect* rect) const;
    void LPtoDP(Size* size) const;
    void DPtoLP(Size* size) const;

    // ---- objects -----------------------------------------------------------------------
    // Each returns the object selected before (null on a bad argument).
    Pen* SelectPen(Pen* pen);
    Brush* SelectBrush(Brush* brush);
    Font* SelectFont(Font* font);
    // Memory contexts only; the bitmap becomes the drawing target.
    Bitmap* SelectBitmap(Bitmap* bitmap);
    // Dispatches on the object's type; a region selects the clip (and returns null).
    GdiObject* SelectObject(GdiObject* object);
    GdiObject* SelectStockObject(int index);
    Palette* SelectPalette(Palette* palette, bool forceBackground);
    UINT RealizePalette();
    Pen* GetCurrentPen() const;
    Brush* GetCurrentBrush() const;
    Font* GetCurrentFont() const;
    Bitmap* GetCurrentBitmap() const;
    Palette* GetCurrentPalette() const;
    // The logical font in effect (a copy of what the selected font held when selected).
    LogFont GetCurrentLogFont() const;

    // ---- attributes --------------------------------------------------------------------
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    // Spreads extra logical units over the given number of break characters of the next
    // text output.
    bool SetTextJustification(int extra, int breakCount);
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    Point SetBrushOrg(int x, int y);
    Point GetBrushOrg() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    // Joins of geometric mitre pens longer than limit line widths are bevelled; a limit
    // below 1 is refused.
    bool SetMiterLimit(float limit, float* old = nullptr);
    float GetMiterLimit() const;
    // True-colour devices give the colour itself (palette-relative flag removed).
    COLORREF GetNearestColor(COLORREF color) const;

    // ---- lines and shapes (logical coordinates) -------------------------------------------
    Point MoveTo(int x, int y);
    Point GetCurrentPosition() const;
    bool LineTo(int x, int y);
    bool Polyline(const Point* points, int count);
    bool PolylineTo(const Point* points, int count);
    bool PolyBezier(const Point* points, int count);
    bool PolyBezierTo(const Point* points, int count);
    bool Polygon(const Point* points, int count);
    bool PolyPolygon(const Point* points, const int* counts, int polygonCount);
    bool Rectangle(int left, int top, int right, int bottom);
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    bool Ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise (in device orientation, unless AD_CLOCKWISE) from the radial
    // through (xStart, yStart) to the radial through (xEnd, yEnd).
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool FillRect(const Rect& rect, const Brush* brush);
    // A context whose output is shown shrunk (a print preview) keeps what has width on paper
    // visible: shownPixel is one pixel of the screen it is shown on, in this context's device
    // pixels (1 for the screen itself, more for a page recorded for a preview). A filled
    // rectangle is then at least one shown pixel high and wide, and a clipping rectangle at
    // least three, so a rule's band still holds the pixel its line rounds to. 0, the default,
    // maps fills and clips exactly, as printing and export need.
    void SetShownPixel(double shownPixel) { m_shownPixel = shownPixel; }
    // FillRect of each of rects: on paper a solid brush writes its colour and state once for
    // them all (the bars of a bar code).
    bool FillRects(std::span<const Rect> rects, const Brush* brush);
    bool FrameRect(const Rect& rect, const Brush* brush);
    bool InvertRect(const Rect& rect);
    // The dotted XOR focus frame.
    bool DrawFocusRect(const Rect& rect);
    COLORREF SetPixel(int x, int y, COLORREF color);
    // SetPixel at every crossing of a column of xs and a row of ys (logical): the dots of a
    // grid, thousands of them, mapped once per column and row.
    void SetPixelLattice(std::span<const int> xs, std::span<const int> ys, COLORREF color);
    // CLR_INVALID outside the target or on targets without readable pixels.
    COLORREF GetPixel(int x, int y) const;

    // ---- paths -------------------------------------------------------------------------
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool StrokePath();
    bool FillPath();
    bool StrokeAndFillPath();
    // The closed path as a new region (caller deletes); null without a path.
    Region* PathToRegion();
    bool SelectClipPath(int mode);

    // ---- regions and clipping (device units) ------------------------------------------------
    bool FillRgn(const Region* region, const Brush* brush);
    bool FrameRgn(const Region* region, const Brush* brush, int width, int height);
    bool PaintRgn(const Region* region);
    bool InvertRgn(const Region* region);
    // A copy of region becomes the clip; null removes the clip. Returns the region type.
    int SelectClipRgn(const Region* region);
    int ExtSelectClipRgn(const Region* region, int mode);
    // Logical coordinates.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int OffsetClipRgn(int dx, int dy);
    // The smallest rectangle around the visible area, in logical units.
    int GetClipBox(Rect* rect) const;
    // 1 and a copy in region when there is a clip region, 0 when there is none.
    int GetClipRgn(Region* region) const;
    bool HasClipRegion() const;
    bool PtVisible(int x, int y) const;
    bool RectVisible(const Rect& rect) const;

    // ---- text (UTF-8; counts are bytes, -1 for a zero-terminated string) ------------------
    bool GetTextMetrics(TextMetric* metrics) const;
    bool GetOutlineTextMetrics(OutlineTextMetric* metrics) const;
    std::string GetTextFace() const;
    Size GetTextExtent(const char* text, int count) const;
    Size GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const;
    // Advance widths in logical units of the characters first..last of the system code
    // page (codes 0-255).
    bool GetCharWidth(UINT first, UINT last, int* widths) const;
    bool TextOut(int x, int y, const char* text, int count);
    // widths (optional): one advance per byte of text; a multi-byte character advances by
    // the sum of its bytes' entries.
    bool ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count, const int* widths);
    Size TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops, int tabOrigin);
    // Returns the height of the text drawn (or measured with DT_CALCRECT, which updates rect).
    int DrawText(const char* text, int count, Rect* rect, UINT format);
    // Text in the grey of disabled controls.
    bool GrayString(const Brush* brush, const char* text, int count, int x, int y, int width, int height);

    // ---- bitmaps and raster operations ---------------------------------------------------
    bool BitBlt(int x, int y, int width, int height, const GdiContext* source, int xSrc, int ySrc, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, const GdiContext* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    bool PatBlt(int x, int y, int width, int height, DWORD rop);
    // Draws packed DIB bits (header, colour table in info; bits separately). Returns the
    // number of scan lines drawn, 0 on failure.
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BitmapInfo* info, UINT usage, DWORD rop);
    // Draws an image (already decoded) the same way StretchDIBits does; source in pixels.
    bool DrawImage(const Rect& dest, const QImage& image, const Rect& source, DWORD rop);

    // ---- pixels kept by callers (GdiContextPixelCopy.cpp) -----------------------------------
    // Where a drawing confined to the device rectangle area can change pixels: area cut to
    // the image and the clip. Only 32-bit image targets whose clip meets area in at most one
    // rectangle answer (format and pixelRatio name the image's kind of pixels); nullopt
    // elsewhere.
    struct PixelReach {
        Rect area;
        int format = 0;
        double pixelRatio = 1;
        bool operator==(const PixelReach&) const = default;
    };
    std::optional<PixelReach> ReachOf(const Rect& area) const;
    // The pixels of a rectangle of the image that ReachOf gave, row by row (ReadPixels
    // fills area.Width() x area.Height() values); WritePixels reports the rectangle as drawn.
    void ReadPixels(const Rect& area, uint32_t* out) const;
    void WritePixels(const Rect& area, const uint32_t* pixels);
    // Reports the rectangle as drawn, as WritePixels does, for pixels that already hold what
    // would be written.
    void KeepPixels(const Rect& area);
    // What Rectangle(left, top, right, bottom) paints on the device rectangle in MM_TEXT with
    // both origins at 0, with a solid pen of width 0 in colour and the hollow brush selected,
    // under the context's mix mode and clip, leaving the selections as they are. False, with
    // nothing painted, where Rectangle would not paint it in place: the caller draws it so.
    bool ThinFrameInPlace(const Rect& device, COLORREF colour);

    // ---- printing ----------------------------------------------------------------------
    // Paged targets: StartDoc opens the job; StartPage / EndPage bracket each page.
    // Other targets accept the calls and do nothing. Return values as the classic calls:
    // StartDoc a positive job id, the others positive on success, <= 0 on failure.
    int StartDoc(const std::string& documentName);
    int EndDoc();
    int AbortDoc();
    int StartPage();
    int EndPage();
    bool IsPagedTarget() const;

    // ---- escape hatch ------------------------------------------------------------------
    // The painter with the context's clip and antialiasing off, in device coordinates, for
    // drawing the platform has no call for (vector bar codes, images). Null for an
    // information context. Valid until the next call on this context. The caller may leave
    // the transform, clip, pen, brush and font changed (the context's calls set again what
    // they use); render hints, opacity, composition and background mode it puts back.
    QPainter* NativePainter();
    // The same painter set to draw in the caller's units (units maps them to device pixels)
    // with the context's clip narrowed to clip (in those units). A page description gets
    // the narrowed clip as one rectangle where the context's clip is one. content, when
    // given, is where everything the caller draws lies (in those units, within clip) and
    // the caller leaves the clip as it is: a page description keeps the clip it has when
    // that shows all of the content as the narrowed clip would.
    QPainter* NativePainter(const QTransform& units, const QRectF& clip, const QRectF* content = nullptr);
    // The font in effect as a Qt font of the given logical size, and the factor from its
    // units to logical units (fonts are made large and scaled, so text lays out the same
    // at every zoom).
    QFont CurrentQFont(double* logicalPerFontUnit) const;
    // Ends painting on the target (so the image or device can be read or handed on).
    void Flush();

    // The target's private description (defined inside the drawing layer).
    struct Target;

private:
    explicit GdiContext(std::unique_ptr<Target> target);

    // Painting plumbing (GdiContextPaint.cpp).
    // A painter on the target in device coordinates with the clip applied; null when
    // there is nothing to draw on. On image targets it stays active between calls (it
    // paints a view of the image's pixels, so the image stays free to use).
    // reach, when given, is the device rectangle the drawing that follows stays within.
    QPainter* BeginPainting(const QRectF* reach = nullptr);
    void PreparePainter(QPainter* painter, const QRectF* reach = nullptr);
    void EndPainting();
    void ReportDamage(const QRectF& deviceBounds);
    DeviceMetrics Metrics() const;
    void RefreshMapping();
    void RetargetToSelectedBitmap();
    // How a one-pixel pen's stroke meets the pixel grid: outlines as traced, or open
    // lines (LineTo, Polyline) each taking its first pixel and leaving out its last.
    enum class StrokeRule { Outline, OpenLines };
    // Fills fillPath with the current brush and strokes strokePath with the current pen,
    // honouring the mix mode; either path may be empty.
    void PaintShape(const QPainterPath& fillPath, const QPainterPath& strokePath,
                    StrokeRule rule = StrokeRule::Outline);
    // With an active painter: fills with brush under the mix mode rop2.
    void FillWithBrush(QPainter* painter, const QPainterPath& devicePath, const Brush& brush, int rop2);
    // The target's pixels (a recording's reach). A rectangle, not a region: clip changes ask
    // for it every time, and a region costs an allocation.
    QRect DeviceBounds() const;
    QRegion VisibleRegion() const;
    // Device geometry of the current pen.
    double DevicePenWidth() const;
    QPointF ToDevice(double x, double y) const;
    QPointF ToDevice(Point p) const;
    // The arc figure (open arc, pie or chord) in device coordinates.
    QPainterPath ArcPath(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
                         int closeKind, QPointF* endPoint) const;

    // Raster operation rop of source (device rectangle sourceRect, scaled to dest; null for
    // pattern-only operations) and the current brush onto the device rectangle dest.
    bool Blit(const Rect& dest, const QImage* source, const QRect& sourceRect, bool sourceMonochrome, DWORD rop);

    // Text plumbing (GdiContextText.cpp).
    struct TextRun;
    TextRun LayoutText(const char* text, int count, const int* widths, bool justify) const;
    void DrawTextRun(double x, double y, const TextRun& run, UINT align, bool opaque, const Rect* clip);
    // Fast paths on 32-bit images (GdiContextInPlace.cpp): Rectangle's for a device box on
    // whole pixels with a solid or no brush and a thin solid pen or none, LineTo's and
    // Polyline's for horizontal and vertical lines of a thin solid pen, and the region
    // calls'. False when they do not apply; the painter draws those.
    bool CanDrawInPlace() const;
    // Whether Polygon (without a brush) and Polyline (with a solid pen) may have the painter
    // stroke their device points as they are, without a path: a thin pen on an image.
    bool StrokesOutlineDirectly() const;
    bool RectangleInPlace(const QRectF& box);
    bool OpenLinesInPlace(const QPointF* points, int count);
    // A region filled with brush under rop2 (solid or null brushes), or inverted.
    bool FillRegionInPlace(const QRegion& area, const Brush& brush, int rop2);
    bool InvertRegionInPlace(const QRegion& area);
    bool SetPixelInPlace(const QPointF& device, COLORREF color);
    // SetPixelLattice's fast path for device columns and rows on whole pixels.
    bool SetPixelLatticeInPlace(const std::vector<double>& xs, const std::vector<double>& ys, COLORREF color);
    // FillRect's fast path for a solid brush on a 32-bit image; false when it does not apply.
    bool FillSolidRectInPlace(const Rect& rect, const Brush& brush);
    // The device rectangle FillRect fills for a logical rectangle (normalised).
    Rect FillPixels(const Rect& logical) const;
    // A clipping rectangle in device pixels, widened as SetShownPixel says.
    QRect ClipPixels(const QRect& device) const;
    // Blit's fast path on a 32-bit image for operations without a pattern or with the one
    // colour of a solid brush (pattern), from nothing or from a same-sized 32-bit image;
    // false when the operation needs the general path.
    bool CombinePixelsInPlace(const Rect& dest, const QImage* source, const QRect& sourceRect, bool sourceMonochrome,
                              uint8_t table, uint32_t pattern);
    // Rectangle's fast path for the hollow frame of a wide solid pen around a device box on
    // whole pixels (GdiContextInPlaceFrame.cpp); false when it does not apply.
    bool WideFrameInPlace(const QRectF& box);
    // Paints the pen's colour under the mix mode on the pixels of the areas (which must not
    // overlap), within the clip; false, with nothing painted, for modes only the painter has.
    bool PaintPenAreasInPlace(const std::vector<QRect>& areas);

    std::unique_ptr<Target> m_target;
    std::unique_ptr<GdiState> m_state;
    std::vector<std::unique_ptr<GdiState>> m_saved;
    double m_shownPixel = 0;
};

using HDC = GdiContext*;

} // namespace plat
