/*
 * Turns encoded shapes into rectangles, polygons and a line of text on a device context. Draw
 * scales the shapes with ScaleOf, stacks symbol and text into one block centred on the given
 * point, and sends the coordinates through BlockPlacement, which turns them about that centre and
 * rounds them. Fonts come from BarCodeFontCache, where FontFor has to run before TextWidth,
 * because the width's key is built from the font made last. The widths themselves lie in one cache
 * for the whole process, guarded by a mutex.
 */
#include "addins/oddments/barcode/BarCodeSymbol.h"

#include "addins/oddments/barcode/BarCodeBarPixels.h"
#include "addins/oddments/barcode/BarCodeDotStamp.h"
#include "addins/oddments/barcode/BarCodeRecord.h"
#include "addins/oddments/barcode/BarCodeRounding.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Maps a point of the unrotated symbol block, relative to its centre, onto the target:
// rotation 1 turns the block a quarter counter-clockwise on the page, 2 half, 3 three quarters.
struct BlockPlacement {
    int cx, cy, rotation;

    plat::Point Map(double dx, double dy) const
    {
        // With y growing downwards, rotation 1 takes (10, 0), right of the centre, to (0, -10),
        // straight above it.
        double x = dx, y = dy;
        switch (rotation) {
        case 1:
            x = dy;
            y = -dx;
            break;
        case 2:
            x = -dx;
            y = -dy;
            break;
        case 3:
            x = -dy;
            y = dx;
            break;
        default: break;
        }
        // Only the offset is rounded, never the sum with the centre, so a symbol moved by whole
        // units keeps exactly the same shape. Halves go away from zero, which keeps both sides of
        // the centre alike: 2.5 becomes 3 and -2.5 becomes -3.
        return {cx + RoundHalfAway(x), cy + RoundHalfAway(y)};
    }
    plat::Rect MapRect(double left, double top, double right, double bottom) const
    {
        // Two opposite corners are enough, since quarter turns keep the sides parallel to the
        // axes. After a turn the first need no longer be the top left one, hence the normalizing.
        const plat::Point a = Map(left, top);
        const plat::Point b = Map(right, bottom);
        return plat::Rect{a.x, a.y, b.x, b.y}.Normalized();
    }
};

// The corners of a hexagon of diameter 2 around its centre, pointed at top and bottom.
const std::array<std::array<double, 2>, 6> kHexagonCorners = [] {
    std::array<std::array<double, 2>, 6> corners{};
    for (int i = 0; i < 6; ++i) {
        // The angles run 30, 90, 150, 210, 270 and 330 degrees; 90 and 270 give the two points.
        const double angle = M_PI / 3 * i + M_PI / 6;
        corners[static_cast<size_t>(i)] = {std::cos(angle), std::sin(angle)};
    }
    return corners;
}();

// The hexagons' corners and the rings' discs of a symbol placed on the target.
BarCodeDots DotsOf(const BarCodeShapes& shapes, const BlockPlacement& place, double left, double top, double fx,
                   double fy)
{
    BarCodeDots dots;
    // All corners go into one flat list, six in a row for each hexagon and nothing between them.
    dots.hexagonCorners.reserve(shapes.hexagons.size() * 6);
    for (const auto& hex : shapes.hexagons) {
        const double radius = hex.diameter / 2;
        for (const auto& corner : kHexagonCorners)
            dots.hexagonCorners.push_back(
                place.Map(left + (hex.x + radius * corner[0]) * fx, top + (hex.y + radius * corner[1]) * fy));
    }
    for (const auto& ring : shapes.rings) {
        // ring.radius runs to the middle of the stroke. Radius 5 with width 2 gives a disc of 6
        // and then a background disc of 4 over it, so the order in the list matters; width 0
        // leaves a single full disc.
        const double radius = ring.radius + ring.width / 2;
        dots.discs.push_back({place.MapRect(left + (ring.x - radius) * fx, top + (ring.y - radius) * fy,
                                            left + (ring.x + radius) * fx, top + (ring.y + radius) * fy),
                              ring.background});
        if (ring.width > 0) {
            const double in = ring.radius - ring.width / 2;
            dots.discs.push_back({place.MapRect(left + (ring.x - in) * fx, top + (ring.y - in) * fy,
                                                left + (ring.x + in) * fx, top + (ring.y + in) * fy),
                                  true});
        }
    }
    return dots;
}

