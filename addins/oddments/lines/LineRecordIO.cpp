/*
 * Moves line, curve and circle records between an archive and memory, with a read and a write
 * function for each kind. Structs travel as blocks given by address and size, while counts,
 * vertices and frame corners travel as single numbers. The archive position is the shared state,
 * so a reader has to take the parts in the order its writer put them.
 */
#include "addins/oddments/lines/LineRecordIO.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <string>

ArrowLineRecord ReadArrowLineRecord(plat::Archive& ar)
{
    // A shorter block from an older writer leaves the remaining fields at their defaults.
    ArrowLineRecord record;
    ReadArchiveBlock(&ar, &record, sizeof(record));
    return record;
}

void WriteArrowLineRecord(plat::Archive& ar, const ArrowLineRecord& record)
{
    WriteArchiveBlock(&ar, &record, sizeof(record));
}

namespace {

// The point part after a record: the count, the vertices and the frame's four corners.
HostPoints ReadPointPart(plat::Archive& ar)
{
    int32_t count = 0;
    ar >> count;
    // A count is believed only as far as the bytes left hold its vertices and the frame.
    const uint64_t left = ar.Length() - std::min(ar.Length(), ar.Position());
    // A negative count needs its own test: -1 cast to unsigned would wrap the sum to 24 and could
    // pass. A count of 3 needs 3 * 8 + 32 = 56 bytes, so with 55 left it throws before resize
    // allocates. The reported offset is that of the count itself, 4 bytes back.
    if (count < 0 || static_cast<uint64_t>(count) * 8 + 32 > left)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, ar.Position() - 4,
                                     "Vertex count " + std::to_string(count) + " does not fit the record");
    HostPoints points;
    points.vertices.resize(static_cast<size_t>(count));
    for (plat::Point& p : points.vertices) ar >> p.x >> p.y;
    for (plat::Point& p : points.frame) ar >> p.x >> p.y;
    return points;
}

void WritePointPart(plat::Archive& ar, const HostPoints& points)
{
    ar << static_cast<int32_t>(points.vertices.size());
    for (const plat::Point& p : points.vertices) ar << p.x << p.y;
    for (const plat::Point& p : points.frame) ar << p.x << p.y;
}

} // namespace

AnnotationLineStored ReadAnnotationLineRecord(plat::Archive& ar, bool withPoints)
{
    AnnotationLineStored stored;
    ReadArchiveBlock(&ar, &stored.record, sizeof(stored.record));
    // Nothing read here tells whether a point part follows, so withPoints must match what the
    // writer had in stored.points; otherwise the next read starts at the wrong place.
    if (withPoints) stored.points = ReadPointPart(ar);
    return stored;
}

void WriteAnnotationLineRecord(plat::Archive& ar, const AnnotationLineStored& stored)
{
    WriteArchiveBlock(&ar, &stored.record, sizeof(stored.record));
    if (stored.points) WritePointPart(ar, *stored.points);
}

CurveStored ReadCurveRecord(plat::Archive& ar, bool withPoints)
{
    CurveStored stored;
    ReadArchiveBlock(&ar, &stored.style, sizeof(stored.style));
    if (withPoints) stored.points = ReadPointPart(ar);
    return stored;
}

void WriteCurveRecord(plat::Archive& ar, const CurveStored& stored)
{
    WriteArchiveBlock(&ar, &stored.style, sizeof(stored.style));
    if (stored.points) WritePointPart(ar, *stored.points);
}

CircleStored ReadCircleRecord(plat::Archive& ar)
{
    CircleStored stored;
    ar >> stored.subType;
    for (auto& p : stored.geometry.p) ar >> p.x >> p.y;
    CircleStyle& style = stored.style;
    // A block starts at the named field and runs on over its neighbours, so the order and sizes of
    // the fields in CircleStyle are part of the stored format. WriteCircleRecord uses the same
    // three sizes.
    ReadArchiveBlock(&ar, &style.lineWidth, 16);
    ReadArchiveBlock(&ar, &style.fillForeground, 12);
    ReadArchiveBlock(&ar, &style.radius1, 8);
    return stored;
}

void WriteCircleRecord(plat::Archive& ar, const CircleStored& stored)
{
    ar << stored.subType;
    for (const auto& p : stored.geometry.p) ar << p.x << p.y;
    const CircleStyle& style = stored.style;
    WriteArchiveBlock(&ar, &style.lineWidth, 16);
    WriteArchiveBlock(&ar, &style.fillForeground, 12);
    WriteArchiveBlock(&ar, &style.radius1, 8);
}
