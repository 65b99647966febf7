/*
 * Copies text from one object to another through their text interfaces, and does nothing if either
 * lacks one. The format is copied whole; the contents go as rich text if possible and as plain
 * text otherwise.
 */
#include "designer/model/TextAttributes.h"

#include "designer/model/ObjectInterface.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"

#include "platform/core/GlobalMemory.h"

#include <cstring>
#include <string>

void CopyTextAttributes(CVlxObjectBase* target, CVlxObjectBase* source)
{
    const auto to = QueryObjectInterface<ITextObject>(target, IID_ITextObject);
    const auto from = QueryObjectInterface<ITextObject>(source, IID_ITextObject);
    if (!to || !from) return;
    TextFormat format;
    if (SUCCEEDED(from->GetTextFormat(&format))) to->SetTextFormat(&format);
}

void CopyTextObjectData(CVlxObjectBase* target, CVlxObjectBase* source)
{
    const auto to = QueryObjectInterface<ITextObject>(target, IID_ITextObject);
    const auto from = QueryObjectInterface<ITextObject>(source, IID_ITextObject);
    if (!to || !from) return;
    // The rich text travels as a copy of the source's RTF block; the target owns the copy.
    const plat::HGLOBAL* rtf = from->GetRtfHandle();
    // A null pointer, a null handle and an empty block all give size 0, which leads straight to
    // the plain text.
    const size_t size = rtf && *rtf ? plat::GlobalSize(*rtf) : 0;
    if (size > 0) {
        plat::HGLOBAL copy = plat::GlobalAlloc(plat::GMEM_MOVEABLE, size);
        void* targetBytes = copy ? plat::GlobalLock(copy) : nullptr;
        const void* sourceBytes = plat::GlobalLock(*rtf);
        if (targetBytes && sourceBytes) std::memcpy(targetBytes, sourceBytes, size);
        // Each lock is released only if it was obtained, and before the copy is handed over or
        // freed.
        if (sourceBytes) plat::GlobalUnlock(*rtf);
        if (targetBytes) plat::GlobalUnlock(copy);
        // On success the copy belongs to the target and must not be freed here. Otherwise it is
        // freed and the plain text is tried.
        if (targetBytes && sourceBytes && SUCCEEDED(to->SetRtfHandle(copy))) return;
        if (copy) plat::GlobalFree(copy);
    }
    std::string text;
    if (SUCCEEDED(from->GetText(&text))) to->SetText(text.c_str());
}
