#pragma once
// The designer's own clipboard for objects: detached copies of designer objects taken by
// copy and cut and read by paste. One buffer serves the whole program, so objects copied in
// one form can be pasted into another; the system clipboard takes no part.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

class CVlxObjectBase;

class CClipBuffer {
public:
    CClipBuffer() = default;
    ~CClipBuffer();
    CClipBuffer(const CClipBuffer&) = delete;
    CClipBuffer& operator=(const CClipBuffer&) = delete;

    // Destroys every copy.
    void RemoveAll();
    bool IsEmpty() const { return m_objects.empty(); }
    // Replaces the content by unlocked, detached copies of objects, in their order; an empty
    // list keeps the previous content. A copy holds a counted reference to its document (the
    // object proxy's owner), so it outlives the form it came from.
    void SetObjects(const VlxObjectList& objects);

    // The copies, in the order they were given; the buffer owns them.
    const std::vector<std::unique_ptr<CVlxObjectBase>>& Objects() const { return m_objects; }
    // The bounds of the group that was copied (document units), set by the copy commands.
    plat::Rect m_sourceBounds;

private:
    std::vector<std::unique_ptr<CVlxObjectBase>> m_objects;
};

// The program's clip buffer.
CClipBuffer& GetClipBuffer();
