#include "designer/view/SelectionFacts.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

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
    m_bounds = Enclosing(m_bounds, position);
    m_marksArea = Enclosing(m_marksArea, position.Normalized());
    ++m_count;
    return true;
}
