#pragma once
// What the line kinds share with their hosts and their documents: the host's property
// interfaces, colours of the lightened and dragged images, saturating conversions, the
// view area of a drag image and ruler marks.

#include "addins/api/IAddInObject.h"
#include "common/ArchiveBlocks.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/RectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

// Fill-out screen drawing lightens by this factor, drag images by kDragImageLightening.
inline constexpr double kFillOutLightening = 0.75;
inline constexpr double kDragImageLightening = 0.6;
inline constexpr COLORREF kDragImageGrey = 0x808080;
// Design mode keeps at least this margin around a line's repaint area.
inline constexpr int32_t kLineDesignMargin = 40;

// v rounded towards zero and held within the 32-bit range (NaN gives 0).
int32_t SaturateToInt(double v);
// A coordinate or length sum held within the 32-bit range.
int32_t SaturateToInt(int64_t v);

// Each channel c becomes min(255, trunc(c + (256 - c) * k)).
COLORREF LightenColour(COLORREF colour, double k);
// The colour of a drag, track or rotate image: lightened by 60 % on devices of more than
// 8 bits per pixel (else grey), then inverted for exclusive-or drawing.
COLORREF DragImageColour(plat::DeviceContext* dc, COLORREF colour);

// The host's object core; null without a host.
plat::ComPtr<IObjComponent> HostComponent(IUnknown* host);
// A property interface the add-in's own host lends; null when it lends none.
template <class T>
plat::ComPtr<T> HostInterface(IUnknown* host, const IID& iid)
{
    plat::ComPtr<T> out;
    if (plat::ComPtr<IObjComponent> component = HostComponent(host)) component->QueryAddInInterface(iid, out.PutVoid());
    return out;
}
// A property interface of any drawing object (a built-in kind or an add-in host); null
// when it has none.
template <class T>
plat::ComPtr<T> ObjectInterface(IUnknown* object, const IID& iid)
{
    plat::ComPtr<T> out;
    plat::ComPtr<IObjComponent> component = HostComponent(object);
    IObjComponent* raw = component.Get();
    if (raw) QueryComponentInterface(&raw, iid, out.PutVoid());
    return out;
}

// The host's line style block; none when it lends no line style.
std::optional<LineStyleBlock> HostLineStyle(IUnknown* host);
// Writes the four line fields into the host's line style block, when it lends one.
void SetHostLineStyle(IUnknown* host, const LineStyleBlock& line);

// A record's four line fields (lineWidth, lineStyle, lineColour, weightIndex) from the
// host's line style block, which is their authority, when it lends one; and back into it.
template <class Record>
void PullHostLineFields(IUnknown* host, Record& record)
{
    if (const auto line = HostLineStyle(host)) {
        record.lineWidth = line->width;
        record.lineStyle = line->dashStyle;
        record.lineColour = line->colour;
        record.weightIndex = line->widthIndex;
    }
}
template <class Record>
void PushHostLineFields(IUnknown* host, const Record& record)
{
    SetHostLineStyle(host, {record.lineWidth, record.lineStyle, record.lineColour, record.weightIndex});
}

// The document's working mode (0 design, 1 fill-in); 0 without a document.
int16_t WorkingModeOf(IFileComponent* document);

// Document units in the document's display unit, rounded to decimals; and back, rounded
// to whole units.
double DisplayValue(IFileComponent* document, LONG units, int16_t decimals);
LONG UnitsOfDisplay(IFileComponent* document, double display);
// Whether a length a page holds (the display unit) differs from units as the page shows them,
// rounded to decimals. A page applied as it was filled then writes nothing back, and a length
// keeps the finer whole units the rounded text stands for.
bool ShownLengthChanged(IFileComponent* document, double shown, int16_t decimals, LONG units);

// area (document units) in view pixels, inflated by 1, united into *update (an empty
// *update is replaced). Nothing without a document or update rectangle.
void UniteViewArea(IFileComponent* document, const plat::Rect& area, plat::Rect* update);

// The non-zero winding rule: the closed polygon's edges wind around p (points on an edge
// count as inside only where the edge's side test says so). Exact in 64-bit integers.
bool InsideWinding(const plat::Point* polygon, size_t count, plat::Point p);

// Two ruler marks at p in task memory ({1, p}, {0, p}), handed out when both are asked for.
void HandOutRulerMarks(plat::Point p, RulerMark** marks, LONG* markCount);
