// Add-in objects: the add-in library component says which host kind the add-in needs and
// names the library and the kind; the add-in sets itself up from the creation rectangle
// and its tracker's points.
#include "designer/view/creation/ObjectCreator.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxExternalObjEx.h"
#include "designer/view/creation/CreationTarget.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"

#include <memory>
#include <string>

namespace {

// Frees the creation points whichever way the creation ends.
class CreationPointsGuard {
public:
    explicit CreationPointsGuard(plat::HGLOBAL points) : m_points(points) {}
    ~CreationPointsGuard()
    {
        if (m_points) plat::GlobalFree(m_points);
    }
    CreationPointsGuard(const CreationPointsGuard&) = delete;
    CreationPointsGuard& operator=(const CreationPointsGuard&) = delete;
    plat::HGLOBAL Get() const { return m_points; }

private:
    plat::HGLOBAL m_points;
};

// A name in task memory, freed with the holder.
struct TaskMemoryName {
    char* text = nullptr;
    ~TaskMemoryName() { plat::TaskMemFree(text); }
};

LONG HostKindOf(int32_t hostKind)
{
    switch (hostKind) {
    case 1: return kKindExternalRect;
    case 2: return kKindExternalText;
    default: return kKindExternal;
    }
}

} // namespace

CVlxObjectBase* ObjectCreator::CreateTyped(const AddInCreateRecord& record)
{
    const CreationPointsGuard points(record.points);
    plat::Rect rect(record.left, record.top, record.right, record.bottom);
    CVlxLayerBase* layer = WritableLayer();
    if (!layer) {
        RepaintDrag(rect);
        return nullptr;
    }
    rect.Normalize();
    IAnnexlib* library = m_target.AddInLibrary();
    if (!library) return nullptr;
    AddInObjectDefaults defaults;
    library->GetObjectDefaults(record.library, record.kind, &defaults);
    std::unique_ptr<CVlxObjectBase> object(Make(HostKindOf(defaults.hostKind)));
    if (!object) return nullptr;
    if (rect.Width() <= 50) rect.right = rect.left + 1000;
    if (rect.Height() <= 50) rect.bottom = rect.top + 1000;

    const auto external = QueryObjectInterface<IExternalObject>(object.get(), IID_IExternalObject);
    if (!external) return nullptr;
    // Its last eight bytes stay zero: they are stored in the form.
    AddInIdentityBlock identity;
    identity.server = record.library;
    identity.kind = record.kind;
    external->SetAddInIdentity(&identity);
    TaskMemoryName libraryName;
    if (FAILED(library->GetLibraryName(record.library, &libraryName.text)) || !libraryName.text) return nullptr;
    external->SetLibraryName(libraryName.text);
    TaskMemoryName typeName;
    if (SUCCEEDED(library->GetObjectTypeName(record.library, record.kind, &typeName.text)) && typeName.text)
        external->SetAddInName(typeName.text);
    external->CreateAddIn();
    if (auto* extension = dynamic_cast<CVlxExternalObjEx*>(object->GetExtension()))
        extension->InitExternalObject(rect.TopLeft(), rect.BottomRight(), points.Get());
    // The object is titled with its kind's name alone (an add-in may name its variant, as an
    // arc does); a second object of the kind would share it, so the identifier follows.
    const char* given = object->Core()->GetTitle();
    if (given && *given) Name(object.get(), std::string(given));
    else if (typeName.text) Name(object.get(), typeName.text);
    if (object->DrawObject()) object->DrawObject()->RegisterField();

    CVlxObjectBase* placed = object.release();
    Place(placed, layer);
    if (!m_target.ToolLocked()) {
        m_target.ToolFinished();
        m_target.SelectTool(0);
    }
    Record(placed);
    if (defaults.reserved != 0) {
        m_target.ToolFinished();
        SelectAndShowProperties(placed, 0);
    }
    return placed;
}
