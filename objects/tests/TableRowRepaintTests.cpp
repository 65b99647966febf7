#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/tests/PaintRecordingView.h"
#include "objects/tests/TableTestDocument.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr LONG kTableId = 500;
constexpr int kUnitsPerPixel = 5;

// A document with a real database and one shown page holding a table whose data row is
// split into two columns (fields 2 and 3). Writing a field writes both columns at that
// record, as a formula copying one column into the other would. Five units are a pixel.
class RowRepaintDocument : public TableTestDocument {
public:
    RowRepaintDocument()
    {
        CreateInternalDBComponent(database.Put());
        database->QueryInterface(IID_IDBStructure, structure.PutVoid());
        database->QueryInterface(IID_IDBRecordSet, recordSet.PutVoid());
        pages = {&page};
        page.GetLayerList()->push_back(&layer);
    }
    ~RowRepaintDocument() override
    {
        page.GetLayerList()->clear();
        layer.GetObjectList()->clear();
    }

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
    HRESULT SetFieldText(IUnknown*, LONG record, const char* text) override
    {
        for (LONG id : {2, 3}) recordSet->SetValueText(record, recordSet->FindColumnByKey(kTableId, id), text);
        return S_OK;
    }
    HRESULT GetFieldText(IUnknown*, LONG, char** text) override
    {
        if (!text) return E_FAIL;
        *text = nullptr;
        return S_OK;
    }
    CVlxObjectBase* FindObject(LONG id, LONG second) override { return page.FindObject(id, second); }
    CVlxPageBase* GetCurrentPageObject() override { return &page; }
    LONG GetCurrentRepeat() override { return repeat; }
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
    HRESULT GetDocSetup(void* out64) override
    {
        if (!out64) return E_FAIL;
        std::memcpy(out64, setup, sizeof(setup));
        return S_OK;
    }
    HRESULT DocToClient(LONG* x, LONG* y) override
    {
        if (!x || !y) return E_FAIL;
        *x /= kUnitsPerPixel;
        *y /= kUnitsPerPixel;
        return S_OK;
    }

    plat::ComPtr<IUnknown> database;
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> recordSet;
    CVlxPageBase page;
    CVlxLayerBase layer;
    VlxPageList pages;
    LONG repeat = 0;
    int32_t setup[16] = {}; // words 12 and 13: first record, records per repeated page
};

// Pixels of a field column in a data row: the label row is 50 pixels high, rows 50 apart,
// and the columns 10 pixels wide; a pixel of margin keeps clear of neighbouring rows.
QRect CellPixels(int column, int row) { return QRect(10 * column + 1, 50 + 50 * row + 1, 8, 48); }

// A value written in one row of a table column repaints the other column's field in that
// row only: not the table, not the other rows. On a repeated page the record is first
// reduced to the page's row.
TEST(TableRowRepaint, AChangedColumnFieldRepaintsInItsRowOnly)
{
    struct Case {
        const char* what;
        bool repeated;
        LONG cellRow;
    };
    for (const Case& c : {Case{"plain page", false, 2}, Case{"second repeat of five records", true, 2}}) {
        SCOPED_TRACE(c.what);
        auto document = plat::ComPtr<RowRepaintDocument>::Attach(new RowRepaintDocument());
        plat::ComPtr<ITableObject> table = NewTable(document.Get(), kTableId);
        ASSERT_TRUE(table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE));
        auto* proxy = new CVlxObjectBase();
        std::unique_ptr<CVlxObjectBase> owner(proxy);
        proxy->AttachComObject(table.Get());
        proxy->Core()->SetLayer(&document->layer);
        document->layer.GetObjectList()->push_back(proxy);

        document->structure->Open(kDBStateClosed);
        for (LONG id : {2, 3}) ASSERT_EQ(document->structure->AddColumn(0, kTableId, id, "F"), S_OK);
        ASSERT_EQ(document->recordSet->Open(kDBStateOpen), S_OK);
        document->recordSet->InsertRecordSet(-1);
        ASSERT_EQ(document->recordSet->InsertRows(0, 10), S_OK);
        if (c.repeated) {
            document->page.GetRecord()->repeatFlag = 1;
            document->setup[13] = 5;
            document->repeat = 1;
        }

        IObjComponent* written = table->GetCellObjectById(2)->Core();
        IObjComponent* other = table->GetCellObjectById(3)->Core();
        written->SetCellRow(c.cellRow);
        other->SetRowOffset(-1);

        PaintRecordingView view;
        ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 40, 600}, nullptr));
        document->view = &view;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        view.painted = QRegion();

        ASSERT_TRUE(written->SetFieldValue("42"));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

        EXPECT_TRUE(view.painted.contains(CellPixels(1, 2))) << "the other column in the changed row";
        for (int row : {0, 1, 3, 4}) EXPECT_FALSE(view.painted.intersects(CellPixels(1, row))) << "row " << row;
        EXPECT_FALSE(view.painted.intersects(CellPixels(0, 2))) << "the field just written";
        EXPECT_EQ(other->GetRowOffset(), -1) << "the row offset is put back";
        EXPECT_EQ(document->recordSet->GetChangedCellCount(), 0);
        view.DestroyWindow();
    }
}

} // namespace
