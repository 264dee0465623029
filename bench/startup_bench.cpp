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
// flushed, against the bare window with one label of Japanese text, the
// least a window that shows Japanese text does (its font loaded, its text
// shaped). The wall time from the start of the process to that frame and the
// resident memory at that moment are printed beside it, and the plain bare
// window for information.
//
// Then, where Xvfb and Tiled (another map editor, a yardstick only) are
// installed, both are started in turns on an X server of the benchmark's own
// and timed from their start to the first drawing of their main window
// (XDamage: the first window of at least 200 x 200 pixels that draws), under
// openbox when it is installed, with Tiled's news and update checks switched
// off in a settings folder of the run's own.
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
#ifdef KWE_STARTUP_ON_DISPLAY
#include <filesystem>
#include <fstream>

#include "viewable_window.h"
#include "virtual_screen.h"
#endif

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

#ifdef KWE_STARTUP_ON_DISPLAY
bool onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    size_t from = 0;
    while (from <= folders.size()) {
        const size_t to = std::min(folders.find(':', from), folders.size());
        if (access((folders.substr(from, to - from) + "/" + program).c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

// The editor against Tiled, each started afresh on one X server, runs taking
// turns. False when a start failed.
bool compareWithTiled(const std::string &editor, int runs)
{
    if (!onPath("Xvfb") || !onPath("tiled")) {
        std::printf("start-up against Tiled skipped: Xvfb or tiled is not installed (scripts/install-deps "
                    "installs both)\n");
        return true;
    }
    char pattern[] = "/tmp/kwe-startup-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (!made)
        return false;
    const std::string folder = made;
    // Settings, data and caches of the run's own; Tiled's without its news
    // and update checks, which would ask the network.
    std::filesystem::create_directories(folder + "/config/mapeditor.org");
    std::ofstream(folder + "/config/mapeditor.org/tiled.conf")
        << "[Install]\nCheckForUpdates=false\nDisplayNews=false\n";
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM", "XDG_CONFIG_HOME=" + folder + "/config",
                                                  "XDG_DATA_HOME=" + folder + "/data",
                                                  "XDG_CACHE_HOME=" + folder + "/cache"};
    bool ok = true;
    {
        VirtualScreen screen;
        std::string why;
        // Under a window manager, as on a desktop, when one is installed.
        const bool managed = onPath("openbox");
        if (!screen.start(managed ? std::vector<std::string>{"openbox", "--sm-disable"} : std::vector<std::string>{},
                          folder, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            ok = false;
        }
        std::vector<std::string> shown = environment;
        shown.push_back("DISPLAY=" + screen.display());
        // The first large window each draws is its main window: the
        // editor's splash is smaller, and its caption comes only later.
        const auto isEditor = [](const std::string &) { return true; };
        const auto isTiled = [](const std::string &) { return true; };
        std::vector<double> editorWall, editorCpu, editorResident, tiledWall, tiledCpu;
        // A first start of each warms the file caches.
        ok = ok && firstViewableWindow(screen, {editor}, shown, isEditor, folder + "/kwe.log") &&
             firstViewableWindow(screen, {"tiled"}, shown, isTiled, folder + "/tiled.log");
        for (int i = 0; ok && i < runs; ++i) {
            for (int turn = 0; ok && turn < 2; ++turn) {
                const bool editorsTurn = (i + turn) % 2 == 0;
                const auto seen = editorsTurn
                                      ? firstViewableWindow(screen, {editor}, shown, isEditor, folder + "/kwe.log")
                                      : firstViewableWindow(screen, {"tiled"}, shown, isTiled, folder + "/tiled.log");
                if (!seen) {
                    ok = false;
                    break;
                }
                (editorsTurn ? editorWall : tiledWall).push_back(seen->wallMilliseconds);
                (editorsTurn ? editorCpu : tiledCpu).push_back(seen->cpuMilliseconds);
                if (editorsTurn)
                    editorResident.push_back(seen->residentMegabytes);
            }
        }
        if (ok) {
            std::printf("start-up to the first drawing of the main window on an X server (Xvfb, %s), %d runs of "
                        "each:\n",
                        managed ? "under openbox" : "no window manager", runs);
            std::printf("  %-12s CPU %s  wall %s  resident %.1f MB\n", "kwe",
                        describeMilliseconds(spreadOf(editorCpu)).c_str(),
                        describeMilliseconds(spreadOf(editorWall)).c_str(), spreadOf(editorResident).median);
            std::printf("  %-12s CPU %s  wall %s\n", "tiled", describeMilliseconds(spreadOf(tiledCpu)).c_str(),
                        describeMilliseconds(spreadOf(tiledWall)).c_str());
            printGoal("start-up kwe / Tiled, time to a viewable main window",
                      spreadOf(pairRatios(editorWall, tiledWall)), 0.4);
            std::printf("start-up kwe / Tiled, CPU time (for information): %s\n",
                        describeRatio(spreadOf(pairRatios(editorCpu, tiledCpu))).c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok;
}
#endif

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
    printGoal("start-up kwe / bare Qt window with a label of Japanese text, CPU time",
              spreadOf(pairRatios(editorRuns.cpu, labelledRuns.cpu)), 1.4);
    std::printf("start-up kwe / the same, wall time (for information): %s\n",
                describeRatio(spreadOf(pairRatios(editorRuns.wall, labelledRuns.wall))).c_str());
    std::printf("start-up kwe / bare Qt window without the label, CPU time (for information): %s\n",
                describeRatio(spreadOf(pairRatios(editorRuns.cpu, bareRuns.cpu))).c_str());
    const double resident = spreadOf(editorRuns.resident).median;
    std::printf("resident memory of kwe at its first frame: %.1f MB  goal <= 40 MB: %s\n", resident,
                resident <= 40 ? "met" : "MISSED");
#ifdef KWE_STARTUP_ON_DISPLAY
    if (!compareWithTiled(editor, std::max(1, runs / 3)))
        return 1;
#endif
    return 0;
}
