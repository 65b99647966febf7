#pragma once
// The part shared by the kinds whose vertices and frame their host's point list keeps
// (annotation line, curve): reading and storing those points, a handle per vertex, the
// four frame corners that turn the whole, moving, and lending the list itself.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/lines/HostPointList.h"
#include "addins/oddments/lines/LineHandleCursor.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "platform/archive/Archive.h"
#include "platform/com/ErrorSource.h"

#include <exception>
#include <optional>
#include <string>

template <class Itf>
class CPointListKindPart : public CAddInKindPart<Itf> {
public:
    CPointListKindPart(plat::com::ObjectBase& outer, AddInKind kind, plat::com::LastError& lastError)
        : CAddInKindPart<Itf>(outer, kind), m_lastError(lastError)
    {
    }

    HRESULT MoveBy(LONG dx, LONG dy) override
    {
        auto points = Points();
        if (!points) return S_OK;
        points->Offset(dx, dy);
        StorePoints(*points);
        return S_OK;
    }
    BOOL SetHandleCursor(LONG handle) override { return handle > 0 ? ShowLineHandleCursor() : FALSE; }
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*) override
    {
        if (handle < 0 || handle > this->GetHandleCount()) return FALSE;
        if (flags) *flags |= 3;
        return x != x0 || y != y0 ? TRUE : FALSE;
    }
    HRESULT AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y) override
    {
        if (xOut) *xOut = x;
        if (yOut) *yOut = y;
        return S_OK;
    }
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override
    {
        auto points = Points();
        if (!points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
        points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
        points->RefitFrame();
        StorePoints(*points);
        return S_OK;
    }
    LONG GetHandleCount() override
    {
        const auto points = Points();
        return points ? static_cast<LONG>(points->vertices.size()) : 0;
    }
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override
    {
        return GetVertexHandle(Points(), index, id, x, y, reserved);
    }
    BOOL SnapTrackPoint(LONG handle, plat::Point* pt) override
    {
        return SnapVertexTrackPoint(this->m_document.Get(), Points(), handle, pt);
    }
    LONG GetRotateHandleCount() override { return HostList() ? 4 : 0; }
    HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override
    {
        return GetFrameCornerHandle(Points(), index, id, x, y, reserved);
    }
    HRESULT GetRotateCenter(LONG* x, LONG* y) override { return GetFrameCentre(Points(), x, y); }
    HRESULT Rotate(LONG handle, LONG x, LONG y) override
    {
        auto points = Points();
        if (!points || !TurnByFrameCorner(*points, handle, x, y, true)) return E_FAIL;
        StorePoints(*points);
        return S_OK;
    }
    HRESULT GetPoints(void* outPointList) override
    {
        auto list = HostList();
        if (!outPointList || !list) return E_FAIL;
        return list->GetPoints(outPointList);
    }
    HRESULT SetPoints(const void* inPointList) override
    {
        auto list = HostList();
        if (!inPointList || !list) return E_FAIL;
        return list->SetPoints(inPointList);
    }

protected:
    plat::ComPtr<IPointList> HostList() const { return HostInterface<IPointList>(this->m_host, IID_IPointList); }
    std::optional<HostPoints> Points() const { return ReadHostPoints(HostList().Get()); }
    bool StorePoints(const HostPoints& points) { return WriteHostPoints(HostList().Get(), points); }

    // After a page's changes: the frame fitted round the vertices again; E_FAIL without the
    // host's core.
    HRESULT RefitHostFrame()
    {
        if (!HostComponent(this->m_host)) return E_FAIL;
        if (auto points = Points()) {
            points->RefitFrame();
            StorePoints(*points);
        }
        return S_OK;
    }

    // Creation: the block's vertices, or where there is none the given ones, into the host.
    HRESULT CreatePoints(plat::HGLOBAL block, std::vector<plat::Point> fallback)
    {
        auto list = HostList();
        if (!HostComponent(this->m_host) || !list) return E_FAIL;
        std::optional<HostPoints> points = PointsInCreationBlock(block);
        if (!points) {
            points.emplace();
            points->vertices = std::move(fallback);
            points->FrameAroundVertices();
        }
        return WriteHostPoints(list.Get(), *points) ? S_OK : E_FAIL;
    }

    // Loading a record with read, which throws on a bad one; what names the record in the
    // last error. The vertices follow the record in every stored record: without the host's
    // point list they could be neither kept nor skipped soundly, so nothing is read.
    template <class Read>
    auto LoadRecord(plat::Archive& ar, const std::string& what, Read read) -> std::optional<decltype(read(ar))>
    {
        if (!HostList()) {
            m_lastError.Set(lcOddments(), what + ": the host lends no point list", static_cast<int64_t>(ar.Position()));
            return std::nullopt;
        }
        try {
            auto loaded = read(ar);
            m_lastError.Clear();
            return loaded;
        } catch (const std::exception& error) {
            m_lastError.SetFrom(lcOddments(), error, what);
            throw;
        }
    }

    plat::com::LastError& m_lastError;
};
