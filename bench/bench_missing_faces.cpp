// Loading a form whose 50 labels each name a face that is not installed, against the same
// form whose labels name installed faces (the baseline, loaded right after each timed load,
// outside its timing). Every load starts a new font database generation, as a program just
// started does, so no answer about a face is remembered from the load before. Reports
// baseline_ms and ratio = missing-face load / installed-face load (target: ratio <= 1.5; a
// missing face costs the look-up of its fallback, which an installed face costs too).
// Run it with and without the Noto fonts installed: with them, the machine has ten times
// more families, and the ratio must stay where it is.
#include "bench/BenchCheck.h"
#include "bench/FormDocumentFixture.h"
#include "bench/GlobalBlock.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/FontEnumeration.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kLabels = 50;
constexpr LONG kInch = 1270;

// Faces no machine has: each label its own.
std::vector<std::string> MissingFaces()
{
    std::vector<std::string> faces;
    for (int i = 0; i < kLabels; ++i) faces.push_back("Missing Face " + std::to_string(i + 1));
    return faces;
}

// Installed families, as many different ones as the machine has, repeated up to 50.
std::vector<std::string> InstalledFaces()
{
    const QStringList families = QFontDatabase::families();
    Check(!families.isEmpty());
    std::vector<std::string> faces;
    for (int i = 0; i < kLabels; ++i) faces.push_back(families[i % families.size()].toStdString());
    return faces;
}

// The stored form: one page of labels, each in its own face.
std::vector<uint8_t> SavedForm(const std::vector<std::string>& faces)
{
    IDBRecordSet* records = nullptr;
    const plat::ComPtr<IFileComponent> doc = NewFormDocument(&records);
    Check(SUCCEEDED(doc->CreateFormulaComponent()));
    CVlxLayerBase* layer = AddPage(doc.Get(), 8 * kInch, 11 * kInch);
    for (int i = 0; i < kLabels; ++i) {
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(doc->CreateObject(&object, kKindStatic)) && object);
        IObjComponent* core = object->Core();
        core->SetId(i + 1);
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        const LONG top = kInch / 2 + i * kInch / 5;
        const plat::Rect cell{kInch / 2, top, 4 * kInch, top + kInch / 5};
        style->SetRect(&cell);
        core->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        plat::ComPtr<ITextObject> text;
        core->QueryInterface(IID_ITextObject, text.PutVoid());
        text->SetRtfHandle(BlockOf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss " + faces[i] + ";}}\\pard\\f0\\fs20 Label " +
                                   std::to_string(i + 1) + "\\par}"));
    }
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    doc->Serialize(&archive);
    doc->ClearDocument();
    return stream.TakeBytes();
}

// Loads the form into a new document, with nothing remembered about fonts.
double LoadSeconds(const std::vector<uint8_t>& saved)
{
    Q_EMIT qApp->fontDatabaseChanged();
    IDBRecordSet* records = nullptr;
    const plat::ComPtr<IFileComponent> doc = NewFormDocument(&records);
    Check(SUCCEEDED(doc->CreateFormulaComponent()));
    const auto start = std::chrono::steady_clock::now();
    plat::MemoryStream stream(saved);
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    doc->Serialize(&archive);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    Check(pages && pages->size() == 1 && (*pages->front()->GetLayerList())[0]->GetObjectList()->size() == kLabels);
    doc->ClearDocument();
    return seconds;
}

void BM_LoadFormNamingMissingFaces(benchmark::State& state)
{
    const std::vector<uint8_t> missing = SavedForm(MissingFaces());
    const std::vector<uint8_t> installed = SavedForm(InstalledFaces());
    double stepSeconds = 0;
    double baselineSeconds = 0;
    uint64_t measured = 0;
    for (auto _ : state) {
        const uint64_t before = plat::MeasuredFontRecords();
        const double step = LoadSeconds(missing);
        measured += plat::MeasuredFontRecords() - before;
        state.SetIterationTime(step);
        stepSeconds += step;
        baselineSeconds += LoadSeconds(installed);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baselineSeconds / iterations;
    state.counters["ratio"] = baselineSeconds > 0 ? stepSeconds / baselineSeconds : 0;
    state.counters["families"] = static_cast<double>(QFontDatabase::families().size());
    state.counters["font_records_measured"] = static_cast<double>(measured) / iterations;
}

} // namespace

BENCHMARK(BM_LoadFormNamingMissingFaces)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
