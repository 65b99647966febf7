/*
 * Turns bar code data into shapes measured in modules, with the top left of the symbol at 0,0.
 * EncodeBarCode lets PrepareBarCodeData settle the libzint symbology, options and text, has
 * libzint encode them and build its vector output, and passes that to ShapesOf for copying and
 * scaling. Symbologies made of narrow and wide elements get the caller's ratio last, because
 * ApplyRatio tells the two apart by widths already in modules.
 */
#include "addins/oddments/barcode/BarCodeEncoding.h"

#include "addins/oddments/barcode/BarCodePreparation.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// libzint's vector output has two units per module.
constexpr double kVectorUnitsPerModule = 2.0;

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

bool IsTwoWidth(int symbology)
{
    return symbology == 5 || symbology == 6 || symbology == 7 || symbology == 9 || symbology == 11 || symbology == 15;
}

// POSTNET, PDF417 and MaxiCode: their heights carry data or follow from the module size, so the
// user's bar height must not stretch them.
bool KeepsProportions(int symbology) { return symbology == 10 || symbology == 16 || symbology == 27; }

// Wide bars and spaces become ratio / 10 modules; narrow ones stay one module.
void ApplyRatio(BarCodeShapes& shapes, int ratio)
{
    if (ratio <= 0 || shapes.bars.empty()) return;
    const double wide = ratio / 10.0;
    // With ratio 25, take a bar at 0 of width 1 and a bar at 3 of width 3. The gap of 2 becomes
    // 2.5, so the second bar moves to 3.5, gets width 2.5, and the symbol ends at 6.
    auto widen = [&](double width) { return width > 1.5 ? wide : width; };
    std::sort(shapes.bars.begin(), shapes.bars.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    double oldEnd = shapes.bars.front().x;
    double newEnd = oldEnd;
    for (auto& bar : shapes.bars) {
        // The gap comes from the old positions, so it must be read before bar.x is overwritten;
        // the sort above makes the previous bar the left neighbour.
        const double gap = bar.x - oldEnd;
        oldEnd = bar.x + bar.width;
        bar.x = newEnd + widen(gap);
        bar.width = widen(bar.width);
        newEnd = bar.x + bar.width;
    }
    shapes.width = newEnd;
}

BarCodeShapes ShapesOf(const zint_vector& vector)
{
    BarCodeShapes shapes;
    // The box starts inside out. Without shapes it stays so, and the test after the loops returns
    // a symbol of width and height 0.
    double left = vector.width, top = vector.height, right = 0, bottom = 0;
    auto extend = [&](double x0, double y0, double x1, double y1) {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) continue; // drawn in the background colour
        shapes.bars.push_back({r->x, r->y, r->width, r->height});
        extend(r->x, r->y, r->x + r->width, r->y + r->height);
    }
    for (const zint_vector_hexagon* h = vector.hexagons; h; h = h->next) {
        shapes.hexagons.push_back({h->x, h->y, h->diameter});
        extend(h->x - h->diameter / 2, h->y - h->diameter / 2, h->x + h->diameter / 2, h->y + h->diameter / 2);
    }
    for (const zint_vector_circle* c = vector.circles; c; c = c->next) {
        // The line is centred on the circle, so half its width lies outside and counts towards the
        // extent.
        const double radius = c->diameter / 2 + c->width / 2;
        shapes.rings.push_back({c->x, c->y, c->diameter / 2, c->width, c->colour != 0});
        extend(c->x - radius, c->y - radius, c->x + radius, c->y + radius);
    }
    if (right <= left || bottom <= top) return shapes;
    const double k = 1.0 / kVectorUnitsPerModule;
    for (auto& bar : shapes.bars) bar = {(bar.x - left) * k, (bar.y - top) * k, bar.width * k, bar.height * k};
    for (auto& hex : shapes.hexagons) hex = {(hex.x - left) * k, (hex.y - top) * k, hex.diameter * k};
    for (auto& ring : shapes.rings)
        ring = {(ring.x - left) * k, (ring.y - top) * k, ring.radius * k, ring.width * k, ring.background};
    shapes.width = (right - left) * k;
    shapes.height = (bottom - top) * k;
    return shapes;
}

} // namespace

std::optional<BarCodeShapes> EncodeBarCode(const BarCodeEncodeInput& input, std::string* error)
{
    const std::optional<PreparedBarCode> prepared = PrepareBarCodeData(input, error);
    if (!prepared) return std::nullopt;
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        if (error) *error = "Out of memory";
        return std::nullopt;
    }
    symbol->symbology = prepared->zint;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->option_1 = prepared->option1;
    symbol->option_2 = prepared->option2;
    if (prepared->zint == BARCODE_GS1_128) symbol->input_mode = GS1_MODE;
    if (!prepared->primary.empty())
        std::strncpy(symbol->primary, prepared->primary.c_str(), sizeof(symbol->primary) - 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(prepared->data.data());
    int result = ZBarcode_Encode(symbol.get(), bytes, static_cast<int>(prepared->data.size()));
    // Results below ZINT_ERROR are success or mere warnings, so a symbol with a warning is still
    // drawn.
    if (result < ZINT_ERROR) result = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (result >= ZINT_ERROR || !symbol->vector) {
        if (error) *error = symbol->errtxt[0] ? symbol->errtxt : "The data cannot be encoded";
        return std::nullopt;
    }
    BarCodeShapes shapes = ShapesOf(*symbol->vector);
    shapes.rows = symbol->rows;
    shapes.heightFollowsBarHeight = !KeepsProportions(input.symbology);
    // The test takes the caller's symbology code, not libzint's, which numbers them differently.
    if (IsTwoWidth(input.symbology)) ApplyRatio(shapes, input.ratio);
    if (error) error->clear();
    return shapes;
}
