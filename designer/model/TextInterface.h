#pragma once
// The text interface of a data object's drawing object, the one the designer's text tools
// work on: an add-in host's is the text it lends its add-in (see QueryObjectInterface).

#include "objects/api/ITextObject.h"
#include "platform/com/ComPtr.h"

class CVlxObjectBase;

plat::ComPtr<ITextObject> QueryTextObject(CVlxObjectBase* object);
