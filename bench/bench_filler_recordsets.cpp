// The fill-in control over many record sets: a one-page form with 20 bound fields and
// 1,000 or 10,000 record sets, opened (with its rows normalised), sorted by a text column
// and searched with "contains". Open and Find must stay linear; the sort is compared with
// SQLite's ORDER BY over the same 10,000 values (counter "sqlite_ratio").
#include "bench/QtBenchmarkMain.h"
#include "common/RectObject_Base.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "controls/filler/CSearchRecordSetDlg.h"
#include "controls/filler/CSortRecordSetsDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/api/Fillpane.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/Window.h"

#include <QApplication>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

namespace {

constexpr int kFields = 20;

// Unlike assert, this also evaluates its argument in builds with NDEBUG, which matters because the
// setup calls themselves stand inside it.
void Check(bool condition)
{
    if (!condition) std::abort();
}

// A text per record set, in no particular order.
std::vector<std::string> Keys(int64_t count)
{
    // The fixed seed gives the same keys on each call, so the SQLite comparison can generate them
    // again and still sort the same values. The numbers are not padded, so as text "Name 10" comes
    // before "Name 9", and duplicates can occur.
    std::mt19937 random(7);
    std::vector<std::string> keys;
    for (int64_t i = 0; i < count; ++i) keys.push_back("Name " + std::to_string(random() % 1000000));
    return keys;
}

// Builds the form in memory and returns its serialized bytes. The columns are added before the
// record sets are opened and filled.
std::vector<uint8_t> BuildForm(const std::vector<std::string>& keys)
{
    plat::ComPtr<IFileComponent> doc;
    Check(SUCCEEDED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, doc.PutVoid())));
    doc->CreateDatabase();
    doc->CreateFormulaComponent();
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    doc->GetDBComponent(&structure);
    doc->GetDBRecordSet(&records);
    structure->Open(kDBStateClosed);
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    CVlxPageBase* page = nullptr;
    doc->CreatePage(&page);
    pages->push_back(page);
    // Takes the new page's first layer, so CreatePage has to supply at least one.
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    for (LONG id = 1; id <= kFields; ++id) {
        CVlxObjectBase* field = nullptr;
        Check(SUCCEEDED(doc->CreateObject(&field, kKindEdit)));
        field->Core()->SetId(id);
        // Fields are stacked 300 apart and 250 high: id 1 spans 300 to 550 and id 20 spans 6000 to
        // 6250.
        const plat::Rect rect{500, 300 * id, 6000, 300 * id + 250};
        static_cast<CRectObject_Base*>(field)->RectStyle()->SetRect(&rect);
        // The link is made in both directions: the field learns its layer here and the layer lists
        // the field on the next line. The column added after that carries the field's id.
        field->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(field);
        structure->AddColumn(0, id, 0, ("Field " + std::to_string(id)).c_str());
    }
    records->Open(kDBStateOpen);
    for (const std::string& key : keys) {
        records->InsertRecordSet(-1);
        // No rows: the control's normalisation adds the one the page needs.
        records->InsertRows(-1, 1);
        // Only column 0 gets a text; the other 19 are left without one. The call names no record
        // set, so it relies on the one just inserted being current.
        records->SetValueText(0, 0, key.c_str());
    }
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    doc->Serialize(&archive);
    // Flushed before the bytes are taken, or whatever the archive still buffers would be missing
    // from the form.
    archive.Flush();
    doc->ClearDocument();
    return stream.TakeBytes();
}