// Widths of human-readable texts shared by every bar code: a form repeats the same few
// faces, sizes and often the same texts.
class TextWidthCache {
public:
    int Find(const std::string& key, const std::function<int()>& measure)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (const auto it = m_widths.find(key); it != m_widths.end()) return it->second;
        }
        // Measured without the lock, so a slow device holds up no other thread. Two threads may
        // then measure the same text; emplace keeps the first entry.
        const int width = measure();
        const std::lock_guard lock(m_mutex);
        // A full cache is emptied as a whole, which costs only measuring again.
        if (m_widths.size() >= kMaxWidths) m_widths.clear();
        m_widths.emplace(key, width);
        return width;
    }

private:
    static constexpr size_t kMaxWidths = 4096;
    std::mutex m_mutex;
    std::unordered_map<std::string, int> m_widths;
};

TextWidthCache& SharedTextWidths()
{
    static TextWidthCache cache;
    return cache;
}

// Positions 4 to 6 lie above the bars and 1 to 3 below; 0 means no text.
bool TextAbove(int position) { return position >= 4 && position <= 6; }

// The human-readable text in the record's font, in its place above or below the bars,
// turned with the block.
plat::LogFont LogFontOf(const BarCodeDrawRecord& record)
{
    plat::LogFont logFont;
    // A negative height asks for the height of the characters without internal leading, and the
    // minimum of 1 keeps out 0, which would mean a default size.
    logFont.lfHeight = -std::max(1, record.fontHeight);
    logFont.lfWeight = (record.fontStyle & kBarCodeFontBold) ? 700 : 400;
    logFont.lfItalic = (record.fontStyle & kBarCodeFontItalic) ? 1 : 0;
    // Escapement counts tenths of a degree counter-clockwise, so rotation 1 gives 900, the same
    // quarter turn that Map makes.
    logFont.lfEscapement = record.rotation * 900;
    logFont.lfOrientation = logFont.lfEscapement;
    std::memcpy(logFont.lfFaceName, record.faceName, sizeof(record.faceName));
    logFont.lfFaceName[sizeof(logFont.lfFaceName) - 1] = 0;
    return logFont;
}

