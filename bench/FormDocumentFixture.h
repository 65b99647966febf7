#pragma once
// What the benchmarks over a whole form document share: a document made through the runtime
// with its database (structure open, no records yet) and one page of a fixed size at zoom 1.0.

#include "bench/BenchCheck.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>

// A new form document with its database; records is its record set.
inline plat::ComPtr<IFileComponent> NewFormDocument(IDBRecordSet** records)
{
    void* out = nullptr;
    Check(SUCCEEDED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out)) && out);
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    Check(SUCCEEDED(doc->CreateDatabase()));
    IDBStructure* structure = nullptr;
    doc->GetDBComponent(&structure);
    doc->GetDBRecordSet(records);
    Check(structure && *records);
    structure->Open(kDBStateClosed);
    return doc;
}

// Adds a page of width x height to doc at zoom 1.0 (after the view is set, so that the zoom
// lays the page out in it); its first layer.
inline CVlxLayerBase* AddPage(IFileComponent* doc, LONG width, LONG height)
{
    CVlxPageBase* page = nullptr;
    doc->CreatePage(&page);
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    pages->push_back(page);
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    doc->SetPageSize(width, height);
    doc->SetZoom(0, 1.0);
    return layer;
}

// Paints the whole page of doc as its view shows it into image, on white.
inline void PaintWholePage(IFileComponent* doc, QImage& image)
{
    static const plat::Rect clip(-32767, -32767, 32767, 32767);
    image.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&image);
    DCState saved;
    doc->PrepareViewDC(dc.get(), &saved);
    doc->DrawPage(dc.get(), &clip);
    doc->RestoreViewDC(dc.get(), &saved);
}
