#include "designer/view/SelectionFacts.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

#include <algorithm>

namespace {

void Widen(plat::Rect& into, const plat::Rect& r, bool first)
{
    if (first) {
        into = r;
        return;
    }
    into = {std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right),
            std::max(into.bottom, r.bottom)};
}

} // namespace

bool SelectionFacts::Add(CVlxObjectBase* object)
{
    IObjComponent* core = object->Core();
    void* layer = core ? core->GetLayer() : nullptr;
    if (layer != m_lastLayer) {
        m_lastLayer = layer;
        m_lastVisible = !layer || static_cast<CVlxLayerBase*>(layer)->GetRecord()->visible != 0;
    }
    if (!m_lastVisible) return false;
    plat::Rect position;
    core->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
    Widen(m_bounds, position, m_count == 0);
    Widen(m_marksArea, position.Normalized(), m_count == 0);
    ++m_count;
    return true;
}

void SelectionFacts::AddRepaintArea(const plat::Rect& area)
{
    Widen(m_repaintArea, area, m_repaintCount == 0);
    ++m_repaintCount;
}
