// The polygon and polyline go to RTF and PDF with their points moved in the data object's
// own copy (the object's points stay), their outline and, for the polygon, the fill.
#include "objects/CVlxPointShapeObjCo.h"
#include "objects/ObjectExport.h"

using namespace objexport;

HRESULT CVlxPointShapeObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const auto fill = [&] {
        auto data = NewData();
        data->CoreBlock() = CoreBlock();
        std::vector<ShapePoint> points;
        for (const plat::Point& point : m_points.Points(dx, dy)) points.push_back({point.x, point.y});
        data->SetPoints(std::move(points));
        data->PointFrame() = m_points.Frame();
        data->Rect().line = m_line;
        if (const FillBlock* shapeFill = ShapeFill()) data->Rect().fill = *shapeFill;
        return data;
    };
    if (sinks.rtf) Send(sinks.rtf.Get(), fill().Get(), GetKind(), phase);
    if (sinks.pdf) Send(sinks.pdf.Get(), fill().Get(), GetKind(), phase);
    return S_OK;
}
