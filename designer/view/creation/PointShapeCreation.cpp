// Polylines and polygons: the tool's points become the object's point list, whose frame
// holds the corners of the object's position.
#include "designer/view/creation/ObjectCreator.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/creation/CreationTarget.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/Region.h"

#include <cstring>

namespace {

// Repaints the polygon over the points (document units) at once.
void RepaintPoints(CreationTarget& target, const std::vector<plat::Point>& points)
{
    IFileComponent* document = target.UndoDocument();
    if (!document || points.empty()) return;
    // The points are converted in a copy, because the caller's list has to stay in document units.
    std::vector<plat::Point> client = points;
    for (plat::Point& p : client) document->DocToClient(&p.x, &p.y);
    plat::Region region;
    // A polygon region is closed from the last point to the first, so the points of a polyline,
    // too, give an area to repaint.
    region.CreatePolygonRgn(client.data(), static_cast<int>(client.size()), plat::ALTERNATE);
    target.InvalidateView(&region);
    target.UpdateView();
}

// A movable block of the points, for the object to take over; null when out of memory.
plat::HGLOBAL CreationPointBlock(const std::vector<plat::Point>& points)
{
    const size_t bytes = points.size() * sizeof(ShapePoint);
    // GHND asks for movable, zeroed memory, which must be locked to get a pointer. The block is
    // unlocked again before it is returned, and the pointer must not be used after that.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes);
    auto* data = block ? static_cast<ShapePoint*>(plat::GlobalLock(block)) : nullptr;
    if (!data) {
        if (block) plat::GlobalFree(block);
        return nullptr;
    }
    for (size_t i = 0; i < points.size(); ++i) data[i] = {points[i].x, points[i].y};
    plat::GlobalUnlock(block);
    return block;
}

} // namespace

CVlxObjectBase* ObjectCreator::CreatePointShape(LONG kind, const std::vector<plat::Point>& points)
{
    // The value 0 marks a kind that is not built here; it returns without any repaint.
    const size_t needed = kind == kKindPolyline ? 2 : kind == kKindPolygon ? 3 : 0;
    if (needed == 0) return nullptr;
    // With too few points WritableLayer is not called, so a stray click shows no hidden-layer
    // message. Either way a null layer leads to the same repaint.
    CVlxLayerBase* layer = points.size() < needed ? nullptr : WritableLayer();
    if (!layer) {
        RepaintPoints(m_target, points);
        return nullptr;
    }
    CVlxObjectBase* object = Make(kind);
    if (!object) return nullptr;
    const auto shape = QueryObjectInterface<IPointList>(object, IID_IPointList);
    PointListBlock block;
    block.count = static_cast<int32_t>(points.size());
    block.points = CreationPointBlock(points);
    // Until SetPoints succeeds the memory block still belongs to this method and has to be freed
    // along with the object. After success the object has taken it over and it must not be freed
    // here.
    if (!shape || !block.points || FAILED(shape->SetPoints(&block))) {
        if (block.points) plat::GlobalFree(block.points);
        delete object;
        return nullptr;
    }
    Name(object, kind == kKindPolyline ? 40023 : 40024);
    // The frame is made from the object's position, which UpdatePosition has to work out from the
    // points first. Only then can GetPosition give the corners.
    if (object->GetExtension()) object->GetExtension()->UpdatePosition();
    object->Core()->SetLayer(layer);
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    // The record is read back so that the second SetPoints changes nothing but the frame. Its
    // corners run from the top left by way of the top right: a position of 100, 200, 500, 600
    // gives (100, 200), (500, 200), (500, 600), (100, 600).
    shape->GetPoints(&block);
    block.frame = {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}};
    shape->SetPoints(&block);
    Place(object, layer);
    EndTool();
    Record(object);
    return object;
}
