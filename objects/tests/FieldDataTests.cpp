/*
 * Checks how a field object picks its record, decides whether it shows on a repeated page, names
 * its database column and gets other fields repainted after a change. Real objects run against a
 * real database component held by a test document, and the tests steer them by changing that
 * document's page, repeat number and setup block. The structure or record set has to be opened
 * before columns, rows or headers are added. For the repaint test a derived document adds a second
 * page and a write that changes several fields at once, and a recording window shows which areas
 * were painted.
 */
#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/CVlxObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/PaintRecordingView.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QRegion>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// A document with a real database, one current page and a current repeat.
class DataDocument : public TestDocument {
public:
    // The structure and the record set are two interfaces of one database component, so columns
    // added through the first are seen by the second. If creation fails, both pointers stay null
    // and SetUp stops the test.
    DataDocument()
    {
        CreateInternalDBComponent(database.Put());
        database->QueryInterface(IID_IDBStructure, structure.PutVoid());
        database->QueryInterface(IID_IDBRecordSet, recordSet.PutVoid());
    }
    // Hands out a borrowed pointer without adding a reference. It stays valid as long as the
    // document lives, and the same holds for the record set below.
    HRESULT GetDBComponent(IDBStructure** out) override
    {
        if (!out) return E_FAIL;
        *out = structure.Get();
        return S_OK;
    }
    HRESULT GetDBRecordSet(IDBRecordSet** out) override
    {
        if (!out) return E_FAIL;
        *out = recordSet.Get();
        return S_OK;
    }
    CVlxPageBase* GetCurrentPageObject() override { return &page; }
    LONG GetCurrentRepeat() override { return repeat; }
    HRESULT GetDocSetup(void* out64) override
    {
        if (!out64) return E_FAIL;
        // Copies 16 * 4 = 64 bytes, so the caller's buffer must be at least that large.
        std::memcpy(out64, setup, sizeof(setup));
        return S_OK;
    }

    plat::ComPtr<IUnknown> database;
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> recordSet;
    CVlxPageBase page;
    LONG repeat = 0;
    int32_t setup[16] = {};
};

class FieldData : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<DataDocument>::Attach(new DataDocument());
        ASSERT_TRUE(document->structure && document->recordSet);
        object = NewObject<CVlxObjComponent>();
        object->SetDocument(static_cast<IFileComponent*>(document.Get()));
        // The id doubles as the key of the object's database column, so the tests add their
        // columns under 21.
        object->SetId(21);
    }

    // Marks the page as repeating and stores the number of pages in the header of a newly inserted
    // record set. The order matters, since the header belongs to a record set that must exist
    // first. A failed assertion leaves only this helper, and the calling test goes on.
    void OpenWithRepeatedPages(int32_t pages)
    {
        document->page.GetRecord()->repeatFlag = 1;
        document->recordSet->Open(kDBStateOpen);
        document->recordSet->InsertRecordSet(-1);
        const RecordSetHeader header{pages, 0};
        ASSERT_EQ(document->recordSet->SetRecordSetHeader(&header), S_OK);
    }

    plat::ComPtr<DataDocument> document;
    plat::ComPtr<CVlxObjComponent> object;
};

