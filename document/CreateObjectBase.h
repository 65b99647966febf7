#pragma once
// The kind table: which object proxy class and which drawing-object component make up an
// object of a stored kind code. It is the document's default object factory.

#include "platform/com/ComBase.h"

class CVlxObjectBase;

// A new proxy of the kind's class, with no component attached; null for a kind outside
// the table (6, 13 and every other unused code). The document argument is not used.
CVlxObjectBase* CreateObjectBase(IUnknown** document, LONG kind);

// The ProgID of the drawing-object component of a kind; the plain object component for
// kinds outside the table.
const char* ObjectComponentProgId(LONG kind);
