// The paragraph model's RTF: writing a model of about 1 MB of RTF, and parsing that RTF
// back into a laid-out model, against unrtf --text on the same file (a child process).
#include "bench/QtBenchmarkMain.h"
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelRtfReader.h"
#include "objects/text/TextModelRtfWriter.h"

#include "bench/UnrtfBaseline.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Compares three jobs on one text: ModelToRtf writing it, ParseRtfText reading it back, and the
// unrtf child process converting it. All three take their input from the single Fixture behind
// Shared, whose model is generated by MakeModel and whose RTF is written from that model once.
// Each pass of the parse benchmark builds and frees a model of its own, so the shared one stays as
// generated.
constexpr size_t kRtfBytes = 1 << 20;
constexpr int kRunsPerParagraph = 4;

TextLayoutSettings Settings()
{
    TextLayoutSettings settings;
    std::strcpy(settings.defaultFormat.face, "Arial");
    settings.multiLine = 1;
    settings.characterFormatting = 1;
    settings.horizontalAlignment = 1;
    settings.frame = {0, 0, 20000, 200000};
    return settings;
}

// Paragraphs of four runs in rotating faces, sizes, weights and colours, with a few
// characters outside ASCII, until the written RTF reaches about 1 MB.
TextParagraph* MakeModel()
{
    static const std::array<const char*, 3> faces{"Arial", "Times New Roman", "Courier New"};
    static const std::array<uint32_t, 3> colours{0x000000, 0x0000FF, 0xFF0000};
    TextParagraph* first = nullptr;
    TextParagraph* last = nullptr;
    // Only a guess at the RTF size, used to end the loop: text bytes plus 40 for each run's
    // formatting and 80 for each paragraph. Throughput is reported from the real size of the
    // written RTF.
    size_t estimate = 0;
    for (int p = 0; estimate < kRtfBytes; ++p) {
        TextParagraph* paragraph = textmodel::NewParagraph();
        TextRun* run = paragraph->firstRun;
        for (int r = 0; r < kRunsPerParagraph; ++r) {
            if (r > 0) {
                run->next = new TextRun;
                run->next->previous = run;
                run = run->next;
            }
            // k numbers the runs across the whole model. Run 7, for example, is the fourth of
            // paragraph 1: Times New Roman, 10 points, weight 400, italic, colour 0x0000FF, with
            // the accented text and braces.
            const int k = p * kRunsPerParagraph + r;
            // Runs are half-open byte ranges into the paragraph's text. Taking start before the
            // append and end after it makes them adjoin without gaps, also where accented letters
            // take more than one byte.
            run->start = static_cast<int32_t>(paragraph->text.size());
            paragraph->text += "Run " + std::to_string(k) + (k % 7 == 0 ? " déjà vu {braces}" : " plain words") +
                               " of a form label with some more text to fill the line. ";
            run->end = static_cast<int32_t>(paragraph->text.size());
            std::strcpy(run->format.face, faces[k % 3]);
            run->format.points = 8 + k % 5;
            // With four runs to a paragraph, k % 4 is r, so the first run of each paragraph is the
            // bold one.
            run->format.weight = k % 4 == 0 ? 700 : 400;
            run->format.italic = k % 3 == 1;
            run->format.colour = colours[k % 3];
            estimate += run->end - run->start + 40;
        }
        if (last) {
            last->next = paragraph;
            paragraph->previous = last;
        } else {
            first = paragraph;
        }
        last = paragraph;
        estimate += 80;
    }
    return first;
}

struct Fixture {
    // Members are initialised in the order they are declared, and rtf is written from the other
    // two, so it must stay last.
    Fixture() : settings(Settings()), model(MakeModel()), rtf(ModelToRtf(model, settings)) {}
    ~Fixture() { CZeltEdit::FreeModel(&model); }
    TextLayoutSettings settings;
    TextParagraph* model;
    std::string rtf;
};

Fixture& Shared()
{
    // Built at the first call, not before main starts, and then reused by later calls.
    static Fixture fixture;
    return fixture;
}

void BM_WriteModelAsRtf(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(ModelToRtf(fixture.model, fixture.settings).size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.rtf.size()));
}
BENCHMARK(BM_WriteModelAsRtf)->Unit(benchmark::kMillisecond);

// Parsing includes what the reader does after it: normalising and laying the model out.
void BM_ParseRtf(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) {
        TextParagraph* model = nullptr;
        TextLayoutSettings settings = fixture.settings;
        benchmark::DoNotOptimize(ParseRtfText(fixture.rtf, &model, settings));
        // Each pass frees the model it parsed, so the time reported includes the freeing.
        CZeltEdit::FreeModel(&model);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.rtf.size()));
}
BENCHMARK(BM_ParseRtf)->Unit(benchmark::kMillisecond);

void BM_UnrtfText(benchmark::State& state) { RunUnrtfText(state, Shared().rtf); }
// The conversion runs in a child process, whose work this process's CPU time would miss, hence the
// wall clock.
BENCHMARK(BM_UnrtfText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }
