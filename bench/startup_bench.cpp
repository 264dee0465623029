// Start-up as the user meets it: the editor is started as a new process on the
// offscreen platform, many times, and timed until its main window is first
// shown; a bare Qt window of the same size and title (bare_window.cpp) is timed
// the same way, runs of the two taking turns, and the ratio is printed with its
// spread over the pairs of runs.
//
// "Shown" is observed from outside the editor: each process is started with
// the first-frame probe preloaded (first_frame_probe.cpp), which stands in
// front of QBackingStore::flush, the call that hands a window's pixels to the
// screen, and reports the first flush of the window with the main window's
// title "ＫＷＥ - 名称未設定". The editor's binary, arguments and behaviour
// are those of an ordinary start; the probe passes every flush on and only
// writes one line to a pipe of this program, which then kills the process
// (shutting down is not part of start-up).
//
// The goal is on CPU time, since other work shares the machine: the process's
// CPU time (all its threads, from its creation) when its first frame is
// flushed. The wall time from the start of the process to that frame and the
// resident memory at that moment are printed beside it, and, for information,
// the bare window with one label of Japanese text, which shows how much of
// the difference is loading fonts and shaping text.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "spread.h"

extern char **environ;

namespace kwe::bench {
namespace {

constexpr const char *kMainWindowTitle = "ＫＷＥ - 名称未設定";
// The text of the label in the second form of the bare window.
constexpr const char *kLabelText = "ＫＷ問題データファイル";
// The descriptor under which a started process finds the probe's pipe.
constexpr int kProbeDescriptor = 100;
constexpr int kTimeoutMilliseconds = 30000;

struct FirstFrame {
    double cpuMilliseconds = 0;
    double wallMilliseconds = 0;
    double residentMegabytes = 0;
    int width = 0;
    int height = 0;
};

long long monotonicNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The environment of this program with the offscreen platform, the probe and
// the probe's two settings in place of any earlier values.
std::vector<std::string> probedEnvironment(const std::string &probe)
{
    const std::vector<std::string> ours = {
        "QT_QPA_PLATFORM=offscreen",
        "LD_PRELOAD=" + probe,
        "KWE_PROBE_FD=" + std::to_string(kProbeDescriptor),
        std::string("KWE_PROBE_TITLE=") + kMainWindowTitle,
    };
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        bool replaced = false;
        for (const std::string &own : ours)
            replaced = replaced || variable.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
        if (!replaced)
            environment.push_back(variable);
    }
    environment.insert(environment.end(), ours.begin(), ours.end());
    return environment;
}

std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program, waits for the probe's line and kills the process.
std::optional<FirstFrame> firstFrameOf(std::vector<std::string> command, const std::string &probe)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    std::vector<std::string> environment = probedEnvironment(probe);
    std::vector<char *> argv = pointersTo(command);
    std::vector<char *> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kProbeDescriptor);
    // The offscreen platform reports what it does not support on stderr.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const long long started = monotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return std::nullopt;
    }

    std::string line;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        const int ready = poll(&wait, 1, kTimeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[256];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    long long cpu = 0, shown = 0;
    long resident = 0;
    FirstFrame frame;
    if (std::sscanf(line.c_str(), "%lld %lld %ld %d %d", &cpu, &shown, &resident, &frame.width, &frame.height) != 5) {
        std::fprintf(stderr, "%s showed no window titled \"%s\"\n", argv[0], kMainWindowTitle);
        return std::nullopt;
    }
    frame.cpuMilliseconds = static_cast<double>(cpu) / 1e6;
    frame.wallMilliseconds = static_cast<double>(shown - started) / 1e6;
    frame.residentMegabytes = static_cast<double>(resident) / 1024.0;
    return frame;
}

std::string describeMilliseconds(const Spread &s)
{
    char text[120];
    std::snprintf(text, sizeof text, "%6.1f ms (IQR %.1f..%.1f, range %.1f..%.1f)", s.median, s.lowerQuartile,
                  s.upperQuartile, s.min, s.max);
    return text;
}

struct Runs {
    std::vector<double> cpu, wall, resident;

    void add(const FirstFrame &f)
    {
        cpu.push_back(f.cpuMilliseconds);
        wall.push_back(f.wallMilliseconds);
        resident.push_back(f.residentMegabytes);
    }
};

std::vector<double> pairRatios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    using namespace kwe::bench;
    int runs = 31;
    std::string editor = KWE_EDITOR_PATH, bare = KWE_BARE_WINDOW_PATH, probe = KWE_FIRST_FRAME_PROBE_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(arg.c_str() + 7));
        else if (arg.rfind("--editor=", 0) == 0)
            editor = arg.substr(9);
        else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--editor=PATH]\n", argv[0]);
            return 1;
        }
    }

    // A first start learns the main window's size and warms the file caches
    // for both programs.
    const auto sized = firstFrameOf({editor}, probe);
    if (!sized)
        return 1;
    const std::vector<std::string> bareCommand = {bare, kMainWindowTitle, std::to_string(sized->width),
                                                  std::to_string(sized->height)};
    std::vector<std::string> labelledCommand = bareCommand;
    labelledCommand.push_back(kLabelText);
    const std::vector<std::string> commands[] = {{editor}, bareCommand, labelledCommand};
    if (!firstFrameOf(bareCommand, probe) || !firstFrameOf(labelledCommand, probe))
        return 1;

    // The three programs take turns, each run starting the turn at another one.
    Runs runsOf[3];
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 3; ++turn) {
            const int program = (i + turn) % 3;
            const auto frame = firstFrameOf(commands[program], probe);
            if (!frame)
                return 1;
            runsOf[program].add(*frame);
        }
    }
    const Runs &editorRuns = runsOf[0], &bareRuns = runsOf[1], &labelledRuns = runsOf[2];

    std::printf("start-up to the first shown main window (%dx%d), offscreen, %d runs of each:\n", sized->width,
                sized->height, runs);
    std::printf("  %-12s CPU %s  wall %s  resident %.1f MB\n", "kwe",
                describeMilliseconds(spreadOf(editorRuns.cpu)).c_str(),
                describeMilliseconds(spreadOf(editorRuns.wall)).c_str(), spreadOf(editorRuns.resident).median);
    std::printf("  %-12s CPU %s  wall %s  resident %.1f MB\n", "bare window",
                describeMilliseconds(spreadOf(bareRuns.cpu)).c_str(),
                describeMilliseconds(spreadOf(bareRuns.wall)).c_str(), spreadOf(bareRuns.resident).median);
    std::printf("  %-12s CPU %s  wall %s  resident %.1f MB\n", "+ a label",
                describeMilliseconds(spreadOf(labelledRuns.cpu)).c_str(),
                describeMilliseconds(spreadOf(labelledRuns.wall)).c_str(), spreadOf(labelledRuns.resident).median);
    printGoal("start-up kwe / bare Qt window, CPU time", spreadOf(pairRatios(editorRuns.cpu, bareRuns.cpu)), 1.3);
    std::printf("start-up kwe / bare Qt window, wall time (for information): %s\n",
                describeRatio(spreadOf(pairRatios(editorRuns.wall, bareRuns.wall))).c_str());
    std::printf("start-up kwe / bare Qt window with a label of Japanese text, CPU time (for information): %s\n",
                describeRatio(spreadOf(pairRatios(editorRuns.cpu, labelledRuns.cpu))).c_str());
    const double resident = spreadOf(editorRuns.resident).median;
    std::printf("resident memory of kwe at its first frame: %.1f MB  goal <= 50 MB: %s\n", resident,
                resident <= 50 ? "met" : "MISSED");
    return 0;
}
