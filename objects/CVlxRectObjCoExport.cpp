// The rectangle goes to every filter with the standard fill.
#include "objects/CVlxRectObjCo.h"
#include "objects/ObjectExport.h"

using namespace objexport;

// Each sink that is present gets its own StandardData result with the same offset and phase. S_OK
// comes back even when there is no sink to serve.
HRESULT CVlxRectObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    if (sinks.html) Send(sinks.html.Get(), StandardData(*this, Data(), dx, dy).Get(), GetKind(), phase);
    if (sinks.rtf) Send(sinks.rtf.Get(), StandardData(*this, Data(), dx, dy).Get(), GetKind(), phase);
    if (sinks.pdf) Send(sinks.pdf.Get(), StandardData(*this, Data(), dx, dy).Get(), GetKind(), phase);
    return S_OK;
}
