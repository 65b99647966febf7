#pragma once
// The stored parts of the arrow and annotation lines, read into pending copies so that a
// damaged record changes nothing: a length-prefixed record block and, for the annotation
// line, its host's vertices and frame. Damage throws plat::ArchiveException at its offset.

#include "addins/oddments/api/LineKindRecords.h"
#include "addins/oddments/lines/HostPointList.h"

#include <optional>

namespace plat {
class Archive;
}

ArrowLineRecord ReadArrowLineRecord(plat::Archive& ar);
void WriteArrowLineRecord(plat::Archive& ar, const ArrowLineRecord& record);

struct AnnotationLineStored {
    AnnotationLineRecord record;
    std::optional<HostPoints> points; // when the host keeps them
};
// withPoints: the host lends a point list, so the vertices follow the record.
AnnotationLineStored ReadAnnotationLineRecord(plat::Archive& ar, bool withPoints);
void WriteAnnotationLineRecord(plat::Archive& ar, const AnnotationLineStored& stored);

struct CircleStored {
    int32_t subType = kCircleFull;
    CircleGeometry geometry;
    CircleStyle style;
};
// The sub-type and the geometry raw, then the line, the fill and the radii as blocks.
CircleStored ReadCircleRecord(plat::Archive& ar);
void WriteCircleRecord(plat::Archive& ar, const CircleStored& stored);

struct CurveStored {
    CurveStyle style;
    std::optional<HostPoints> points; // when the host keeps them
};
CurveStored ReadCurveRecord(plat::Archive& ar, bool withPoints);
void WriteCurveRecord(plat::Archive& ar, const CurveStored& stored);
