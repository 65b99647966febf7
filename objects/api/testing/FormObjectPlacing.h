#pragma once
// Placing a new object of a kind on a layer of a real form document, as the designer does.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

// The object's core, or null when the document could not make the kind.
inline IObjComponent* PlaceObject(IFileComponent* document, CVlxLayerBase* layer, LONG kind, const plat::Rect& rect,
                                  LONG id)
{
    CVlxObjectBase* object = nullptr;
    EXPECT_EQ(document->CreateObject(&object, kind), S_OK);
    if (!object) return nullptr;
    IObjComponent* core = object->Core();
    core->SetId(id);
    plat::ComPtr<IRectStyle> style;
    core->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&rect);
    core->SetLayer(layer);
    layer->GetObjectList()->push_back(object);
    return core;
}
