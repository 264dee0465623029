// The command-line modes as whole processes on the largest set a file can
// hold: the check against the version (the same start and end of the
// program, nothing read), and the export of all ten questions against ten
// render calls and ten PNG encodings in this process. The contact sheet of
// the set (its drawing and its PNG encoding, in this process) against ten
// render calls and one PNG encoding of a picture of the sheet's size; the
// sheet's whole process is printed for information. Times are CPU time (of
// the ended process, or of this one), because the machine is shared.
// Repetitions are interleaved; each ratio is printed with its spread over
// them. The check and the version are run as pairs side by side instead, and
// their ratio is that of each pair.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "file/format/question_file.h"
#include "map/map_render.h"
#include "model/catalogues.h"
#include "platform/fonts.h"
#include "shell/question_tiles.h"
#include "spread.h"

namespace {

using namespace kwe;

constexpr int kRepetitions = 9;
constexpr int kCheckPairs = 201;

// Every question at the limits: 33 rooms, 19 monsters, 127 items, a trap on
// every cell, and a long title.
QuestionBank largestSet()
{
    QuestionBank bank;
    bank.fill(emptyQuestion());
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = bank[static_cast<size_t>(q)];
        while (s.Title.size() < 200)
            s.Title += u"ぬすり～の 迷宮 第" + std::u16string(1, static_cast<char16_t>(u'１' + q)) + u"問 Ｍｒ．Ｑｎ’ ";
        s.ClearCondition = static_cast<int16_t>(q % 2);
        s.TurnLimit = static_cast<int16_t>(1000 + q);
        s.Difficulty = static_cast<int16_t>(1 + q % 6);
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x) {
                s.Terrain(x, y) = static_cast<int16_t>((x * 7 + y * 3 + q) % 3);
                s.TrapAt(x, y) = static_cast<int16_t>((x + y + q) % 19);
            }
        s.RoomCount = kMaxRooms;
        for (int j = 0; j < kMaxRooms; ++j) {
            const auto x = static_cast<int16_t>(1 + j % 30), y = static_cast<int16_t>(1 + j % 20);
            s.Rooms[static_cast<size_t>(j)] = {x, y, static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 3)};
        }
        s.MonsterCount = kMaxMonsters;
        for (int m = 1; m <= kMaxMonsters; ++m)
            s.Monsters[static_cast<size_t>(m)] = {static_cast<int16_t>(m),
                                                  static_cast<int16_t>(1 + m % 3),
                                                  static_cast<int16_t>(m + 10),
                                                  static_cast<int16_t>(1 + m),
                                                  -1,
                                                  1,
                                                  m % 2 ? kTrue : kFalse,
                                                  static_cast<int16_t>(m)};
        s.Monsters[0] = {kPlayerKind, 0, 18, 12, 0, 0, 0, 0};
        s.PlayerMaxHP = 9999;
        for (int k = 1; k <= kMaxItems; ++k) {
            s.Items[static_cast<size_t>(k)] = {static_cast<int16_t>(k % 11), static_cast<int16_t>(k % 21),
                                               static_cast<int16_t>(k * 37), k % 5 ? kFalse : kTrue};
            const int cell = (k * 7) % (kMapColumns * kMapRows);
            s.ItemAt(1 + cell % kMapColumns, 1 + cell / kMapColumns) = static_cast<int16_t>(k);
        }
        s.StairsX = 36;
        s.StairsY = 24;
    }
    return bank;
}

struct Setting {
    QTemporaryDir dir;
    QString setPath = dir.filePath(QStringLiteral("largest.kw"));
    QString picturePath = dir.filePath(QStringLiteral("map.png"));
    QuestionBank bank = largestSet();
    Catalogues catalogues;
};
Setting *gSetting = nullptr;

// One run of the built editor, without a display; false unless it ended
// with a status of at most `highestStatus` (a check that finds errors in the
// set ends with 1, having done all its work).
bool runKwe(const QStringList &arguments, int highestStatus = 0)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), gSetting->dir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(KWE_PROGRAM), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() <= highestStatus;
}

double seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// The CPU time of every child process that has ended and been waited for.
double endedChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU time of one ended run of the editor; negative when it failed.
double processCpu(const QStringList &arguments, int highestStatus = 0)
{
    const double before = endedChildrenCpuSeconds();
    if (!runKwe(arguments, highestStatus))
        return -1;
    return endedChildrenCpuSeconds() - before;
}

void processBenchmark(benchmark::State &state, const QStringList &arguments, int highestStatus = 0)
{
    for (auto _ : state) {
        const double cpu = processCpu(arguments, highestStatus);
        if (cpu < 0) {
            state.SkipWithError("kwe failed");
            return;
        }
        state.SetIterationTime(cpu);
    }
}

// `--check` of the busiest set against `--version`, taken as pairs of runs
// side by side, each pair in turn starting with the other: the two differ by
// about a millisecond in seven, less than the machine's clock drifts over
// the fraction of a second that a repetition of either takes, so that
// repetitions taken apart gave ratios from 1.1 to 1.4 of the same build.
void printCheckAgainstVersion(int pairs, double goal)
{
    const QStringList check = {QStringLiteral("--check"), gSetting->setPath};
    const QStringList version = {QStringLiteral("--version")};
    std::vector<double> checkTimes, versionTimes, ratios;
    for (int i = 0; i < pairs; ++i) {
        double checkTime = 0, versionTime = 0;
        if (i % 2 == 0) {
            checkTime = processCpu(check, 1);
            versionTime = processCpu(version);
        } else {
            versionTime = processCpu(version);
            checkTime = processCpu(check, 1);
        }
        if (checkTime < 0 || versionTime <= 0) {
            std::printf("kwe --check / kwe --version: not measured (kwe failed)  goal <= %.2f\n", goal);
            return;
        }
        checkTimes.push_back(checkTime * 1e3);
        versionTimes.push_back(versionTime * 1e3);
        ratios.push_back(checkTime / versionTime);
    }
    const kwe::bench::Spread checkSpread = kwe::bench::spreadOf(checkTimes);
    const kwe::bench::Spread versionSpread = kwe::bench::spreadOf(versionTimes);
    const kwe::bench::Spread ratio = kwe::bench::spreadOf(ratios);
    std::printf("kwe --check of the busiest set: CPU %.2f ms (IQR %.2f..%.2f); kwe --version: CPU %.2f ms "
                "(IQR %.2f..%.2f); %d pairs\n",
                checkSpread.median, checkSpread.lowerQuartile, checkSpread.upperQuartile, versionSpread.median,
                versionSpread.lowerQuartile, versionSpread.upperQuartile, pairs);
    std::printf("kwe --check / kwe --version: %s  goal <= %.2f: %s\n", kwe::bench::describeRatio(ratio).c_str(), goal,
                ratio.median <= goal ? "met" : "MISSED");
}

void BM_ExportAllProcess(benchmark::State &state)
{
    processBenchmark(state, {QStringLiteral("--export-png"), gSetting->setPath, gSetting->picturePath,
                             QStringLiteral("--question"), QStringLiteral("all")});
}

void BM_RenderAndEncodeTen(benchmark::State &state)
{
    QImage image;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        for (const Question &question : gSetting->bank) {
            render(question, gSetting->catalogues, image, false);
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            image.save(&png, "PNG");
            benchmark::DoNotOptimize(png.data().size());
        }
        state.SetIterationTime(processCpuSeconds() - before);
    }
}

void BM_SheetProcess(benchmark::State &state)
{
    processBenchmark(state, {QStringLiteral("--export-png"), gSetting->setPath, gSetting->picturePath,
                             QStringLiteral("--question"), QStringLiteral("sheet")});
}

int pngBytes(const QImage &image)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return static_cast<int>(png.data().size());
}

void BM_ContactSheet(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = processCpuSeconds();
        benchmark::DoNotOptimize(pngBytes(contactSheet(gSetting->bank, gSetting->catalogues)));
        state.SetIterationTime(processCpuSeconds() - before);
    }
}

