#pragma once
// Private to the drawing layer: the saved state of a raw device context and its target.

#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiContext.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRegion>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace plat {

// Everything SaveDC saves.
struct GdiState {
    Mapping mapping;
    Pen pen{PS_SOLID, 0, 0};
    Pen* penHandle = nullptr;
    Brush brush{RGB(255, 255, 255)};
    Brush* brushHandle = nullptr;
    LogFont font;
    Font* fontHandle = nullptr;
    Palette* paletteHandle = nullptr;
    Bitmap* bitmapHandle = nullptr;
    std::shared_ptr<QImage> bitmapImage;
    bool bitmapMonochrome = false;

    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int justifyExtra = 0;
    int justifyBreaks = 0;
    int charExtra = 0;
    Point brushOrg;
    int arcDirection = AD_COUNTERCLOCKWISE;
    float miterLimit = 10.0f; // longest mitre join, in line widths
    Point currentPosition;    // logical

    std::optional<QRegion> clip; // device pixels; none = no clip region

    // Path bracket: open between BeginPath and EndPath; then closed until used.
    bool pathOpen = false;
    bool pathClosed = false;
    QPainterPath path; // device coordinates
};

struct GdiContext::Target {
    enum class Kind { Image, PaintDevice, Painter, Paged, Information, Memory };
    Kind kind = Kind::Information;

    QImage* image = nullptr;            // Image (and Memory: the selected bitmap's image)
    QPaintDevice* device = nullptr;     // PaintDevice, Paged
    QPagedPaintDevice* paged = nullptr; // Paged
    QPainter* external = nullptr;       // Painter
    QTransform baseTransform;           // Painter: its transform when the context began
    // Image, Memory: a view of image's pixels that the context's own painter draws on, and
    // the serial number of the image data it views (see GdiContextPaint.cpp).
    QImage surface;
    qint64 surfaceSerial = 0;
    std::unique_ptr<QPainter> own; // the painter this context began
    bool externalSaved = false;
    // Whether the own painter keeps the state the last call left it in, so that only what a
    // call may change is set again: the transform, and the clip unless clipKnown says it is
    // still appliedClip (not after the painter was handed out). False for a fresh painter.
    bool prepared = false;
    bool clipKnown = false;
    std::optional<QRegion> appliedClip;

    // Device metrics (pixels).
    int width = 1;
    int height = 1;
    int dpiX = 96;
    int dpiY = 96;
    int bitsPixel = 32;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool picture = false;
    std::map<int, int> capOverrides;

    std::function<void(const Rect&)> damage;

    // Device points of the shape being drawn, kept from shape to shape: a page of outlines
    // of hundreds of points each would otherwise allocate them afresh for every one.
    std::vector<QPointF> outline;
    std::vector<QPointF> outlineLines;

    // Printing.
    PrintJobControl job;
    bool docStarted = false;
    bool pageOpen = false;
    int pagesEnded = 0;

    bool Drawable() const { return kind != Kind::Information && (kind != Kind::Memory || image != nullptr); }
    QPainter* Active() const { return kind == Kind::Painter ? external : own.get(); }
};

// What drawing a laid-out text on pixels needs beyond its layout: the font's glyph table and
// each character's glyph (0 where the character goes out as text). Made on the first draw
// and shared by every copy of the layout kept for that font and text.
struct TextGlyphs {
    bool made = false;
    QRawFont raw;
    std::vector<quint32> indexes;
};

// Text laid out for output: one entry per character.
struct LaidOutText {
    FontInstance font;
    std::vector<QString> glyphs;  // empty for a tab
    std::vector<int> byteLengths; // UTF-8 bytes of each character
    std::vector<double> advances; // logical units
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::shared_ptr<TextGlyphs> drawing = std::make_shared<TextGlyphs>();
};
struct GdiContext::TextRun : LaidOutText {};

// Screen capability overrides shared by every new screen and memory context.
std::map<int, int>& ScreenCapOverrides();

// The colour a mix mode paints a source colour with, and the composition mode to paint
// it with; nullopt when nothing is to be painted. Targets without raster operations get a
// plain copy, except where the result would leave the destination unchanged.
struct MixedColour {
    QColor colour;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};
std::optional<MixedColour> MixColour(COLORREF source, int rop2, bool rasterOps);
// The same for every pixel of a pattern image; the image comes back ready for a brush.
QPainter::CompositionMode MixImage(QImage* pattern, int rop2, bool rasterOps);

// How the selected pen strokes, pass by pass: where the gaps of a styled line show the
// background colour, their pass comes first. No passes when the pen draws nothing.
struct StrokePass {
    QPen pen;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};
struct StrokePasses {
    StrokePass pass[2];
    int count = 0;
    bool dashed = false;
};
StrokePasses StrokePassesOf(const GdiState& s, double deviceWidth, bool rasterOps);

QColor ToQColor(COLORREF color);
COLORREF FromQRgb(QRgb rgb);

} // namespace plat
