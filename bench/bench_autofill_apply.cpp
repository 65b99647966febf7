// Auto-fill from an internal database file: a picked value fills three linked fields of the
// form from the file's row that holds it. The file has 1,000 to 100,000 rows and the value
// sits in its last row, so every apply reads the whole file. Goal: linear in the rows.
#include "bench/QtBenchmarkMain.h"
#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The cost of looking a value up in a database file is isolated by doing all the preparation
// first. MakeSourceFile writes and saves the rows, and AutoFillForm builds a document whose
// definition points at that file. The timed loop then only calls ApplyAutoFill with the key of the
// last row. The numbers in these constants tie the parts together: source columns are keyed by
// table and column number, form columns by field id. Afterwards the name field is read back to
// show that the right row was found.
constexpr LONG kTextColumnType = 0;
constexpr LONG kSourceTable = 7;
constexpr LONG kFieldIds[] = {21, 22, 23};

// Stops the program on a failed step, so no time is reported for a broken setup. Unlike assert it
// also works in builds that define NDEBUG.
void Require(bool ok)
{
    if (!ok) std::abort();
}

// A database file of one record set with rows rows of three text columns: key, name, town.
std::string MakeSourceFile(const QTemporaryDir& folder, int64_t rows)
{
    plat::ComPtr<IUnknown> component;
    Require(SUCCEEDED(CreateInternalDBComponent(component.Put())));
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> records;
    // Both interfaces come from the same component, so the columns added through one are those the
    // other stores rows for. The pointers are checked instead of the return codes.
    component->QueryInterface(IID_IDBStructure, structure.PutVoid());
    component->QueryInterface(IID_IDBRecordSet, records.PutVoid());
    Require(structure && records);
    structure->Open(kDBStateClosed);
    // Columns get the keys (7, 1), (7, 2) and (7, 3), which the form's definition must name to
    // find them. In the record set they are addressed by position, 0 to 2.
    for (LONG column = 1; column <= 3; ++column) {
        std::string name = "C";
        name += std::to_string(column);
        Require(SUCCEEDED(structure->AddColumn(kTextColumnType, kSourceTable, column, name.c_str())));
    }
    records->Open(kDBStateOpen);
    records->InsertRecordSet(-1);
    records->InsertRows(0, static_cast<LONG>(rows));
    // Every key is unique, so a lookup matches exactly one row: with 1,000 rows the last one holds
    // key999, name999 and Anytown.
    for (LONG row = 0; row < rows; ++row) {
        std::string key = "key";
        key += std::to_string(row);
        std::string name = "name";
        name += std::to_string(row);
        records->SetValueText(row, 0, key.c_str());
        records->SetValueText(row, 1, name.c_str());
        records->SetValueText(row, 2, "Anytown");
    }
    // The file lives in the caller's temporary folder and disappears with it, so the folder must
    // outlive every use of the path.
    const std::string path = QDir(folder.path()).filePath("source.kvd").toStdString();
    Require(SUCCEEDED(records->SaveFile(path.c_str())));
    return path;
}

// A form of three edit fields with their database columns, one record, and a database-file
// auto-fill definition linking the fields to the file's three columns.
struct AutoFillForm {
    explicit AutoFillForm(const std::string& sourcePath)
    {
        Require(SUCCEEDED(CreateFileComponent(IID_IFileComponent, doc.PutVoid())) && doc);
        Require(SUCCEEDED(doc->CreateDatabase()));
        doc->GetDBComponent(&structure);
        doc->GetDBRecordSet(&records);
        structure->Open(kDBStateClosed);
        VlxPageList* pages = nullptr;
        doc->GetPageList(&pages);
        CVlxPageBase* page = nullptr;
        Require(SUCCEEDED(doc->CreatePage(&page)));
        pages->push_back(page);
        // Relies on a newly created page already having a layer; all three fields go on it.
        CVlxLayerBase* layer = page->GetLayerList()->front();
        auto* definition = new CAutoFillBase;
        definition->Header().mode = kAutoFillDatabaseFile;
        definition->Header().recordSetIndex = -1;
        std::strncpy(definition->Header().databasePath, sourcePath.c_str(),
                     sizeof(definition->Header().databasePath) - 1);
        for (LONG id : kFieldIds) {
            std::string name = "F";
            name += std::to_string(id);
            // The form's column is keyed by the field's id and 0, and the field gets the same id
            // below. The check at the end of the benchmark finds the name column by this key.
            Require(SUCCEEDED(structure->AddColumn(kTextColumnType, id, 0, name.c_str())));
            CVlxObjectBase* field = nullptr;
            Require(SUCCEEDED(doc->CreateObject(&field, kKindEdit)) && field);
            field->Core()->SetId(id);
            field->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(field);
            if (id == kFieldIds[0]) picked = field->Core();
            AutoFillField entry;
            entry.linked = 1;
            entry.key1 = id;
            entry.dataKey1 = kSourceTable;
            // Maps a field id to its source column: 21 gives 1 (key), 22 gives 2 (name) and 23
            // gives 3 (town). Changing kFieldIds means changing this offset.
            entry.dataKey2 = id - 20;
            definition->Fields().push_back(entry);
        }
        Require(SUCCEEDED(records->Open(kDBStateOpen)));
        records->InsertRecordSet(-1);
        records->InsertRows(0, 1);
        Require(SUCCEEDED(doc->AddAutoFill(definition)));
        // Read after AddAutoFill, so it is the id under which the document holds the definition,
        // as ApplyAutoFill needs it.
        definitionId = definition->Header().id;
    }
    // The body runs before the members are destroyed, so the document is cleared while doc still
    // holds it.
    ~AutoFillForm() { doc->ClearDocument(); }

    plat::ComPtr<IFileComponent> doc;
    // These three are plain pointers that the form does not release; use them only while doc is
    // alive and not cleared.
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    IObjComponent* picked = nullptr;
    LONG definitionId = 0;
};

void BM_ApplyAutoFillFromDatabaseFile(benchmark::State& state)
{
    const QTemporaryDir folder;
    Require(folder.isValid());
    const int64_t rows = state.range(0);
    const std::string path = MakeSourceFile(folder, rows);
    AutoFillForm form(path);
    std::string last = "key";
    last += std::to_string(rows - 1);
    // Each iteration picks the same last key again, so every apply does the same search and writes
    // the same three values.
    for (auto _ : state) Require(SUCCEEDED(form.doc->ApplyAutoFill(form.picked, last.c_str(), form.definitionId)));
    // The fill came from the file's last row.
    std::string name;
    // Reads row 0 of the form through the column keyed (22, 0). With 1,000 rows it must hold
    // name999, which only the last source row has.
    form.records->GetValueText(0, form.records->FindColumnByKey(kFieldIds[1], 0), &name);
    Require(name == "name" + std::to_string(rows - 1));
    state.SetComplexityN(rows);
}
// Runs with 1,000, 10,000 and 100,000 rows and fits the times to a straight line, using the row
// count set as N.
BENCHMARK(BM_ApplyAutoFillFromDatabaseFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
