/*
 * Keeps a shape's points in a global memory block that the list alone frees. Adopt takes a block
 * over, CopyOf duplicates one and Load reads one from an archive; the first two check through
 * Holds that the block is large enough for its count. Points and Store rely on that check and do
 * not repeat it. Each way of replacing the contents gets the new ones ready before the old block
 * goes, so a failure leaves the list as it was.
 */
#include "objects/ShapePointList.h"

#include "platform/archive/Archive.h"

#include <cstring>
#include <utility>

ShapePointList::~ShapePointList() { Release(); }

ShapePointList::ShapePointList(ShapePointList&& other) noexcept
    : m_count(std::exchange(other.m_count, 0)), m_block(std::exchange(other.m_block, nullptr)), m_frame(other.m_frame)
{
}

ShapePointList& ShapePointList::operator=(ShapePointList&& other) noexcept
{
    if (this != &other) {
        Release();
        m_count = std::exchange(other.m_count, 0);
        m_block = std::exchange(other.m_block, nullptr);
        m_frame = other.m_frame;
    }
    return *this;
}

void ShapePointList::Release()
{
    if (m_block) plat::GlobalFree(m_block);
    m_block = nullptr;
    m_count = 0;
}

bool ShapePointList::Holds(plat::HGLOBAL block, int32_t count)
{
    if (count < 0) return false;
    if (count == 0) return true;
    // The block may be larger than needed: one with room for 5 points holds a count of 3, but not
    // of 6.
    return block && plat::GlobalSize(block) / sizeof(ShapePoint) >= static_cast<size_t>(count);
}

bool ShapePointList::Adopt(const PointListBlock& in)
{
    if (!Holds(in.points, in.count)) return false;
    // When a lent block comes back, perhaps with a new count or frame, releasing it here would
    // free the very memory being adopted.
    if (in.points != m_block) Release();
    m_count = in.count;
    m_block = in.points;
    m_frame = in.frame;
    return true;
}

bool ShapePointList::CopyOf(const PointListBlock& source)
{
    if (!Holds(source.points, source.count)) return false;
    plat::HGLOBAL copy = nullptr;
    if (source.count > 0) {
        const size_t bytes = static_cast<size_t>(source.count) * sizeof(ShapePoint);
        copy = plat::GlobalAlloc(plat::GHND, bytes);
        if (!copy) return false;
        std::memcpy(plat::GlobalLock(copy), plat::GlobalLock(source.points), bytes);
        plat::GlobalUnlock(source.points);
        plat::GlobalUnlock(copy);
    }
    // Released only after copying, so the source may even be this list's own lent block.
    Release();
    m_count = source.count;
    m_block = copy;
    m_frame = source.frame;
    return true;
}

std::vector<plat::Point> ShapePointList::Points(LONG dx, LONG dy) const
{
    std::vector<plat::Point> points;
    if (m_count <= 0 || !m_block) return points;
    points.reserve(static_cast<size_t>(m_count));
    const auto* stored = static_cast<const ShapePoint*>(plat::GlobalLock(m_block));
    for (int32_t i = 0; i < m_count; ++i) points.emplace_back(stored[i].x + dx, stored[i].y + dy);
    plat::GlobalUnlock(m_block);
    return points;
}

void ShapePointList::Store(plat::Archive& ar) const
{
    ar << m_count;
    if (m_count > 0) {
        ar.Write(plat::GlobalLock(m_block), static_cast<size_t>(m_count) * sizeof(ShapePoint));
        plat::GlobalUnlock(m_block);
    }
    ar.Write(&m_frame, sizeof(m_frame));
}

void ShapePointList::Load(plat::Archive& ar, bool withFrame)
{
    const uint64_t countAt = ar.Position();
    const int32_t count = ar.ReadInt32();
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, countAt, "negative point count");
    const size_t bytes = static_cast<size_t>(count) * sizeof(ShapePoint);
    // The whole length is demanded before allocating, so a damaged count is refused before memory
    // is set aside for it.
    ar.Require(bytes + (withFrame ? sizeof(FrameBlock) : 0));

    // Reading goes into a local list: if anything throws, its destructor frees the new block and
    // this list keeps its points.
    ShapePointList loaded;
    if (count > 0) {
        loaded.m_block = plat::GlobalAlloc(plat::GHND, bytes);
        if (!loaded.m_block)
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, countAt, "too many points");
        loaded.m_count = count;
        void* points = plat::GlobalLock(loaded.m_block);
        try {
            ar.ReadExact(points, bytes);
        } catch (...) {
            // Unlocked before the exception travels on, because the local list's destructor then
            // frees the block.
            plat::GlobalUnlock(loaded.m_block);
            throw;
        }
        plat::GlobalUnlock(loaded.m_block);
    }
    // Without a stored frame the list ends up with a default one, not its previous frame.
    if (withFrame) ar.ReadExact(&loaded.m_frame, sizeof(loaded.m_frame));
    *this = std::move(loaded);
}
