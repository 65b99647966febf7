#pragma once
// Form info objects for the tests: a form info in Shapewell's external text object on a form
// document, and a form document laid out with pages, repeats and record sets.

#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/api/ITextObject.h"

#include <initializer_list>
#include <string>

struct FormInfoHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IFormInfoAddIn* info = nullptr; // owned by the host

    plat::ComPtr<ITextObject> Text() const
    {
        plat::ComPtr<ITextObject> text;
        if (object) object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        return text;
    }
    std::string PlainText() const
    {
        std::string text;
        if (auto t = Text()) t->GetText(&text);
        return text;
    }
};

inline FormInfoHost NewFormInfoHost(IFileComponent* document, const plat::Rect& area)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalTextObjCo, IID_IFormInfoAddIn, area);
    return {made.object, made.external, static_cast<IFormInfoAddIn*>(made.addIn)};
}

// Gives document one page per flag (true: the page repeats), in that order.
inline void AddFormPages(IFileComponent* document, std::initializer_list<bool> repeats)
{
    VlxPageList* pages = nullptr;
    ASSERT_EQ(document->GetPageList(&pages), S_OK);
    for (bool repeat : repeats) {
        CVlxPageBase* page = nullptr;
        ASSERT_EQ(document->CreatePage(&page), S_OK);
        page->GetRecord()->repeatFlag = repeat ? 1 : 0;
        pages->push_back(page);
    }
}

// Gives document a database of recordSets record sets, each laid out over repeatedPages
// repeated pages; the first is current.
inline plat::ComPtr<IDBRecordSet> AddRecordSets(IFileComponent* document, int recordSets, int32_t repeatedPages)
{
    EXPECT_EQ(document->CreateDatabase(), S_OK);
    IDBRecordSet* raw = nullptr;
    document->GetDBRecordSet(&raw);
    plat::ComPtr<IDBRecordSet> records(raw);
    if (!records) return records;
    records->Open(kDBStateOpen);
    const RecordSetHeader header{repeatedPages, 0};
    for (int i = 0; i < recordSets; ++i) {
        records->InsertRecordSet(-1);
        records->SetCurrentRecordSet(i);
        records->SetRecordSetHeader(&header);
    }
    records->SetCurrentRecordSet(0);
    return records;
}
