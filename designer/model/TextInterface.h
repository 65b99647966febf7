#pragma once
// The text interface of a data object's drawing object, the one the designer's text tools
// work on. An add-in host keeps its add-in's text in the inner object it lends the add-in
// (IObjComponent::QueryAddInInterface, as far as the kind declares text); a host that lends
// none, such as one whose add-in is missing, may still answer for itself.

#include "objects/api/ITextObject.h"
#include "platform/com/ComPtr.h"

class CVlxObjectBase;

plat::ComPtr<ITextObject> QueryTextObject(CVlxObjectBase* object);
