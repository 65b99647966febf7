// Tables with split and merged cells saved in a whole form document and read back through
// the document. With VLX_FUZZ_SEED_DIR set, each saved form is also written there as a seed
// of the form document fuzz target (fuzz/corpus/form_document).
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/ObjectTestSupport.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

plat::ComPtr<IFileComponent> NewFormDocument()
{
    void* out = nullptr;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out), S_OK);
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (doc) {
        EXPECT_EQ(doc->CreateDatabase(), S_OK);
        EXPECT_EQ(doc->CreateFormulaComponent(), S_OK);
    }
    return doc;
}

// The first object of the first layer of the document's first page, as a table.
plat::ComPtr<ITableObject> FirstTable(IFileComponent* doc)
{
    plat::ComPtr<ITableObject> table;
    VlxLayerList* layers = nullptr;
    doc->GetLayerList(&layers, 0);
    if (layers && !layers->empty() && !(*layers)[0]->GetObjectList()->empty())
        (*layers)[0]->GetObjectList()->front()->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    return table;
}

// Every cell of both trees in walk order: its block and its object's id.
std::vector<std::vector<int32_t>> Cells(ITableObject* table)
{
    std::vector<std::vector<int32_t>> cells;
    for (CVlxTableCell* root : {table->GetLabelRoot(), table->GetFieldRoot()})
        for (CVlxTableCell* cell = root; cell; cell = table->GetNextLabelCell(cell, FALSE)) {
            TableCellBlock block;
            table->GetCellBlock(cell, &block);
            CVlxObjectBase* object = table->GetCellObject(cell);
            cells.push_back({block.sideBySide, block.left, block.top, block.right, block.bottom, block.line.width,
                             object ? object->Core()->GetId() : 0});
        }
    return cells;
}

// Splits the root of a layer into three columns, then shapes them further.
struct TableShape {
    const char* name;
    BOOL labelRowShown;
    std::function<void(ITableObject*)> shape;
};

const TableShape kShapes[] = {
    // Columns of both layers, the first field column stacked in two, the last field
    // column removed (the others widen) and the middle label column removed.
    {"table-split-both-ways", TRUE,
     [](ITableObject* table) {
         CVlxTableCell* labels = table->GetLabelRoot();
         CVlxTableCell* fields = table->GetFieldRoot();
         ASSERT_TRUE(table->SplitCell(labels, 3, FALSE, TRUE));
         ASSERT_TRUE(table->SplitCell(fields, 3, TRUE, TRUE));
         ASSERT_TRUE(table->SplitCell(table->GetChildCell(fields, 0), 2, TRUE, FALSE));
         CVlxTableCell* last = table->GetChildCell(fields, 2);
         ASSERT_EQ(table->RemoveCell(&last), S_OK);
         CVlxTableCell* middle = table->GetChildCell(labels, 1);
         ASSERT_EQ(table->RemoveCell(&middle), S_OK);
     }},
    // No label row; two field columns merged back into one after a split.
    {"table-merged-columns", FALSE,
     [](ITableObject* table) {
         CVlxTableCell* fields = table->GetFieldRoot();
         ASSERT_TRUE(table->SplitCell(fields, 2, TRUE, TRUE));
         ASSERT_TRUE(table->SplitCell(table->GetChildCell(fields, 1), 2, TRUE, FALSE));
         CVlxTableCell* first = table->GetChildCell(fields, 0);
         ASSERT_EQ(table->RemoveCell(&first), S_OK);
     }},
};

TEST(TableFormFile, SplitAndMergedTablesComeBackWholeThroughTheDocument)
{
    for (const TableShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        plat::ComPtr<IFileComponent> saved = NewFormDocument();
        ASSERT_TRUE(saved);
        CVlxPageBase* page = nullptr;
        ASSERT_EQ(saved->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        saved->GetPageList(&pages);
        pages->push_back(page);
        CVlxLayerBase* layer = (*page->GetLayerList())[0];

        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(saved->CreateObject(&object, kKindTable), S_OK);
        object->Core()->SetId(1);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        plat::ComPtr<ITableObject> table;
        object->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
        ASSERT_EQ(table->InitCells(), S_OK);
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.labelRowShown = shape.labelRowShown;
        format.rows = 4;
        table->SetTableFormat(&format);
        const plat::Rect labels{1270, 1270, 7620, 1520};
        const plat::Rect fields{1270, 1520, 7620, 1770};
        table->SetCellRect(table->GetLabelRoot(), &labels);
        table->VisitCells(table->GetLabelRoot(), &labels);
        table->SetCellRect(table->GetFieldRoot(), &fields);
        table->VisitCells(table->GetFieldRoot(), &fields);
        const plat::Rect frame{1270, 1270, 7620, 1520 + 4 * 250};
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&frame);
        shape.shape(table.Get());
        table->AssignCellKeys();
        object->DrawObject()->RegisterField();

        Bytes file = StoredBytes([&](plat::Archive& ar) { saved->Serialize(&ar); });
        if (const char* seeds = std::getenv("VLX_FUZZ_SEED_DIR")) {
            QFile seed(QString::fromUtf8(seeds) + "/" + shape.name + ".vlx");
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
        }

        plat::ComPtr<IFileComponent> loaded = NewFormDocument();
        ASSERT_TRUE(loaded->CheckFormBuffer(file.data(), static_cast<LONG>(file.size()), FALSE));
        plat::MemoryStream input(file);
        plat::Archive load(input, plat::Archive::Mode::Load);
        ASSERT_NO_THROW(loaded->Serialize(&load));
        plat::ComPtr<ITableObject> back = FirstTable(loaded.Get());
        ASSERT_TRUE(back);
        EXPECT_EQ(Cells(back.Get()), Cells(table.Get()));
        EXPECT_EQ(StoreRecord(back.Get()), StoreRecord(table.Get()));
        for (IFileComponent* doc : {saved.Get(), loaded.Get()}) doc->ClearDocument();
    }
}

} // namespace
