/*
 * Gives the line kinds null-tolerant access to their host and document, along with colour and
 * number conversions and a polygon hit test. Host access goes through HostComponent, from which
 * the property interfaces are then asked for. Without a host or document the helpers fall back to
 * a null, none or zero result, or do nothing.
 */
#include "addins/oddments/lines/LineKindSupport.h"

#include "document/api/IFileComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t SaturateToInt(double v)
{
    // NaN passes through clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(v), lo, hi));
}

int32_t SaturateToInt(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

COLORREF LightenColour(COLORREF colour, double k)
{
    // With k = 0.6, channel 100 gives 100 + 156 * 0.6 = 193.6, so 193. The cap matters at k = 1,
    // where the sum is 256.
    auto channel = [k](unsigned c) { return static_cast<uint8_t>(std::min(255.0, std::trunc(c + (256.0 - c) * k))); };
    return plat::RGB(channel(plat::GetRValue(colour)), channel(plat::GetGValue(colour)),
                     channel(plat::GetBValue(colour)));
}

COLORREF DragImageColour(plat::DeviceContext* dc, COLORREF colour)
{
    const bool manyColours = dc && dc->GetDeviceCaps(plat::BITSPIXEL) > 8;
    const COLORREF shown = manyColours ? LightenColour(colour, kDragImageLightening) : kDragImageGrey;
    // Black lightens to 0x999999 and inverts to 0x666666; exclusive-or onto white then shows
    // 0x999999, the lightened colour.
    return shown ^ 0xFFFFFF;
}

plat::ComPtr<IObjComponent> HostComponent(IUnknown* host)
{
    plat::ComPtr<IObjComponent> component;
    if (host) host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

std::optional<LineStyleBlock> HostLineStyle(IUnknown* host)
{
    auto style = HostInterface<ILineStyle>(host, IID_ILineStyle);
    LineStyleBlock block;
    // The block crosses as an array of LONGs, so its field order and sizes must stay as the
    // interface expects.
    if (!style || FAILED(style->GetLineStyle(reinterpret_cast<LONG*>(&block)))) return std::nullopt;
    return block;
}

void SetHostLineStyle(IUnknown* host, const LineStyleBlock& line)
{
    if (auto style = HostInterface<ILineStyle>(host, IID_ILineStyle))
        style->SetLineStyle(reinterpret_cast<const LONG*>(&line));
}

int16_t WorkingModeOf(IFileComponent* document)
{
    int16_t mode = 0;
    if (document) document->GetWorkingMode(&mode);
    return mode;
}

double DisplayValue(IFileComponent* document, LONG units, int16_t decimals)
{
    double value = 0;
    if (document) document->ToDisplayUnits(units, &value, decimals);
    return value;
}

bool ShownLengthChanged(IFileComponent* document, double shown, int16_t decimals, LONG units)
{
    // The exact comparison relies on shown having been produced by DisplayValue with the same
    // decimals.
    return shown != DisplayValue(document, units, decimals);
}

LONG UnitsOfDisplay(IFileComponent* document, double display)
{
    LONG value = 0;
    if (document) document->FromDisplayUnits(display, &value);
    return value;
}

void UniteViewArea(IFileComponent* document, const plat::Rect& area, plat::Rect* update)
{
    if (!document || !update) return;
    LONG x1 = area.left, y1 = area.top, x2 = area.right, y2 = area.bottom;
    // Both corners must convert before *update is touched, so a failure leaves it as it was.
    if (FAILED(document->DocToClient(&x1, &y1)) || FAILED(document->DocToClient(&x2, &y2))) return;
    // The conversion may swap the edges, and inflating a reversed rectangle would shrink it, so it
    // is put in order first.
    plat::Rect pixels = plat::Rect{x1, y1, x2, y2}.Normalized();
    pixels.Inflate(1, 1);
    *update = update->IsEmpty() ? pixels : plat::Rect::Union(*update, pixels);
}

void HandOutRulerMarks(plat::Point p, RulerMark** marks, LONG* markCount)
{
    if (!marks || !markCount) return;
    auto* out = static_cast<RulerMark*>(plat::TaskMemAlloc(2 * sizeof(RulerMark)));
    if (!out) return;
    out[0] = {1, p.x, p.y};
    out[1] = {0, p.x, p.y};
    *marks = out;
    *markCount = 2;
}

bool InsideWinding(const plat::Point* polygon, size_t count, plat::Point p)
{
    auto side = [](plat::Point a, plat::Point b, plat::Point q) {
        return (int64_t{b.x} - a.x) * (int64_t{q.y} - a.y) - (int64_t{q.x} - a.x) * (int64_t{b.y} - a.y);
    };
    int winding = 0;
    for (size_t i = 0; i < count; ++i) {
        const plat::Point a = polygon[i];
        // The modulo joins the last point back to the first, closing the polygon.
        const plat::Point b = polygon[(i + 1) % count];
        // An edge includes its lower y but not its higher one, so a vertex shared by two rising
        // edges counts once. For the square (0,0), (10,0), (10,10), (0,10) and p = (5,5), the edge
        // at x = 10 has side 50 and adds 1, while the edge at x = 0 also has side 50 but runs the
        // other way and adds nothing, so the winding is 1.
        if (a.y <= p.y) {
            if (b.y > p.y && side(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && side(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}
