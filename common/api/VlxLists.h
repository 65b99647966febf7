#pragma once
// The ordered pointer lists a form document hands out by address. Callers change their
// contents as the owning interface allows, but never free the lists themselves.

#include <vector>

class CVlxPageBase;
class CVlxLayerBase;
class CVlxObjectBase;
class CAutoFillBase;

// Pages of a document, owned by the document; index 0 is the first page.
using VlxPageList = std::vector<CVlxPageBase*>;
// Layers of a page, owned by the page; index 0 is drawn first.
using VlxLayerList = std::vector<CVlxLayerBase*>;
// Objects of a layer, owned by the layer; the list order is the drawing order.
using VlxObjectList = std::vector<CVlxObjectBase*>;
// Auto-fill definitions of a document, owned by the document.
using VlxAutoFillList = std::vector<CAutoFillBase*>;
// Lists whose elements belong to the host; the document never reads or frees them.
using VlxPtrList = std::vector<void*>;