// The same pixels to encode as the sheet has, made once.
void BM_TenRendersAndOneEncoding(benchmark::State &state)
{
    static const QImage sheet = contactSheet(gSetting->bank, gSetting->catalogues);
    QImage image;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        for (const Question &question : gSetting->bank)
            render(question, gSetting->catalogues, image, false);
        benchmark::DoNotOptimize(pngBytes(sheet));
        state.SetIterationTime(processCpuSeconds() - before);
    }
}

// Keeps the time of every repetition (the CPU time the benchmarks give as
// their manual time) by benchmark name and shows only the aggregates.
class RepetitionReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> aggregates;
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            else
                aggregates.push_back(run);
        }
        if (!aggregates.empty())
            display_->ReportRuns(aggregates);
    }

    void Finalize() override { display_->Finalize(); }

    // The ratios of repetitions taken side by side, with their spread, and
    // whether their median meets the goal.
    void printRatio(const char *what, const std::string &name, const std::string &reference, double goal) const
    {
        const kwe::bench::Spread spread = ratio(name, reference);
        if (spread.count == 0) {
            std::printf("%s: not measured  goal <= %.2f\n", what, goal);
            return;
        }
        std::printf("%s: %s  goal <= %.2f: %s\n", what, kwe::bench::describeRatio(spread).c_str(), goal,
                    spread.median <= goal ? "met" : "MISSED");
    }

    // A ratio with its spread, without a goal.
    void printInformation(const char *what, const std::string &name, const std::string &reference) const
    {
        const kwe::bench::Spread spread = ratio(name, reference);
        std::printf("%s (for information): %s\n", what,
                    spread.count ? kwe::bench::describeRatio(spread).c_str() : "not measured");
    }

private:
    kwe::bench::Spread ratio(const std::string &name, const std::string &reference) const
    {
        const auto a = times_.find(name), b = times_.find(reference);
        std::vector<double> ratios;
        if (a != times_.end() && b != times_.end())
            for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
                ratios.push_back(a->second[i] / b->second[i]);
        return kwe::bench::spreadOf(ratios);
    }

    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int main(int argc, char **argv)
{
    // The reference paints in this process, offscreen, as the export does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    Setting setting;
    gSetting = &setting;
    setting.catalogues.InitCatalogues();
    const EncodeResult encoded = encodeQuestionFile(setting.bank);
    QFile file(setting.setPath);
    if (!encoded.ok || !file.open(QIODevice::WriteOnly) ||
        file.write(encoded.bytes.data(), static_cast<qint64>(encoded.bytes.size())) !=
            static_cast<qint64>(encoded.bytes.size())) {
        std::fprintf(stderr, "cannot write the largest set\n");
        return 1;
    }
    file.close();
    std::printf("largest set: %zu bytes\n", encoded.bytes.size());

    // Repetitions of the benchmarks alternate, so that each ratio compares
    // runs made side by side; a flag given to the program still wins.
    std::vector<char *> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    for (const auto &[name, function] : std::initializer_list<std::pair<const char *, void (*)(benchmark::State &)>>{
             {"BM_ExportAllProcess", BM_ExportAllProcess},
             {"BM_RenderAndEncodeTen", BM_RenderAndEncodeTen},
             {"BM_SheetProcess", BM_SheetProcess},
             {"BM_ContactSheet", BM_ContactSheet},
             {"BM_TenRendersAndOneEncoding", BM_TenRendersAndOneEncoding},
         })
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.3)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(false);
    RepetitionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printCheckAgainstVersion(kCheckPairs, 1.15);
    reporter.printRatio("kwe --export-png --question all / ten renders and PNG encodings", "BM_ExportAllProcess",
                        "BM_RenderAndEncodeTen", 1.5);
    reporter.printRatio("the contact sheet, drawn and encoded / ten renders and one PNG encoding", "BM_ContactSheet",
                        "BM_TenRendersAndOneEncoding", 1.5);
    reporter.printInformation("kwe --export-png --question sheet / ten renders and one PNG encoding", "BM_SheetProcess",
                              "BM_TenRendersAndOneEncoding");
    benchmark::Shutdown();
    return 0;
}
