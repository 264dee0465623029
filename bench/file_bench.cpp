// Reading and writing the busiest set, in memory, against the cheapest honest
// form of the same work measured in the same run:
// - for reading, the code page table decoding the same bytes plus
//   std::from_chars of every number of the file (and the digit of every map
//   cell);
// - for writing, std::to_chars of the same numbers into one buffer with the
//   code page table for the texts.
// ICU decoding the same bytes, the reader's floor before, keeps its goal;
// ICU encoding the decoded text is printed for information.
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/ucnv.h>
#include <vector>

#include "busiest_set.h"
#include "file/format/code_page_932.h"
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

// The file as the floors see it, taken from the writer's bytes: each line is
// a text (the header, a question line, a title), a line of numbers each with
// its sign place and trailing space, or a map row of cell codes without
// either.
struct FlatFile {
    enum class Kind { Text, Numbers, Row };
    struct Line {
        Kind kind;
        size_t first, count; // a text's index, or the line's values
    };
    // Where a number of the file lies in its bytes.
    struct Token {
        size_t offset, length;
    };

    std::vector<Line> lines;
    std::vector<std::u16string> texts;
    std::vector<int> values; // numbers and map cells in file order
    std::vector<Token> numbers;
    std::vector<size_t> rows; // where each map row starts
    size_t size = 0;
    bool understood = true; // false: a line the floors cannot write

    explicit FlatFile(const std::string &bytes) : size(bytes.size())
    {
        const CodePage932 &codePage = *CodePage932::get();
        bool titleNext = false;
        for (size_t start = 0; start < bytes.size();) {
            size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            const std::string_view line(bytes.data() + start, end - start);
            const bool questionLine = !titleNext && line.starts_with("\x82\x70");
            if (lines.empty() || titleNext || questionLine) {
                lines.push_back({Kind::Text, texts.size(), 1});
                texts.push_back(codePage.decode(line));
            } else if (line.find(' ') == std::string_view::npos) {
                lines.push_back({Kind::Row, values.size(), line.size()});
                rows.push_back(start);
                for (const char digit : line) {
                    understood = understood && digit >= '0' && digit <= '9';
                    values.push_back(digit - '0');
                }
            } else {
                lines.push_back({Kind::Numbers, values.size(), 0});
                for (size_t at = 0; at < line.size();) {
                    const size_t from = line[at] == '-' ? at : at + 1; // past the sign place
                    const size_t to = line.find(' ', at + 1);
                    if (to == std::string_view::npos) {
                        understood = false;
                        break;
                    }
                    int value = 0;
                    understood = understood &&
                                 std::from_chars(line.data() + from, line.data() + to, value).ptr == line.data() + to;
                    numbers.push_back({start + from, to - from});
                    values.push_back(value);
                    ++lines.back().count;
                    at = to + 1;
                }
            }
            titleNext = questionLine;
            start = end + 2;
        }
    }
};