TEST_F(FieldData, VisibilityOnRepeatedPagesFollowsTheRule)
{
    struct Case {
        int32_t pages;
        LONG rule;
        std::vector<bool> visibleOnRepeat;
    };
    // The first repeat is 0 and the last is pages - 1, and the middle is what lies strictly
    // between. A single page is therefore both first and last but never middle, and of five pages
    // the middle rule shows repeats 1 to 3. Rules combine as bits.
    const Case cases[] = {
        {2, kRepeatFirst, {true, false}},
        {1, kRepeatLast, {true}},
        {1, kRepeatMiddle, {false}},
        {5, kRepeatMiddle, {false, true, true, true, false}},
        {5, kRepeatFirst | kRepeatLast, {true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, rule " << c.rule);
        OpenWithRepeatedPages(c.pages);
        object->SetRepeatRule(c.rule);
        for (size_t r = 0; r < c.visibleOnRepeat.size(); ++r) {
            document->repeat = static_cast<LONG>(r);
            // The comparison turns BOOL into a real bool, so any nonzero result counts as visible.
            EXPECT_EQ(object->IsVisibleOnCurrentRepeat() != FALSE, c.visibleOnRepeat[r]) << "repeat " << r;
        }
    }
    // A page that does not repeat shows every visible object; a hidden one never.
    document->page.GetRecord()->repeatFlag = 0;
    EXPECT_TRUE(object->IsVisibleOnCurrentRepeat());
    object->SetVisible(FALSE);
    EXPECT_FALSE(object->IsVisibleOnCurrentRepeat());
}

TEST_F(FieldData, RecordIndexOfTableCellsAndMultiRowFields)
{
    // A free single-valued field always reads record 0.
    EXPECT_EQ(object->GetRecordIndex(), 0);

    // A nonzero table id makes the object a table cell, and from then on its row and column count
    // towards the record index.
    object->SetParentTableId(3);
    object->SetCellRow(2);
    object->SetCellColumn(5);
    document->page.GetRecord()->repeatFlag = 1;
    document->setup[12] = 10; // first record of the document (byte 48)
    document->setup[13] = 4;  // records per repeated page (byte 52)
    document->repeat = 3;
    // The cell's row, the document's first record and the records on the three earlier repeats add
    // up to 2 + 10 + 12 = 24. By column it is 5 + 10 + 12 = 27.
    EXPECT_EQ(object->GetRecordIndex(), 2 + 10 + 3 * 4);
    EXPECT_EQ(object->GetColumnRecordIndex(), 5 + 10 + 3 * 4);
    document->page.GetRecord()->repeatFlag = 0;
    // On a page that does not repeat, the first record and records per page from the setup drop
    // out, and the page's own extra repeats are added to the row instead.
    EXPECT_EQ(object->GetRecordIndex(), 2 + document->page.GetExtraRepeats());

    // Outside a table the multi-row flag of the field's column decides.
    object->SetParentTableId(0);
    document->structure->Open(kDBStateClosed);
    // The column's key is the object's id, which is how the object finds the flag that the next
    // lines read, set and read again.
    ASSERT_EQ(document->structure->AddColumn(0, 21, 0, "Amount"), S_OK);
    EXPECT_FALSE(object->HasAttachedValue());
    EXPECT_EQ(object->SetAttachedValue(1), S_OK);
    EXPECT_TRUE(object->HasAttachedValue());
}

TEST_F(FieldData, RenamingATableRenamesItsCaption)
{
    document->structure->Open(kDBStateClosed);
    object->SetKind(kKindTable);
    ASSERT_EQ(object->SetTitle("Items"), S_OK);
    std::string caption;
    // A table's caption is kept under its own id with -1 as the second key, apart from the
    // columns, which are numbered from 0.
    ASSERT_EQ(document->structure->GetColumnName(21, -1, &caption), S_OK);
    EXPECT_EQ(caption, "Items");

    // A plain drawing object is no field: its title names no column.
    auto rectangle = NewObject<CVlxObjComponent>();
    rectangle->SetDocument(static_cast<IFileComponent*>(document.Get()));
    rectangle->SetId(22);
    rectangle->SetKind(kKindRect);
    // A column with the rectangle's id exists on purpose: if SetTitle renamed columns for every
    // kind of object, "Old" would be lost here.
    ASSERT_EQ(document->structure->AddColumn(0, 22, 0, "Old"), S_OK);
    rectangle->SetTitle("New");
    std::string name;
    document->structure->GetColumnName(22, 0, &name);
    EXPECT_EQ(name, "Old");
}

// Writing a field stores it in the database; the "formula" then writes two more fields,
// one on the shown page and one on another page. Document units are view pixels.
class RepaintDocument : public DataDocument {
public:
    RepaintDocument()
    {
        pages = {&page, &otherPage};
        // The layer lists hold plain pointers to members of this document and do not own them.
        page.GetLayerList()->push_back(&shownLayer);
        otherPage.GetLayerList()->push_back(&otherLayer);
    }
    // The layers are destroyed before the pages, because they are declared after them, so the
    // lists are emptied first. Otherwise the pages would be left with pointers to layers that no
    // longer exist.
    ~RepaintDocument() override
    {
        page.GetLayerList()->clear();
        otherPage.GetLayerList()->clear();
    }

    HRESULT SetFieldText(IUnknown*, LONG record, const char* text) override
    {
        // One write reaches three columns of the same record, which stands in for a recalculation.
        // The written field is among them, so the changed cells include one that must not be
        // repainted.
        for (LONG id : {21, 22, 23}) recordSet->SetValueText(record, recordSet->FindColumnByKey(id, 0), text);
        return S_OK;
    }
    HRESULT GetFieldText(IUnknown*, LONG, char** text) override
    {
        if (!text) return E_FAIL;
        *text = nullptr;
        return S_OK;
    }
    CVlxObjectBase* FindObject(LONG id, LONG second) override
    {
        // Fields are known only by their id with a second key of 0; any other second key finds
        // nothing.
        const auto found = fields.find(id);
        return second == 0 && found != fields.end() ? found->second : nullptr;
    }
    HRESULT GetCurrentPage(LONG* index) override
    {
        if (!index) return E_FAIL;
        *index = 0;
        return S_OK;
    }
    HRESULT GetPageList(VlxPageList** out) override
    {
        if (!out) return E_FAIL;
        *out = &pages;
        return S_OK;
    }
    HRESULT GetViewWindow(plat::Window** out) override
    {
        if (!out) return E_FAIL;
        *out = view;
        return S_OK;
    }
    HRESULT DocToClient(LONG*, LONG*) override { return S_OK; }

    CVlxPageBase otherPage;
    CVlxLayerBase shownLayer;
    CVlxLayerBase otherLayer;
    VlxPageList pages;
    // Does not own the objects; whoever fills the map has to keep them alive while the document
    // may look them up.
    std::map<LONG, CVlxObjectBase*> fields;
    plat::Window* view = nullptr;
};

// After a value change every other field the recalculation changed on the shown page is
// repainted; the written field itself and fields of other pages are not.
TEST(FieldValueChange, RepaintsChangedFieldsOfTheShownPage)
{
    auto document = plat::ComPtr<RepaintDocument>::Attach(new RepaintDocument());
    document->structure->Open(kDBStateClosed);
    for (LONG id : {21, 22, 23}) ASSERT_EQ(document->structure->AddColumn(0, id, 0, "F"), S_OK);
    ASSERT_EQ(document->recordSet->Open(kDBStateOpen), S_OK);
    document->recordSet->InsertRecordSet(-1);
    // The row must exist before the write, because the values go into record 0 of this record set.
    ASSERT_EQ(document->recordSet->InsertRows(0, 1), S_OK);

    struct Placed {
        LONG id;
        CVlxLayerBase* layer;
        plat::Rect position;
    };
    const Placed placed[] = {{21, &document->shownLayer, {10, 10, 50, 50}},
                             {22, &document->shownLayer, {100, 100, 150, 150}},
                             {23, &document->otherLayer, {200, 200, 250, 250}}};
    std::vector<plat::ComPtr<CVlxObjComponent>> objects;
    // These own what the document's field map points to, so they have to stay alive until the
    // value change and its repaint are done.
    std::vector<std::unique_ptr<CVlxObjectBase>> proxies;
    for (const Placed& p : placed) {
        auto field = NewObject<CVlxObjComponent>();
        field->SetDocument(static_cast<IFileComponent*>(document.Get()));
        field->SetId(p.id);
        // The layer ties a field to a page: 21 and 22 are on the page shown, 23 is on the other
        // one. That is the only thing that keeps 23 from being repainted.
        field->SetLayer(p.layer);
        field->SetPosition(p.position.left, p.position.top, p.position.right, p.position.bottom);
        auto proxy = std::make_unique<CVlxObjectBase>();
        proxy->AttachComObject(static_cast<IObjComponent*>(field.Get()));
        document->fields[p.id] = proxy.get();
        objects.push_back(field);
        proxies.push_back(std::move(proxy));
    }

    PaintRecordingView view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 300, 300}, nullptr));
    document->view = &view;
    // Lets the window's first full paint arrive before the record is emptied below. Otherwise that
    // paint would cover all three fields and hide what the value change does.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    view.painted = QRegion();

    ASSERT_TRUE(objects[0]->SetFieldValue("42"));
    // Repaints are delivered through the event queue, so nothing is recorded until the events are
    // processed.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

    // The field's position runs from 100 to 150, which is a QRect of width and height 50, as QRect
    // takes a size and not the far corner.
    EXPECT_TRUE(view.painted.contains(QRect(100, 100, 50, 50)));
    EXPECT_FALSE(view.painted.intersects(QRect(10, 10, 40, 40)));   // the field just written
    EXPECT_FALSE(view.painted.intersects(QRect(200, 200, 50, 50))); // a field of another page
    // The list of changed cells is used up by the repaint. Cells left in it would be repainted
    // again after the next change.
    EXPECT_EQ(document->recordSet->GetChangedCellCount(), 0);
    view.DestroyWindow();
}

} // namespace
