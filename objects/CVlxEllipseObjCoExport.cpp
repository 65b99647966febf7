// The ellipse goes to the RTF and PDF filters with the standard fill; HTML has no ellipse.
#include "objects/CVlxEllipseObjCo.h"
#include "objects/ObjectExport.h"

using namespace objexport;

HRESULT CVlxEllipseObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    if (sinks.rtf) Send(sinks.rtf.Get(), StandardData(*this, Data(), dx, dy).Get(), GetKind(), phase);
    if (sinks.pdf) Send(sinks.pdf.Get(), StandardData(*this, Data(), dx, dy).Get(), GetKind(), phase);
    return S_OK;
}
