#pragma once
// ITextEditing: the in-place editor of a text object. The callbacks and their two
// arguments belong to the next editor window opened and are one-shot, so a caller sets
// them before every editor it opens.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

namespace plat {
class Window;
}

// Called with the two arguments set by SetEditCallbackCodes (pointer-sized, so a field
// passes its IObjComponent and the document's IFileComponent).
using TextEditCallback = void (*)(uintptr_t first, uintptr_t second);

struct ITextEditing : IUnknown {
    virtual HRESULT SetEditCallback(TextEditCallback open) = 0;      // 3: called once the editor exists
    virtual HRESULT SetEditCallbackData(TextEditCallback close) = 0; // 4: called when a modified editor closes
    virtual HRESULT SetEditCallbackCodes(uintptr_t first, uintptr_t second) = 0; // 5
    // 6: the editor over the object in the document's view; E_FAIL when it cannot be made.
    virtual HRESULT BeginEdit() = 0;
    // 7: the editor as a child of parent (null: the view) over rect in the parent's client
    // pixels; E_FAIL for an empty rectangle or when it cannot be made.
    virtual HRESULT CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out) = 0;
};
