#include "objects/ShapePointList.h"

#include "platform/archive/Archive.h"

#include <cstring>
#include <utility>

ShapePointList::~ShapePointList()
{
    Release();
}

ShapePointList::ShapePointList(ShapePointList&& other) noexcept
    : count_(std::exchange(other.count_, 0)), block_(std::exchange(other.block_, nullptr)), frame_(other.frame_)
{
}

ShapePointList& ShapePointList::operator=(ShapePointList&& other) noexcept
{
    if (this != &other) {
        Release();
        count_ = std::exchange(other.count_, 0);
        block_ = std::exchange(other.block_, nullptr);
        frame_ = other.frame_;
    }
    return *this;
}

void ShapePointList::Release()
{
    if (block_) plat::GlobalFree(block_);
    block_ = nullptr;
    count_ = 0;
}

bool ShapePointList::Holds(plat::HGLOBAL block, int32_t count)
{
    if (count < 0) return false;
    if (count == 0) return true;
    return block && plat::GlobalSize(block) / sizeof(ShapePoint) >= static_cast<size_t>(count);
}

bool ShapePointList::Adopt(const PointListBlock& in)
{
    if (!Holds(in.points, in.count)) return false;
    if (in.points != block_) Release();
    count_ = in.count;
    block_ = in.points;
    frame_ = in.frame;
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
    Release();
    count_ = source.count;
    block_ = copy;
    frame_ = source.frame;
    return true;
}

std::vector<plat::Point> ShapePointList::Points(LONG dx, LONG dy) const
{
    std::vector<plat::Point> points;
    if (count_ <= 0 || !block_) return points;
    points.reserve(static_cast<size_t>(count_));
    const auto* stored = static_cast<const ShapePoint*>(plat::GlobalLock(block_));
    for (int32_t i = 0; i < count_; ++i) points.emplace_back(stored[i].x + dx, stored[i].y + dy);
    plat::GlobalUnlock(block_);
    return points;
}

void ShapePointList::Store(plat::Archive& ar) const
{
    ar << count_;
    if (count_ > 0) {
        ar.Write(plat::GlobalLock(block_), static_cast<size_t>(count_) * sizeof(ShapePoint));
        plat::GlobalUnlock(block_);
    }
    ar.Write(&frame_, sizeof(frame_));
}

void ShapePointList::Load(plat::Archive& ar, bool withFrame)
{
    const uint64_t countAt = ar.Position();
    const int32_t count = ar.ReadInt32();
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, countAt, "negative point count");
    const size_t bytes = static_cast<size_t>(count) * sizeof(ShapePoint);
    ar.Require(bytes + (withFrame ? sizeof(FrameBlock) : 0));

    ShapePointList loaded;
    if (count > 0) {
        loaded.block_ = plat::GlobalAlloc(plat::GHND, bytes);
        if (!loaded.block_)
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, countAt, "too many points");
        loaded.count_ = count;
        void* points = plat::GlobalLock(loaded.block_);
        try {
            ar.ReadExact(points, bytes);
        } catch (...) {
            plat::GlobalUnlock(loaded.block_);
            throw;
        }
        plat::GlobalUnlock(loaded.block_);
    }
    if (withFrame) ar.ReadExact(&loaded.frame_, sizeof(loaded.frame_));
    *this = std::move(loaded);
}
