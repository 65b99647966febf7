#pragma once
// The factory the designer registers with its form documents: the designer's data object
// for a kind code, or null for a kind the designer does not make.

#include "platform/com/ComBase.h"

class CVlxObjectBase;

// document is the form document's interface as the document passes it; not used.
CVlxObjectBase* CreateObjectByType(IUnknown** document, LONG kind);
