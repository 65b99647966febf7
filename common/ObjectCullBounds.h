#pragma once
// Where each object of a layer can draw, kept between paints: a view's paint over a page of
// thousands of objects then walks one compact array instead of asking every object, spread
// over memory, whether it reaches the area painted. The bounds hold while the objects, the
// document's count of bounds changes and the working mode are the ones they were made for.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

class CVlxObjectBase;

class ObjectCullBounds {
public:
    // Calls draw(object) for every object of objects that can draw inside clip, in list
    // order: from the kept bounds when they still hold, else asking each object (and
    // keeping what it answers). An object is asked only when its component belongs to
    // document, whose changes are counted by epoch.
    template <typename Draw>
    void ForEachReaching(const VlxObjectList& objects, const void* document, uint64_t epoch, int16_t mode,
                         const plat::Rect& clip, const Draw& draw)
    {
        if (!Holds(objects, epoch, mode)) Make(objects, document, epoch, mode);
        const plat::Rect area = clip.Normalized();
        // A list of its own: a drawing may paint the page again.
        VlxObjectList reaching;
        for (size_t i = 0; i < m_bounds.size(); ++i)
            if (Reaches(m_bounds[i], area)) reaching.push_back(m_objects[i]);
        // Each object lies somewhere else in memory: while one draws, the next one's
        // component and the one after's proxy are fetched.
        const size_t count = reaching.size();
        for (size_t k = 0; k < count; ++k) {
            if (k + 2 < count) __builtin_prefetch(reaching[k + 2]);
            if (k + 1 < count && reaching[k + 1]) PrefetchDrawing(*reaching[k + 1]);
            draw(reaching[k]);
        }
    }

private:
    bool Holds(const VlxObjectList& objects, uint64_t epoch, int16_t mode) const;
    void Make(const VlxObjectList& objects, const void* document, uint64_t epoch, int16_t mode);
    static void PrefetchDrawing(const CVlxObjectBase& object);
    // Edges that touch count as reaching: the objects' own tests decide the rest.
    static bool Reaches(const plat::Rect& bounds, const plat::Rect& area)
    {
        return bounds.left <= area.right && area.left <= bounds.right && bounds.top <= area.bottom &&
               area.top <= bounds.bottom;
    }

    bool m_made = false;
    uint64_t m_epoch = 0;
    int16_t m_mode = 0;
    VlxObjectList m_objects;
    // Normalised; the whole plane for an object that may draw anywhere.
    std::vector<plat::Rect> m_bounds;
};
