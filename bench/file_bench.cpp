// Reading and writing a question file at the limits of the format, in memory,
// next to ICU converting the same bytes alone. After the runs it prints how
// many times ICU's own time the reader and the writer take.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unicode/ucnv.h>
#include <vector>

#include "file/format/question_file.h"
#include "timing_reporter.h"

namespace {

using namespace kwe;

// Ten questions, each with 33 rooms, 19 monsters, 127 items and a trap on
// every cell without an item: the largest set the editor can hold.
QuestionBank setAtTheLimits()
{
    QuestionBank bank{};
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = bank[static_cast<size_t>(q)];
        s.Title = u"ぬすり\uFF5Eの 迷宮 第" + std::u16string(1, static_cast<char16_t>(u'１' + q)) + u"問";
        s.ClearCondition = static_cast<int16_t>(q % 2);
        s.TurnLimit = static_cast<int16_t>(1000 + q);
        s.Difficulty = static_cast<int16_t>(1 + q % 6);
        s.Terrain.fill(kTerrainWall);
        s.ItemAt.fill(0);
        s.TrapAt.fill(kNoTrap);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                s.Terrain(x, y) = static_cast<int16_t>((x * 7 + y * 3 + q) % 3);
        s.RoomCount = kMaxRooms;
        for (int j = 0; j < kMaxRooms; ++j) {
            const auto x = static_cast<int16_t>(1 + j % 30), y = static_cast<int16_t>(1 + j % 20);
            s.Rooms[j] = {x, y, static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 3)};
        }
        s.MonsterCount = kMaxMonsters;
        for (int m = 1; m <= kMaxMonsters; ++m) {
            s.Monsters[m] = {static_cast<int16_t>(m),
                             static_cast<int16_t>(1 + m % 3),
                             static_cast<int16_t>(m + 10),
                             static_cast<int16_t>(1 + m),
                             -1,
                             1,
                             m % 2 ? kTrue : kFalse,
                             static_cast<int16_t>(m)};
        }
        s.Monsters[0] = {kPlayerKind, 0, 18, 12, 0, 0, 0, 0};
        s.PlayerMaxHP = 9999;
        for (int k = 1; k <= kMaxItems; ++k) {
            s.Items[k] = {static_cast<int16_t>(k % 11), static_cast<int16_t>(k % 21), static_cast<int16_t>(k * 37),
                          k % 5 ? kFalse : kTrue};
            // Spread over the map, one cell in about seven.
            const int cell = (k * 7) % (kMapColumns * kMapRows);
            s.ItemAt(1 + cell % kMapColumns, 1 + cell / kMapColumns) = static_cast<int16_t>(k);
        }
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                if (s.ItemAt(x, y) == 0)
                    s.TrapAt(x, y) = static_cast<int16_t>((x + y) % 19);
        s.StairsX = 36;
        s.StairsY = 24;
    }
    return bank;
}

struct Fixture {
    QuestionBank bank = setAtTheLimits();
    std::string bytes = encodeQuestionFile(bank).bytes;
    std::u16string text = decodeWithIcu(bytes);

    static std::u16string decodeWithIcu(const std::string &bytes)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open("windows-31j", &status);
        std::u16string text(bytes.size() + 1, u'\0');
        const int32_t length = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                                             static_cast<int32_t>(bytes.size()), &status);
        ucnv_close(converter);
        text.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
        return text;
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

void BM_WriteSet(benchmark::State &state)
{
    const QuestionBank &bank = fixture().bank;
    for (auto _ : state) {
        EncodeResult result = encodeQuestionFile(bank);
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().bytes.size()));
}
BENCHMARK(BM_WriteSet)->Unit(benchmark::kMicrosecond);

void BM_ReadSet(benchmark::State &state)
{
    const std::string &bytes = fixture().bytes;
    for (auto _ : state) {
        ReadResult result = decodeQuestionFile(bytes);
        if (result.status != ReadStatus::Ok)
            state.SkipWithError("the set did not read back");
        benchmark::DoNotOptimize(result.bank.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSet)->Unit(benchmark::kMicrosecond);

// ICU alone: open the converter, convert the whole file, close it.
void BM_IcuDecode(benchmark::State &state)
{
    const std::string &bytes = fixture().bytes;
    std::u16string text(bytes.size() + 1, u'\0');
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open("windows-31j", &status);
        const int32_t length = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                                             static_cast<int32_t>(bytes.size()), &status);
        ucnv_close(converter);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IcuDecode)->Unit(benchmark::kMicrosecond);

void BM_IcuEncode(benchmark::State &state)
{
    const std::u16string &text = fixture().text;
    std::string bytes(text.size() * 2 + 1, '\0');
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open("windows-31j", &status);
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        const int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), text.data(),
                                               static_cast<int32_t>(text.size()), &status);
        ucnv_close(converter);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().bytes.size()));
}
BENCHMARK(BM_IcuEncode)->Unit(benchmark::kMicrosecond);

void printRatio(const kwe::bench::TimingReporter &reporter, const char *what, const std::string &ours,
                const std::string &icu)
{
    const double time = reporter.time(ours), ratio = reporter.ratio(ours, icu);
    if (ratio > 0)
        std::printf("%s %8.1f us  %.2fx ICU alone (%.1f us)   goal: <= 1000 us and <= 4x\n", what, time, ratio,
                    reporter.time(icu));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("set at the limits: %zu bytes\n", fixture().bytes.size());
    kwe::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "read ", "BM_ReadSet", "BM_IcuDecode");
    printRatio(reporter, "write", "BM_WriteSet", "BM_IcuEncode");
    benchmark::Shutdown();
    return 0;
}