void DrawHumanReadable(plat::DeviceContext* dc, const BarCodeDrawRecord& record, const BlockPlacement& place,
                       double symbolWidth, double blockHeight, const std::string& text, BarCodeFontCache& fonts)
{
    plat::Font* font = fonts.FontFor(record);
    // Without a font the text is left out, yet Draw still reports success.
    if (!font) return;
    CQorSelectObject<plat::Font> selected(dc, font);
    const COLORREF oldColour = dc->SetTextColor(record.colour);
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
    // Has to follow the selection of the font, as the device measures with the font it holds.
    const double textWidth = fonts.TextWidth(dc, text);
    // Position 5 gives (5 - 1) % 3 = 1, the centre. For a symbol 200 wide and a text 60 wide, left
    // becomes -100, -30 or 40 for the three columns.
    const int column = (record.textPosition - 1) % 3; // 0 left, 1 centre, 2 right
    const double left = column == 0 ? -symbolWidth / 2 : column == 1 ? -textWidth / 2 : symbolWidth / 2 - textWidth;
    const double top = TextAbove(record.textPosition) ? -blockHeight / 2 : blockHeight / 2 - record.fontHeight;
    // Map turns only the starting corner; the font's escapement turns the line of text itself.
    const plat::Point at = place.Map(left, top);
    dc->TextOut(at.x, at.y, text);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// LogFont and Font types, which the header only declares.
BarCodeFontCache::BarCodeFontCache() = default;
BarCodeFontCache::~BarCodeFontCache() = default;

plat::Font* BarCodeFontCache::FontFor(const BarCodeDrawRecord& record)
{
    const plat::LogFont wanted = LogFontOf(record);
    // The key is the LogFont alone, so a change of colour or text position does not make the font
    // again.
    if (m_font && m_key && std::memcmp(m_key.get(), &wanted, sizeof(wanted)) == 0) return m_font.get();
    auto font = std::make_unique<plat::Font>();
    if (!font->CreateFontIndirect(wanted)) return nullptr;
    m_key = std::make_unique<plat::LogFont>(wanted);
    // This destroys the font handed out before, so callers must not keep that pointer across
    // calls. When creation fails, the old font and key stay as they were.
    m_font = std::move(font);
    return m_font.get();
}

int BarCodeFontCache::TextWidth(plat::DeviceContext* dc, const std::string& text)
{
    if (!m_key) return dc->GetTextExtent(text).cx;
    const plat::LogFont& f = *m_key;
    const plat::Size windowExt = dc->GetWindowExt(), viewportExt = dc->GetViewportExt();
    // Whatever can change the measured width belongs in this key, since bar codes on different
    // devices share the cache.
    const int numbers[] = {f.lfHeight,
                           f.lfWeight,
                           f.lfItalic,
                           f.lfEscapement,
                           dc->GetMapMode(),
                           windowExt.cx,
                           windowExt.cy,
                           viewportExt.cx,
                           viewportExt.cy,
                           dc->GetDeviceCaps(plat::LOGPIXELSX),
                           dc->IsPrinting() ? 1 : 0};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof(numbers));
    // The zero byte keeps face name and text apart; without it "Arial" with text "1" and "Arial1"
    // with no text would share an entry.
    key.append(f.lfFaceName, strnlen(f.lfFaceName, sizeof(f.lfFaceName))).push_back('\0');
    key.append(text);
    return SharedTextWidths().Find(key, [&] { return dc->GetTextExtent(text).cx; });
}

bool SymbologyShowsText(int symbology)
{
    return symbology != 10 && symbology != 16 && !(symbology >= 22 && symbology <= 27);
}

std::unique_ptr<BarCodeSymbol> BarCodeSymbol::Create(const BarCodeDrawRecord& record)
{
    // The constructor is private, so no symbol exists with values outside the ranges that Map and
    // ScaleOf count on.
    if (!BarCodeValuesDrawable(record.symbology, record.rotation, record.barWidth, record.barHeight)) return nullptr;
    return std::unique_ptr<BarCodeSymbol>(new BarCodeSymbol(record));
}

BarCodeEncodeInput BarCodeSymbol::EncodeInput(const std::string& data) const
{
    // Sizes, colour and rotation are left out because they do not affect the encoding; shapes made
    // once can serve while those change.
    return {m_record.symbology, m_record.checksum, m_record.ratio, m_record.supplement, m_record.pdfSecurity, data};
}

BarCodeSymbol::Scale BarCodeSymbol::ScaleOf(const BarCodeShapes& shapes, const std::string& humanReadable) const
{
    const double fx = m_record.barWidth;
    // Only shapes that follow the bar height are stretched: height 50 with barHeight 400 gives fy
    // = 8. Others use fx both ways, so their modules keep their proportions.
    const double fy = shapes.heightFollowsBarHeight && shapes.height > 0 ? m_record.barHeight / shapes.height : fx;
    const bool withText =
        m_record.textPosition != 0 && SymbologyShowsText(m_record.symbology) && !humanReadable.empty();
    return {fx,
            fy,
            shapes.width * fx,
            shapes.height * fy,
            withText,
            withText ? static_cast<double>(m_record.fontHeight) : 0.0};
}