// The control in an offscreen host window, its dialogs answered.
class Host {
public:
    explicit Host(const std::vector<uint8_t>& form)
    {
        // The class must be registered before CreateControl below, which finds it by its program
        // id.
        plat::com::RegisterInProcessClass(CLSID_VlxFillerCtrl, ProgId_VellumixControl,
                                          &plat::com::CreateObject<CVlxFillerCtrl>);
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        // Answers dialogs in place of a user, so the benchmark never waits for input. The choices
        // are written into the dialog object, as if they had been entered, before IDOK is
        // returned. Other dialogs are cancelled.
        plat::SetModalHook([](const plat::ModalRequest& request) {
            if (request.kind == "CSortRecordSetsDlg") {
                auto* sort = static_cast<CSortRecordSetsDlg*>(request.dialog);
                // Field 0 is the column that holds the keys.
                sort->m_field = 0;
                sort->m_order = 0;
                return static_cast<int>(plat::IDOK);
            }
            if (request.kind == "CSearchRecordSetDlg") {
                auto* search = static_cast<CSearchRecordSetDlg*>(request.dialog);
                search->m_field = 0;
                search->m_condition = 10;
                // No key contains this text, as each is "Name " and a number, so the search cannot
                // stop early at a match.
                search->m_value = "absent";
                return static_cast<int>(plat::IDOK);
            }
            return static_cast<int>(plat::IDCANCEL);
        });
        // The parent comes first because the control is created with its window handle.
        Check(m_parent.Create("host", plat::WS_OVERLAPPED, plat::Rect{0, 0, 640, 480}, nullptr));
        Check(m_site.CreateControl(ProgId_VellumixControl, "Filler", plat::WS_CHILD | plat::WS_VISIBLE,
                                   plat::Rect{0, 0, 640, 480}, m_parent.GetSafeHwnd(), 100));
        // The form is copied into a global block, which is unlocked again before it is handed
        // over. The block lives as long as the Host, so Open can be called repeatedly on it.
        m_block = plat::GlobalAlloc(plat::GHND, form.size());
        std::memcpy(plat::GlobalLock(m_block), form.data(), form.size());
        plat::GlobalUnlock(m_block);
    }
    ~Host()
    {
        // The control goes before its parent window, and the block and the class registration go
        // only once the control no longer exists.
        m_site.DestroyControl();
        m_parent.DestroyWindow();
        plat::GlobalFree(m_block);
        plat::com::UnregisterInProcessClass(CLSID_VlxFillerCtrl);
    }

    void Open()
    {
        // The handle travels as an integer inside a variant. A false result aborts the run, so a
        // failed open is not timed as a fast one.
        Check(
            Call(DISPID_FILLER_OPENFROMHANDLE, {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(m_block))}).AsBool());
    }
    plat::Variant Call(DISPID id, std::initializer_list<plat::Variant> args = {})
    {
        plat::Variant result;
        m_site.InvokeHelper(id, DISPATCH_METHOD, &result, args);
        return result;
    }

private:
    plat::Window m_parent;
    plat::ControlSite m_site;
    plat::HGLOBAL m_block = nullptr;
};

double SqliteOrderBySeconds(const std::vector<std::string>& keys)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(v TEXT)", nullptr, nullptr, nullptr);
    // One transaction around the inserts avoids a commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?)", -1, &insert, nullptr);
    for (const std::string& key : keys) {
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement must be reset before it can be stepped again with a new value.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The clock starts after the table is filled, so only the query is timed. Stepping through the
    // rows belongs to it, because SQLite sorts while the statement is stepped.
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT v FROM t ORDER BY v", -1, &select, nullptr);
    int64_t rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) rows += sqlite3_column_bytes(select, 0) > 0;
    sqlite3_finalize(select);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    // The loop counts rows with a non-empty text. No key is empty, so the count has to equal the
    // number of keys.
    Check(rows == static_cast<int64_t>(keys.size()));
    return seconds;
}

// Caches one form per size, since the benchmarks share it and the library may call a benchmark
// function several times to find its iteration count. An empty vector means not built yet.
// References into a std::map stay valid when other sizes are added.
const std::vector<uint8_t>& FormOf(int64_t count)
{
    static std::map<int64_t, std::vector<uint8_t>> forms;
    auto& form = forms[count];
    if (form.empty()) form = BuildForm(Keys(count));
    return form;
}

void BM_FillerOpen(benchmark::State& state)
{
    Host host(FormOf(state.range(0)));
    // The same control opens the form again in each iteration, so later rounds also replace the
    // content of the one before.
    for (auto _ : state) host.Open();
    state.SetComplexityN(state.range(0));
}

void BM_FillerSort(benchmark::State& state)
{
    Host host(FormOf(state.range(0)));
    host.Open();
    // Timed by hand in addition to the library's own clock, because the ratio needs the seconds
    // inside this function.
    double sortSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.Call(DISPID_FILLER_SORT);
        sortSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double sqlite = SqliteOrderBySeconds(Keys(state.range(0)));
    // The mean time per sort divided by SQLite's time: 0.2 s over 4 iterations is 0.05 s, and
    // against 0.01 s the ratio is 5. A zero SQLite time gives 0 instead of a division by zero.
    state.counters["sqlite_ratio"] = sqlite > 0 ? sortSeconds / static_cast<double>(state.iterations()) / sqlite : 0;
    state.SetComplexityN(state.range(0));
}

void BM_FillerFind(benchmark::State& state)
{
    Host host(FormOf(state.range(0)));
    host.Open();
    for (auto _ : state) host.Call(DISPID_FILLER_SEARCH);
    state.SetComplexityN(state.range(0));
}

} // namespace

// Each benchmark is fitted to the growth expected of it: n for opening and searching, n log n for
// sorting.
BENCHMARK(BM_FillerOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FillerSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_FillerFind)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
