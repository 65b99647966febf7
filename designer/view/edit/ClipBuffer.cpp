#include "designer/view/edit/ClipBuffer.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

CClipBuffer::~CClipBuffer() { RemoveAll(); }

void CClipBuffer::RemoveAll()
{
    // Front to back, as the copies were made.
    for (auto& object : m_objects) object.reset();
    m_objects.clear();
}

void CClipBuffer::SetObjects(const VlxObjectList& objects)
{
    if (objects.empty()) return;
    RemoveAll();
    for (CVlxObjectBase* source : objects) {
        CVlxObjBaseExV* extension = source ? source->GetExtension() : nullptr;
        CVlxObjectBase* copy = extension ? extension->Clone(0) : nullptr;
        if (!copy) continue;
        IObjComponent* core = copy->Core();
        core->SetLocked(FALSE);
        // The object core keeps its layer; paste gives every copy the current layer.
        core->SetLayer(nullptr);
        core->SetDetached(TRUE);
        m_objects.emplace_back(copy);
    }
}

CClipBuffer& GetClipBuffer()
{
    static CClipBuffer buffer;
    return buffer;
}