std::pair<double, double> BarCodeSymbol::BlockExtent(const BarCodeShapes& shapes,
                                                     const std::string& humanReadable) const
{
    const Scale scale = ScaleOf(shapes, humanReadable);
    const double height = scale.height + scale.textHeight;
    if (m_record.rotation % 2 == 1) return {height, scale.width};
    return {scale.width, height};
}

bool BarCodeSymbol::Draw(plat::DeviceContext* dc, int x, int y, const std::string& data,
                         const std::string& humanReadable, const BarCodeShapes* shapes, BarCodeFontCache* fonts,
                         BarCodeDotStamp* dots, BarCodeBarStamp* barStamp)
{
    if (!dc) return false;
    std::optional<BarCodeShapes> encoded;
    if (!shapes) {
        encoded = EncodeBarCode(EncodeInput(data), &m_error);
        if (!encoded) return false;
        // Points into the local encoded, which lives until Draw returns.
        shapes = &*encoded;
    }
    if (shapes->width <= 0 || shapes->height <= 0) return true;
    // These names bind by position and must follow the order of the fields in Scale.
    const auto [scaleX, scaleY, width, height, withText, textHeight] = ScaleOf(*shapes, humanReadable);
    // Plain copies: the lambdas below capture them, which structured bindings cannot be for
    // every compiler the builds use.
    const double fx = scaleX;
    const double fy = scaleY;
    const double blockHeight = height + textHeight;
    const double left = -width / 2;
    // A symbol 200 by 80 with a text 20 high above it makes a block 100 high: left is -100 and
    // symbolTop is -50 + 20 = -30.
    const double symbolTop = -blockHeight / 2 + (TextAbove(m_record.textPosition) ? textHeight : 0);
    const BlockPlacement place{x, y, m_record.rotation};

    const COLORREF ink = m_record.colour;
    plat::Brush inkBrush;
    inkBrush.CreateSolidBrush(ink);
    // Captures locals by reference, so a stamp may call it during the call it is passed to but
    // must not keep it.
    const auto makeBars = [&] {
        std::vector<plat::Rect> bars;
        bars.reserve(shapes->bars.size());
        for (const auto& bar : shapes->bars)
            bars.push_back(place.MapRect(left + bar.x * fx, symbolTop + bar.y * fy, left + (bar.x + bar.width) * fx,
                                         symbolTop + (bar.y + bar.height) * fy));
        return bars;
    };
    if (!shapes->bars.empty() && FillsImageInPlace(*dc)) {
        plat::Region madeNow;
        plat::Region* pixels = &madeNow;
        // The key holds placement and scale but not the shapes, so a stamp has to belong to one
        // set of shapes at a time.
        if (barStamp) pixels = &barStamp->PixelsFor(*dc, {x, y, m_record.rotation, left, symbolTop, fx, fy}, makeBars);
        else madeNow = BarPixels(*dc, makeBars());
        // The colour comes in only here, through the brush, so kept pixels stay usable when it
        // changes.
        if (!pixels->IsEmpty()) dc->FillRgn(pixels, &inkBrush);
    } else {
        const std::vector<plat::Rect> bars = makeBars();
        dc->FillRects(bars, &inkBrush);
    }
    if (!shapes->hexagons.empty() || !shapes->rings.empty()) {
        plat::Brush paperBrush;
        // Background discs are painted white whatever lies beneath, not left open.
        paperBrush.CreateSolidBrush(0xFFFFFF);
        const auto makeDots = [&] { return DotsOf(*shapes, place, left, symbolTop, fx, fy); };
        if (dots) dots->Draw(dc, {x, y, m_record.rotation, left, symbolTop, fx, fy}, makeDots, &inkBrush, &paperBrush);
        else DrawBarCodeDots(dc, makeDots(), &inkBrush, &paperBrush);
    }
    if (withText) {
        BarCodeFontCache ownFonts;
        DrawHumanReadable(dc, m_record, place, width, blockHeight, humanReadable, fonts ? *fonts : ownFonts);
    }
    return true;
}
