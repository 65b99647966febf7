#pragma once
// A form document made through the runtime, with its database (structure open for columns)
// and one page of a given size shown in a scrolling view: where tests of objects on a real
// page start.

#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/tests/ScrollingView.h"

#include <gtest/gtest.h>

struct FormPageDocument {
    plat::ComPtr<IFileComponent> doc;
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    CVlxLayerBase* layer = nullptr; // the page's first layer
};

// Makes the document into form, its view window view (made width x height pixels) and a
// page of pageWidth x pageHeight units; a failure is fatal to the test.
inline void MakeFormPageDocument(FormPageDocument& form, formtest::ScrollingView& view, int width, int height,
                                 LONG pageWidth, LONG pageHeight)
{
    void* out = nullptr;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out), S_OK);
    form.doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    ASSERT_EQ(form.doc->CreateDatabase(), S_OK);
    form.doc->GetDBComponent(&form.structure);
    form.doc->GetDBRecordSet(&form.records);
    ASSERT_TRUE(form.structure && form.records);
    form.structure->Open(kDBStateClosed);
    ASSERT_TRUE(view.CreateWithBars(width, height));
    form.doc->SetViewWindow(&view);
    CVlxPageBase* page = nullptr;
    ASSERT_EQ(form.doc->CreatePage(&page), S_OK);
    VlxPageList* pages = nullptr;
    form.doc->GetPageList(&pages);
    pages->push_back(page);
    form.layer = (*page->GetLayerList())[0];
    form.doc->SetPageSize(pageWidth, pageHeight);
}
