#pragma once
// What putting objects back into an empty selection works out of each of them: the bounds of
// their positions, the area of their marks, their repaint area and whether every one lies on
// a visible layer. The selection gathers it itself, or takes it from an undo or redo step
// that went over the same objects a moment before.

#include "designer/view/RectUnion.h"

#include <cstddef>

class CVlxObjectBase;

class SelectionFacts {
public:
    // Adds the object's position; false, with nothing added, for one on a hidden layer.
    bool Add(CVlxObjectBase* object);
    // The same with the position already read.
    bool Add(CVlxObjectBase* object, const plat::Rect& position);
    // Widens the repaint area by the repaint area of the object just added.
    void AddRepaintArea(const plat::Rect& area)
    {
        m_repaintArea = Enclosing(m_repaintArea, area);
        ++m_repaintCount;
    }

    size_t Count() const { return m_count; }
    // The positions as they are; the marks area takes them normalised.
    const plat::Rect& Bounds() const { return m_bounds; }
    const plat::Rect& MarksArea() const { return m_marksArea; }
    const plat::Rect& RepaintArea() const { return m_repaintArea; }
    // Whether every object added gave its repaint area.
    bool HasRepaintArea() const { return m_repaintCount == m_count; }

private:
    bool OnVisibleLayer(CVlxObjectBase* object);
    void AddPosition(const plat::Rect& position)
    {
        m_bounds = Enclosing(m_bounds, position);
        m_marksArea = Enclosing(m_marksArea, position.Normalized());
        ++m_count;
    }

    // Neighbours mostly share a layer: its visibility is read once for a run of them.
    void* m_lastLayer = nullptr;
    bool m_lastVisible = true;
    size_t m_count = 0;
    size_t m_repaintCount = 0;
    plat::Rect m_bounds = kEnclosingNothing;
    plat::Rect m_marksArea = kEnclosingNothing;
    plat::Rect m_repaintArea = kEnclosingNothing;
};
