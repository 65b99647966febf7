/*
 * Adds a fill to the point shape: it reads and writes that fill alone or, together with the line
 * style and reserved word, as one PolygonBlock, copies such a block from another polygon, and adds
 * the polygon's area to a region.
 */
#include "objects/CVlxPolyGonObjCo.h"

#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/Region.h"

#include <cstring>
#include <vector>

void* CVlxPolyGonObjCo::FindInterface(REFIID iid)
{
    // Each cast picks the base part the caller asked for, because void* keeps no type and the
    // parts sit at different addresses.
    if (iid == IID_IPolygonShape) return static_cast<IPolygonShape*>(this);
    if (iid == IID_ILineFill) return static_cast<ILineFill*>(this);
    return CVlxPointShapeObjCo::FindInterface(iid);
}

HRESULT CVlxPolyGonObjCo::GetPolygonData(void* out32)
{
    if (!out32) return E_FAIL;
    const PolygonBlock block{m_reserved, m_line, m_fill};
    std::memcpy(out32, &block, sizeof(block));
    return S_OK;
}

HRESULT CVlxPolyGonObjCo::SetPolygonData(const void* in32)
{
    if (!in32) return E_FAIL;
    PolygonBlock block;
    std::memcpy(static_cast<void*>(&block), in32, sizeof(block));
    m_reserved = block.reserved;
    m_line = block.line;
    m_fill = block.fill;
    return S_OK;
}

HRESULT CVlxPolyGonObjCo::GetFill(LONG* out3)
{
    if (!out3) return E_FAIL;
    std::memcpy(out3, &m_fill, sizeof(m_fill));
    return S_OK;
}

HRESULT CVlxPolyGonObjCo::SetFill(const LONG* in3)
{
    if (!in3) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_fill), in3, sizeof(m_fill));
    return S_OK;
}

HRESULT CVlxPolyGonObjCo::CopyStyleFrom(IUnknown* source)
{
    plat::ComPtr<IPolygonShape> shape;
    if (!source || FAILED(source->QueryInterface(IID_IPolygonShape, shape.PutVoid())) || !shape) return E_FAIL;
    // The local block keeps this polygon unchanged when the source fails. The reserved word is
    // copied along with the styles.
    PolygonBlock block;
    if (FAILED(shape->GetPolygonData(&block))) return E_FAIL;
    return SetPolygonData(&block);
}

HRESULT CVlxPolyGonObjCo::AddToRegion(plat::Region* region)
{
    // A see-through pattern covers nothing: nothing to add, and that is no failure.
    if (m_fill.background == kNoBackground && m_fill.pattern != 0) return S_OK;
    if (!region || !Document()) return E_FAIL;
    std::vector<plat::Point> points = m_points.Points();
    for (plat::Point& p : points) Document()->DocToClient(&p.x, &p.y);
    plat::Region area;
    // ALTERNATE counts edge crossings, so the centre of a five-pointed star drawn in one stroke
    // stays out of the region.
    area.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), plat::ALTERNATE);
    region->CombineRgn(region, &area, plat::RGN_OR);
    return S_OK;
}
