/*
 * Copies the line style from a source that answers ILineStyle, through a local block, so a failed
 * read leaves this object's style unchanged.
 */
#include "objects/CVlxPolyLineObjCo.h"

#include "platform/com/ComPtr.h"

HRESULT CVlxPolyLineObjCo::CopyStyleFrom(IUnknown* source)
{
    // The reserved word stays the copy's own.
    plat::ComPtr<ILineStyle> style;
    if (!source || FAILED(source->QueryInterface(IID_ILineStyle, style.PutVoid())) || !style) return E_FAIL;
    LineStyleBlock line;
    if (FAILED(style->GetLineStyle(reinterpret_cast<LONG*>(&line)))) return E_FAIL;
    return SetLineStyle(reinterpret_cast<const LONG*>(&line));
}
