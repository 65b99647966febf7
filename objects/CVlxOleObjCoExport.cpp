// An OLE item has no picture of its own on this platform: it exports nothing.
#include "objects/CVlxOleObjCo.h"

HRESULT CVlxOleObjCo::Export(IUnknown*, LONG, LONG, LONG) { return S_OK; }
