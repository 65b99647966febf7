/*
 * Builds a small form in memory from a FormSpec and returns it in serialized form. BuildForm works
 * in a fixed order: pages, fields or tables and their columns first, then the record sets and
 * their values, then protection and password, and last the archive. AddTable lays out the table of
 * a repeating page, and TableColumn later finds the column its texts belong in. WriteForm puts the
 * same bytes into a file.
 */
#include "controls/filler/tests/FormBuilder.h"

#include "common/RectObject_Base.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace fillertest {
namespace {

// A table of rows data rows with one edit cell, registered with the database.
void AddTable(IFileComponent* doc, CVlxLayerBase* layer, LONG id, int rows)
{
    // A failed ASSERT leaves only this helper; BuildForm carries on with the test already marked
    // as failed.
    CVlxObjectBase* object = nullptr;
    ASSERT_EQ(doc->CreateObject(&object, kKindTable), S_OK);
    object->Core()->SetId(id);
    object->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(object);
    plat::ComPtr<ITableObject> table;
    object->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    ASSERT_EQ(table->InitCells(), S_OK);
    TableFormatBlock format;
    // The current format is read first so that only the row count changes.
    table->GetTableFormat(&format);
    format.rows = rows;
    table->SetTableFormat(&format);
    const plat::Rect labels{1270, 1270, 7620, 1520};
    const plat::Rect fields{1270, 1520, 7620, 1770};
    table->SetCellRect(table->GetLabelRoot(), &labels);
    table->VisitCells(table->GetLabelRoot(), &labels);
    table->SetCellRect(table->GetFieldRoot(), &fields);
    table->VisitCells(table->GetFieldRoot(), &fields);
    // The frame covers the label row and the data rows, each 250 high: with 2 rows the bottom is
    // 1520 + 500 = 2020.
    const plat::Rect frame{1270, 1270, 7620, 1520 + rows * 250};
    plat::ComPtr<IRectStyle> style;
    object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&frame);
    table->AssignCellKeys();
    // Registered last, once cells, rectangles and keys are all set.
    object->DrawObject()->RegisterField();
}

// The database column of the table's cell.
LONG TableColumn(IDBRecordSet* records)
{
    // Takes the first column with a key2 above 0; -1 means there is none.
    for (LONG i = 0; i < records->GetColumnCount(); ++i) {
        DBColumn column;
        if (SUCCEEDED(records->GetColumnByIndex(i, &column)) && column.key2 > 0) return i;
    }
    return -1;
}

} // namespace

std::vector<uint8_t> BuildForm(const FormSpec& spec)
{
    plat::ComPtr<IFileComponent> doc;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, doc.PutVoid()), S_OK);
    // The caller gets no bytes, and WriteForm then leaves an empty file.
    if (!doc) return {};
    doc->CreateDatabase();
    doc->CreateFormulaComponent();
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    doc->GetDBComponent(&structure);
    doc->GetDBRecordSet(&records);
    structure->Open(kDBStateClosed);

    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    // Ids run on across pages and are shared by fields and tables: two pages with three fields get
    // 1 to 3 and 4 to 6.
    LONG id = 1;
    for (size_t p = 0; p < spec.repeatFlags.size(); ++p) {
        CVlxPageBase* page = nullptr;
        doc->CreatePage(&page);
        pages->push_back(page);
        page->GetRecord()->repeatFlag = spec.repeatFlags[p] ? 1 : 0;
        std::snprintf(page->GetRecord()->name, sizeof(page->GetRecord()->name), "Sheet %zu", p + 1);
        CVlxLayerBase* layer = (*page->GetLayerList())[0];
        // A table takes the place of the fields. A repeating page with tableRows of 0 still gets
        // its plain fields.
        if (spec.repeatFlags[p] && spec.tableRows > 0) {
            AddTable(doc.Get(), layer, id++, spec.tableRows);
            continue;
        }
        for (int f = 0; f < spec.fieldsPerPage; ++f, ++id) {
            CVlxObjectBase* field = nullptr;
            EXPECT_EQ(doc->CreateObject(&field, kKindEdit), S_OK);
            field->Core()->SetId(id);
            // Fields are 400 high with a gap of 200: the first spans 500 to 900, the second 1100
            // to 1500.
            const plat::Rect rect{500, 500 + 600 * f, 6000, 900 + 600 * f};
            static_cast<CRectObject_Base*>(field)->RectStyle()->SetRect(&rect);
            field->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(field);
            // The column is added under the same id as the field, which is what pairs the two.
            structure->AddColumn(0, id, 0, ("Field " + std::to_string(id)).c_str());
        }
    }
    // The width decides for both: a height given without a width is ignored.
    if (spec.pageWidth) doc->SetPageSize(spec.pageWidth, spec.pageHeight);
    if (spec.paperCode) doc->SetPaperCode(spec.paperCode);

    // Opened only after the pages have added their columns, since the values below need them.
    records->Open(kDBStateOpen);
    for (size_t r = 0; r < spec.recordSets.size(); ++r) {
        records->InsertRecordSet(-1);
        const auto& rows = spec.recordSets[r];
        records->InsertRows(-1, static_cast<LONG>(rows.size()));
        // Only the first entry is stored; the others just add to the row count. {"a", "b", "c"}
        // makes three rows with "a" in row 0.
        if (!rows.empty()) records->SetValueText(0, 0, rows.front().c_str());
        if (r < spec.tableTexts.size()) {
            const LONG column = TableColumn(records);
            const auto& texts = spec.tableTexts[r];
            // Adds just the rows still lacking: one row and six table texts means five more.
            if (records->GetRowCount() < static_cast<LONG>(texts.size()))
                records->InsertRows(-1, static_cast<LONG>(texts.size()) - records->GetRowCount());
            for (size_t row = 0; row < texts.size(); ++row)
                records->SetValueText(static_cast<LONG>(row), column, texts[row].c_str());
        }
        const RecordSetHeader header{r < spec.repeatCounts.size() ? spec.repeatCounts[r] : 1, 0};
        records->SetRecordSetHeader(&header);
    }

    DocSetupBlock setup;
    doc->GetDocSetup(&setup);
    setup.password2Empty = spec.protectedForm ? 0 : 1;
    doc->SetDocSetup(&setup);
    if (!spec.password.empty()) {
        PasswordRecord record;
        // Copies no more than the record can hold, so a longer password is cut short.
        std::memcpy(record.text, spec.password.data(), std::min(spec.password.size(), sizeof(record.text)));
        doc->SetPassword(&record, TRUE);
    }

    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    doc->Serialize(&archive);
    // Flushed before the bytes are taken, so nothing still held by the archive is lost.
    archive.Flush();
    doc->ClearDocument();
    return stream.TakeBytes();
}

void WriteForm(const FormSpec& spec, const std::string& path)
{
    const std::vector<uint8_t> bytes = BuildForm(spec);
    // Binary mode keeps bytes that look like line ends unchanged. The file is closed on return, so
    // the caller can open it straight away.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fillertest
