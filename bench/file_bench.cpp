// Reading and writing the busiest set, in memory, against the cheapest honest
// form of the same work measured in the same run: for reading, ICU decoding
// the same bytes; for writing, a plain copy of the output bytes into a buffer
// (ICU encoding the decoded text is printed beside it for information).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unicode/ucnv.h>

#include "busiest_set.h"
#include "file/format/question_file.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openCp932()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-31j", &status));
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

struct Workload {
    QuestionBank bank = busiestSet();
    std::string bytes = encodeQuestionFile(bank).bytes;
    std::u16string text = decoded(bytes);

    static std::u16string decoded(const std::string &bytes)
    {
        const Converter converter = openCp932();
        std::u16string text(bytes.size() + 1, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                                             bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        text.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
        return text;
    }
};

const Workload &workload()
{
    static const Workload w;
    return w;
}

void BM_ReadSet(benchmark::State &state)
{
    const std::string &bytes = workload().bytes;
    for (auto _ : state) {
        ReadResult result = decodeQuestionFile(bytes);
        if (result.status != ReadStatus::Ok)
            state.SkipWithError("the set did not read back");
        benchmark::DoNotOptimize(result.bank.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSet)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_WriteSet(benchmark::State &state)
{
    const QuestionBank &bank = workload().bank;
    for (auto _ : state) {
        EncodeResult result = encodeQuestionFile(bank);
        if (!result.ok)
            state.SkipWithError("the set did not write");
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * workload().bytes.size()));
}
BENCHMARK(BM_WriteSet)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor of reading: ICU alone turns the same bytes into text, with the
// converter already open.
void BM_IcuDecode(benchmark::State &state)
{
    const std::string &bytes = workload().bytes;
    const Converter converter = openCp932();
    std::u16string text(bytes.size() + 1, u'\0');
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                                             bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IcuDecode)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor of writing: the finished file's bytes copied into a buffer.
void BM_PlainCopy(benchmark::State &state)
{
    const std::string &bytes = workload().bytes;
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// For information: ICU alone turns the whole text into the file's bytes.
void BM_IcuEncode(benchmark::State &state)
{
    const std::u16string &text = workload().text;
    const Converter converter = openCp932();
    std::string bytes(text.size() * 2 + 1, '\0');
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter.get());
        const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                               text.data(), static_cast<int32_t>(text.size()), &status);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * workload().bytes.size()));
}
BENCHMARK(BM_IcuEncode)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// What the set holds once read back, so that the figures say what was read.
void describeWorkload()
{
    const ReadResult read = decodeQuestionFile(workload().bytes);
    if (read.status != ReadStatus::Ok) {
        std::printf("the busiest set does not read back\n");
        return;
    }
    const Question &q = read.bank[0];
    int items = 0, traps = 0;
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            items += q.ItemAt(x, y) != 0;
            traps += q.TrapAt(x, y) != kNoTrap;
        }
    }
    std::printf("busiest set: %zu bytes; each question %d rooms, %d monsters, %d items, %d traps, a title of %zu "
                "characters\n",
                workload().bytes.size(), q.RoomCount, q.MonsterCount, items, traps, q.Title.size());
}

void printTime(const TimingReporter &reporter, const char *what, const std::string &name)
{
    const Spread t = reporter.time(name);
    std::printf("  %-28s %8.1f us (IQR %.1f..%.1f)\n", what, t.median / 1e3, t.lowerQuartile / 1e3,
                t.upperQuartile / 1e3);
}

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    using namespace kwe::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    describeWorkload();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("CPU time per run, median over the repetitions:\n");
    printTime(reporter, "read", "BM_ReadSet");
    printTime(reporter, "ICU decode (floor)", "BM_IcuDecode");
    printTime(reporter, "write", "BM_WriteSet");
    printTime(reporter, "plain copy (floor)", "BM_PlainCopy");
    printTime(reporter, "ICU encode (information)", "BM_IcuEncode");
    printGoal("read / ICU decode of the same bytes", reporter.ratio("BM_ReadSet", "BM_IcuDecode"), 2.5);
    printGoal("write / plain copy of its bytes", reporter.ratio("BM_WriteSet", "BM_PlainCopy"), 3.0);
    std::printf("write / ICU encode of its text (for information): %s\n",
                describeRatio(reporter.ratio("BM_WriteSet", "BM_IcuEncode")).c_str());
    benchmark::Shutdown();
    return 0;
}
