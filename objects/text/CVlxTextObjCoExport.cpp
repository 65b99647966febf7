// A text object on its own draws no text and exports nothing.
#include "objects/text/CVlxTextObjCo.h"

HRESULT CVlxTextObjCo::Export(IUnknown*, LONG, LONG, LONG) { return S_OK; }
