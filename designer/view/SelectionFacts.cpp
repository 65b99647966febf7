/*
 * Takes in one object at a time: each Add first checks that the object's layer is shown, and only
 * then does its position widen the running rectangles.
 */
#include "designer/view/SelectionFacts.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

bool SelectionFacts::OnVisibleLayer(CVlxObjectBase* object)
{
    IObjComponent* core = object->Core();
    void* layer = core ? core->GetLayer() : nullptr;
    if (layer != m_lastLayer) {
        m_lastLayer = layer;
        // An object on no layer counts as visible, which matches the starting pair of null and
        // true.
        m_lastVisible = !layer || static_cast<CVlxLayerBase*>(layer)->GetRecord()->visible != 0;
    }
    return m_lastVisible;
}

bool SelectionFacts::Add(CVlxObjectBase* object)
{
    if (!OnVisibleLayer(object)) return false;
    plat::Rect position;
    object->Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
    AddPosition(position);
    return true;
}

bool SelectionFacts::Add(CVlxObjectBase* object, const plat::Rect& position)
{
    if (!OnVisibleLayer(object)) return false;
    AddPosition(position);
    return true;
}
