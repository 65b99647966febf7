#include "common/ObjectCullBounds.h"

#include "common/VlxObjectBase.h"
#include "objects/api/IDrawObject.h"

#include <limits>

namespace {

constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
constexpr plat::Rect kAnywhere{-kFar, -kFar, kFar, kFar};

} // namespace

void ObjectCullBounds::PrefetchDrawing(const CVlxObjectBase& object)
{
    // The component's drawing interface and the core record after it, which every draw
    // reads first.
    const auto* component = reinterpret_cast<const char*>(object.DrawObject());
    if (!component) return;
    for (int line = 0; line < 3; ++line) __builtin_prefetch(component + 64 * line);
}

bool ObjectCullBounds::Holds(const VlxObjectList& objects, uint64_t epoch, int16_t mode) const
{
    return m_made && m_epoch == epoch && m_mode == mode && m_objects == objects;
}

void ObjectCullBounds::Make(const VlxObjectList& objects, const void* document, uint64_t epoch, int16_t mode)
{
    m_objects = objects;
    m_bounds.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        CVlxObjectBase* object = objects[i];
        plat::Rect bounds;
        // An object of another document would not count its changes here.
        m_bounds[i] = object && object->GetCullRect(document, &bounds) ? bounds.Normalized() : kAnywhere;
    }
    m_epoch = epoch;
    m_mode = mode;
    m_made = true;
}