struct Workload {
    QuestionBank bank = busiestSet();
    std::string bytes = encodeQuestionFile(bank).bytes;
    std::u16string text = decoded(bytes);
    FlatFile flat{bytes};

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

// The floor of reading: the code page table turns the same bytes into text,
// and std::from_chars reads every number, a digit every map cell.
void BM_ReadFloor(benchmark::State &state)
{
    const std::string &bytes = workload().bytes;
    const FlatFile &flat = workload().flat;
    const CodePage932 &codePage = *CodePage932::get();
    std::vector<int16_t> numbers(flat.numbers.size());
    std::vector<int16_t> cells(flat.rows.size() * kMapColumns);
    for (auto _ : state) {
        const std::u16string text = codePage.decode(bytes);
        benchmark::DoNotOptimize(text.data());
        int16_t *number = numbers.data();
        for (const FlatFile::Token &token : flat.numbers)
            std::from_chars(bytes.data() + token.offset, bytes.data() + token.offset + token.length, *number++);
        int16_t *cell = cells.data();
        for (const size_t row : flat.rows)
            for (int x = 0; x < kMapColumns; ++x)
                *cell++ = static_cast<int16_t>(bytes[row + x] - '0');
        benchmark::DoNotOptimize(numbers.data());
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The reader's floor before: ICU alone turns the same bytes into text, with
// the converter already open.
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

// The floor of writing: every number of the file formatted by std::to_chars
// and every text encoded by the code page table, into one buffer of the
// file's size. Gives the end of what it wrote. `shortByHand` writes the
// numbers of one and two digits, most of a file, without to_chars.
template <bool shortByHand> char *writeFloor(const FlatFile &flat, char *p)
{
    const CodePage932 &codePage = *CodePage932::get();
    const int *const values = flat.values.data();
    for (const FlatFile::Line &line : flat.lines) {
        switch (line.kind) {
        case FlatFile::Kind::Text:
            p = codePage.encode(flat.texts[line.first], p);
            break;
        case FlatFile::Kind::Numbers:
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                const int value = values[i];
                const unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
                *p++ = value < 0 ? '-' : ' ';
                if (shortByHand && magnitude < 10) {
                    *p++ = static_cast<char>('0' + magnitude);
                } else if (shortByHand && magnitude < 100) {
                    *p++ = static_cast<char>('0' + magnitude / 10);
                    *p++ = static_cast<char>('0' + magnitude % 10);
                } else {
                    p = std::to_chars(p, p + 6, magnitude).ptr;
                }
                *p++ = ' ';
            }
            break;
        case FlatFile::Kind::Row:
            for (size_t i = line.first; i < line.first + line.count; ++i)
                p = std::to_chars(p, p + 6, values[i]).ptr;
            break;
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    return p;
}

template <bool shortByHand> void writeFloorBenchmark(benchmark::State &state)
{
    const FlatFile &flat = workload().flat;
    for (auto _ : state) {
        const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(flat.size);
        const char *const end = writeFloor<shortByHand>(flat, buffer.get());
        benchmark::DoNotOptimize(end);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * flat.size));
}

void BM_WriteFloor(benchmark::State &state)
{
    writeFloorBenchmark<false>(state);
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// For information: the same floor with the short numbers written by hand.
void BM_WriteFloorShortByHand(benchmark::State &state)
{
    writeFloorBenchmark<true>(state);
}
BENCHMARK(BM_WriteFloorShortByHand)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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

    // The floors do the writer's work only if they make its bytes.
    const FlatFile &flat = workload().flat;
    const auto makes = [&](auto write) {
        std::string floorBytes(flat.size, '\0');
        return write(flat, floorBytes.data()) == floorBytes.data() + flat.size && floorBytes == workload().bytes;
    };
    const bool same = flat.understood && makes(writeFloor<false>) && makes(writeFloor<true>);
    const EncodeResult written = encodeQuestionFile(workload().bank);
    std::printf("the writer's room: %zu bytes for %zu\n", written.bytes.capacity(), written.bytes.size());
    std::printf("the floors: %zu numbers, %zu map rows, %zu texts; both writing floors %s the writer's bytes\n",
                flat.numbers.size(), flat.rows.size(), flat.texts.size(), same ? "make" : "DO NOT MAKE");
}

void printTime(const TimingReporter &reporter, const char *what, const std::string &name)
{
    const Spread t = reporter.time(name);
    std::printf("  %-34s %8.1f us (IQR %.1f..%.1f)\n", what, t.median / 1e3, t.lowerQuartile / 1e3,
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
    printTime(reporter, "table decode + from_chars (floor)", "BM_ReadFloor");
    printTime(reporter, "ICU decode (the old floor)", "BM_IcuDecode");
    printTime(reporter, "write", "BM_WriteSet");
    printTime(reporter, "to_chars + table encode (floor)", "BM_WriteFloor");
    printTime(reporter, "the same, short numbers by hand", "BM_WriteFloorShortByHand");
    printTime(reporter, "ICU encode (information)", "BM_IcuEncode");
    std::printf("read / table decode and from_chars of the same bytes: %s  no goal set\n",
                describeRatio(reporter.ratio("BM_ReadSet", "BM_ReadFloor")).c_str());
    printGoal("write / to_chars and table encode of the same file", reporter.ratio("BM_WriteSet", "BM_WriteFloor"),
              1.2);
    std::printf("write / that floor with the short numbers by hand (for information): %s\n",
                describeRatio(reporter.ratio("BM_WriteSet", "BM_WriteFloorShortByHand")).c_str());
    // The goal the reader had against ICU's decode, kept.
    printGoal("read / ICU decode of the same bytes", reporter.ratio("BM_ReadSet", "BM_IcuDecode"), 2.5);
    std::printf("write / ICU encode of its text (for information): %s\n",
                describeRatio(reporter.ratio("BM_WriteSet", "BM_IcuEncode")).c_str());
    benchmark::Shutdown();
    return 0;
}
