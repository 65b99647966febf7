// The line: HTML draws only horizontal and vertical lines, as one border side of a thin
// box; RTF gets the end points (the rectangle's signs tell the slant); PDF the bounding box.
#include "objects/CVlxLineObjCo.h"
#include "objects/ObjectExport.h"

using namespace objexport;

namespace {

// How far the HTML box reaches beside the line it borders.
constexpr LONG kHtmlLineBoxDepth = 34;

} // namespace

HRESULT CVlxLineObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const EndPointBlock& p = m_data.points;
    if (sinks.html && (p.x1 == p.x2 || p.y1 == p.y2)) {
        auto data = NewData();
        RectData& rect = data->Rect();
        rect.line = m_data.style;
        PlaceRect(rect.rect, p.x1, p.y1, p.x2, p.y2);
        OffsetNormalised(rect.rect, dx, dy);
        if (p.x1 == p.x2) {
            rect.rect.sides = kSideRight;
            rect.rect.left -= kHtmlLineBoxDepth;
        } else {
            rect.rect.sides = kSideBottom;
            rect.rect.top -= kHtmlLineBoxDepth;
        }
        Send(sinks.html.Get(), data.Get(), GetKind(), phase);
    }
    if (sinks.rtf) {
        auto data = NewData();
        data->CoreBlock() = CoreBlock();
        data->Rect().line = m_data.style;
        if (p.x1 <= p.x2 && p.y1 <= p.y2) PlaceRect(data->Rect().rect, p.x1 + dx, p.y1 + dy, p.x2 + dx, p.y2 + dy);
        else PlaceRect(data->Rect().rect, p.x2 + dx, p.y2 + dy, p.x1 + dx, p.y1 + dy);
        Send(sinks.rtf.Get(), data.Get(), GetKind(), phase);
    }
    if (sinks.pdf) {
        auto data = NewData();
        data->CoreBlock() = CoreBlock();
        data->Rect().line = m_data.style;
        PlaceRect(data->Rect().rect, p.x1, p.y1, p.x2, p.y2);
        OffsetNormalised(data->Rect().rect, dx, dy);
        Send(sinks.pdf.Get(), data.Get(), GetKind(), phase);
    }
    return S_OK;
}
