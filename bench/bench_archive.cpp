// Writing and reading 100 MB of mixed archive records (integers, doubles, strings of
// varied lengths) through a memory stream, as a large form document does.
#include "platform/archive/Archive.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kTargetBytes = 100ull * 1024 * 1024;

// Lengths that exercise every string prefix: mostly short field texts, some long
// rich texts and the odd very long one.
std::vector<std::string> sampleStrings()
{
    std::vector<std::string> strings;
    for (size_t length : {0, 1, 7, 31, 64, 128, 254, 255, 600, 4000, 0xFFFE, 70000}) {
        std::string text(length, '\0');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('A' + (i * 7) % 26);
        strings.push_back(std::move(text));
    }
    return strings;
}

// One round of records: about 140 KB.
void writeRound(plat::Archive& ar, const std::vector<std::string>& strings, int32_t seed)
{
    for (int32_t i = 0; i < 2000; ++i) {
        ar << (seed + i) << (i * 0.25) << static_cast<uint16_t>(i);
        ar << strings[static_cast<size_t>(i) % 9]; // the short ones
        if (i % 400 == 0) ar << strings[9 + static_cast<size_t>(i / 400) % 3];
    }
}

std::vector<uint8_t> writeAll(const std::vector<std::string>& strings)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    for (int32_t round = 0; ar.Position() < kTargetBytes; ++round) writeRound(ar, strings, round);
    return stream.TakeBytes();
}

void BM_ArchiveWrite100MB(benchmark::State& state)
{
    const auto strings = sampleStrings();
    uint64_t written = 0;
    for (auto _ : state) {
        auto bytes = writeAll(strings);
        written += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(written));
}

void BM_ArchiveRead100MB(benchmark::State& state)
{
    const auto strings = sampleStrings();
    plat::MemoryStream stream(writeAll(strings));
    uint64_t read = 0;
    for (auto _ : state) {
        stream.Seek(0);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        int64_t checksum = 0;
        std::string text;
        while (ar.Remaining() > 0) {
            for (int32_t i = 0; i < 2000; ++i) {
                checksum += ar.ReadInt32();
                checksum += static_cast<int64_t>(ar.ReadDouble());
                checksum += ar.ReadUInt16();
                ar >> text;
                checksum += static_cast<int64_t>(text.size());
                if (i % 400 == 0) {
                    ar >> text;
                    checksum += static_cast<int64_t>(text.size());
                }
            }
        }
        benchmark::DoNotOptimize(checksum);
        read += stream.Length();
    }
    state.SetBytesProcessed(static_cast<int64_t>(read));
}

} // namespace

BENCHMARK(BM_ArchiveWrite100MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead100MB)->Unit(benchmark::kMillisecond);
