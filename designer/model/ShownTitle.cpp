/*
 * Takes the first non-empty text among title, library name and a fixed label; a kind outside the
 * external range stops after the title with an empty string.
 */
#include "designer/model/ShownTitle.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"

std::string ShownTitle(CVlxObjectBase* object)
{
    if (!object || !object->Core()) return {};
    const char* title = object->Core()->GetTitle();
    if (title && *title) return title;
    const LONG kind = object->Core()->GetKind();
    // Both ends of the range count as external kinds.
    if (kind < kKindExternal || kind > kKindExternalText) return {};
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    const char* library = external ? external->GetLibraryName() : nullptr;
    return library && *library ? library : "Add-In Object";
}
