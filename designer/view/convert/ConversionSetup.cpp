// What both forms of the conversion share: making the new objects before anything changes,
// binding a new data field to its database column, destroying the replaced objects and
// telling the view and the frame.
#include "designer/view/convert/ObjectConverter.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/WindowApi.h"

#include <cstring>
#include <string>

namespace {

// The add-in library's name; empty when the component gives none.
std::string AddInLibraryName(IAnnexlib* libraries, const GUID& library)
{
    char* name = nullptr;
    if (!libraries || FAILED(libraries->GetLibraryName(library, &name)) || !name) {
        plat::TaskMemFree(name);
        return {};
    }
    std::string text = name;
    plat::TaskMemFree(name);
    return text;
}

bool IsDataField(CVlxObjectBase* object) { return object->DrawObject() && object->DrawObject()->IsDataField(); }

} // namespace

bool ObjectConverter::MakeNewObjects(const ObjectTypeRecord& type, size_t count, bool drawIds, NewObjects* made)
{
    made->clear();
    IFileComponent* document = m_view.Component();
    if (!document) return false;
    // Every new object belongs to the same library: its name is asked once, up front.
    std::string libraryName;
    if (IsAddInKind(type.kind)) {
        libraryName = AddInLibraryName(m_libraries, type.library);
        if (libraryName.empty()) return false;
    }
    const auto fail = [made] {
        // Not one of them holds a database column yet.
        for (const auto& object : *made) object->Core()->SetDetached(TRUE);
        made->clear();
        return false;
    };
    for (size_t i = 0; i < count; ++i) {
        CVlxObjectBase* raw = nullptr;
        const HRESULT hr =
            drawIds ? document->CreateObjectWithId(&raw, type.kind) : document->CreateObject(&raw, type.kind);
        std::unique_ptr<CVlxObjectBase> object(raw);
        if (FAILED(hr) || !object || !object->Core() || !object->GetExtension()) return fail();
        if (object->IsExternalType()) {
            const auto external = QueryObjectInterface<IExternalObject>(object.get(), IID_IExternalObject);
            if (!external) return fail();
            // The last eight bytes stay zero, as for a new add-in object.
            AddInIdentityBlock identity;
            identity.server = type.library;
            identity.kind = type.kindId;
            external->SetAddInIdentity(&identity);
            external->SetLibraryName(libraryName.c_str());
        }
        made->push_back(std::move(object));
    }
    return true;
}

void ObjectConverter::BindField(CVlxObjectBase* made, CVlxObjectBase* source)
{
    if (!IsDataField(made)) return;
    made->DrawObject()->RegisterField();
    if (IsDataField(source)) {
        source->Core()->SetDetached(TRUE);
        return;
    }
    DataBindingBlock binding;
    if (const void* current = made->Core()->GetDataBinding()) std::memcpy(&binding, current, sizeof binding);
    binding.fillIn = 1;
    made->Core()->SetDataBinding(&binding);
}

void ObjectConverter::Destroy(CVlxObjectBase* replaced)
{
    if (replaced->Core()->GetKind() == kKindTable) {
        if (const auto table = QueryObjectInterface<ITableObject>(replaced, IID_ITableObject))
            if (VlxObjectList* cells = table->GetCellObjectList())
                for (CVlxObjectBase* cell : *cells) cell->Core()->SetDetached(FALSE);
    }
    delete replaced;
}

void ObjectConverter::SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (m_view.GetSafeHwnd()) m_view.SendMessage(message, wParam, lParam);
}

void ObjectConverter::SendToFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (const plat::HWND frame = plat::GetParent(m_view.GetSafeHwnd()))
        plat::SendMessage(frame, message, wParam, lParam);
}
