// The editor as a user meets it on a real X server: the built `kwe` is started
// on the busiest set in an Xvfb of this program's own (under openbox when it
// is installed), and each interaction is sent as a keyboard and a mouse send
// it (XTest). Each try is timed from the input to the next drawing (XDamage)
// of the window the interaction paints: the main window's whole map, or the
// dialog or message box that opens. The wall time is what the user waits;
// the CPU time is the editor's, all its threads, read from the scheduler's
// accounting before the input and when the drawing arrives. After each try
// the interaction is taken back (Escape, Ctrl+Z, the switch back) and the
// screen is left to settle, so that every try starts from the same state.
//
// The first try of each interaction is printed apart from the others (a
// dialog's first opening builds what later ones reuse). The resident memory
// is taken when the main window first draws.
//
// Goals, as wall time: warm tries at most one frame (16.7 ms) in 95% of
// tries, the file dialogs at most two frames; first tries at most two
// frames; resident memory at most 40 MB. A goal missed is reported, not a
// failure of the run.
#include <X11/Xutil.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "busiest_set.h"
#include "child_process.h"
#include "file/format/question_file.h"
#include "spread.h"
#include "virtual_screen.h"

namespace kwe::bench {
namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60.0;
constexpr double kResidentGoalMegabytes = 40;
// Warm tries within their goal's frames, in percent; first tries within two.
constexpr double kWarmShareGoal = 95;
constexpr double kFirstFramesGoal = 2;
constexpr int kQuietMilliseconds = 60;
constexpr long long kMillisecond = 1000000LL;
constexpr long long kSettleTimeout = 5000 * kMillisecond;
constexpr long long kPaintTimeout = 10000 * kMillisecond;
constexpr long long kStartTimeout = 30000 * kMillisecond;
// Longer and farther than Qt's own limits for a double-click.
constexpr long long kDoubleClickTime = 600 * kMillisecond;
constexpr int kDoubleClickDistance = 8;
// The question that the shift moves right and back: the busiest one that
// still has a free column on its right.
constexpr int kShiftableQuestion = 10;

// The main window's client area is 712 x 472 pixels under its menu bar.
constexpr int kClientHeight = 472;
// The map: its place on the client area, and its cells.
constexpr int kMapLeft = 10;
constexpr int kMapTop = 74;
constexpr int kMapWidth = 576;
constexpr int kMapHeight = 384;
constexpr int kCellPixels = 16;

int twips(int value)
{
    return value / 15;
}

struct Sample {
    double cpu = 0;
    double wall = 0;
    // The CPU time of the X server and the window manager in the same time.
    double displayCpu = 0;
};

// The tries of one interaction, the first apart.
struct Interaction {
    Interaction() = default;
    explicit Interaction(std::string what, double frames = 1) : name(std::move(what)), warmFrames(frames) {}

    std::string name;
    // The warm goal, in frames.
    double warmFrames = 1;
    std::vector<Sample> tries;
    std::string failure;
};

// The union of the rectangles drawn into one window since it was made.
class Coverage
{
public:
    Coverage() : region_(XCreateRegion()) {}
    ~Coverage() { XDestroyRegion(region_); }
    Coverage(const Coverage &) = delete;
    Coverage &operator=(const Coverage &) = delete;

    void add(const ScreenRect &r)
    {
        XRectangle rect{static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                        static_cast<unsigned short>(r.height)};
        XUnionRectWithRegion(&rect, region_, region_);
    }
    bool covers(const ScreenRect &r) const
    {
        return XRectInRegion(region_, r.x, r.y, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height)) ==
               RectangleIn;
    }

private:
    Region region_;
};

// The editor on the screen, driven as a user drives it.
class EditorDriver
{
public:
    EditorDriver(VirtualScreen &screen, ChildProcess &editor, std::string setPath)
        : screen_(screen), editor_(editor), setPath_(std::move(setPath))
    {
    }

    // Waits for the main window's first drawing, then until the set is open
    // and the screen is quiet. False, with the reason, when it never comes.
    bool waitForMainWindow(std::string &why)
    {
        const long long started = monotonicNanoseconds();
        const std::string captionStart = "ＫＷＥ - ";
        const bool drawn = screen_.handleEventsUntil(started + kStartTimeout, [&](const Damage &d) {
            if (screen_.captionOf(d.window).rfind(captionStart, 0) != 0)
                return false;
            firstFrameResident_ = residentMegabytesOf(editor_.pid());
            firstFrameCpu_ = cpuMillisecondsBetween({}, threadTimesOf(editor_.pid()));
            firstFrameWall_ = static_cast<double>(d.arrived - started) / 1e6;
            return true;
        });
        if (!drawn) {
            why = "the main window never drew";
            return false;
        }
        const std::string caption = captionStart + setPath_;
        const long long deadline = monotonicNanoseconds() + kStartTimeout;
        while (!(main_ = screen_.windowCaptioned(caption).value_or(0))) {
            if (monotonicNanoseconds() > deadline || !editor_.running()) {
                why = "no main window captioned \"" + caption + "\"";
                return false;
            }
            screen_.handleEventsUntil(monotonicNanoseconds() + 50 * kMillisecond, [](const Damage &) { return false; });
        }
        settle();
        const WindowPlace place = screen_.placeOf(main_);
        mainPlace_ = place.rect;
        menuBar_ = mainPlace_.height - kClientHeight;
        return true;
    }

    double firstFrameResident() const { return firstFrameResident_; }
    double firstFrameCpu() const { return firstFrameCpu_; }
    double firstFrameWall() const { return firstFrameWall_; }
    const ScreenRect &mainPlace() const { return mainPlace_; }
    bool editorRuns() { return editor_.running(); }

    // Screen points of the main window's client area, in pixels and twips.
    Point client(int x, int y) const { return {mainPlace_.x + x, mainPlace_.y + menuBar_ + y}; }
    Point twipsPoint(int x, int y) const { return client(twips(x), twips(y)); }
    Point cell(int x, int y) const
    {
        return client(kMapLeft + (x - 1) * kCellPixels + kCellPixels / 2,
                      kMapTop + (y - 1) * kCellPixels + kCellPixels / 2);
    }

    // Waits until nothing draws and the editor is idle.
    void settle()
    {
        ThreadTimes last = threadTimesOf(editor_.pid());
        screen_.waitUntilQuiet(kQuietMilliseconds, monotonicNanoseconds() + kSettleTimeout, [&] {
            const ThreadTimes now = threadTimesOf(editor_.pid());
            const bool idle = cpuMillisecondsBetween(last, now) < 1.0;
            last = now;
            return idle;
        });
    }

    void moveTo(Point p)
    {
        screen_.movePointer(p.x, p.y);
        settle();
    }

    // A click. One on the place of the last click waits out the
    // double-click time first, so that it reaches the editor as a click of
    // its own; the tries alternate between two places so that this is rare.
    void click()
    {
        waitOutDoubleClick();
        screen_.click();
        lastClick_ = screen_.pointer();
        lastClickTime_ = monotonicNanoseconds();
    }

    void clickAt(Point p)
    {
        moveTo(p);
        click();
        settle();
    }

    // The keyboard goes to the main window.
    void focusMain()
    {
        if (screen_.focusedWindow() == main_)
            return;
        screen_.focus(main_);
        settle();
    }

    // Opens a menu of the menu bar by its access key.
    void openMenu(KeySym key)
    {
        focusMain();
        screen_.tapKey(key, {XK_Alt_L});
        settle();
    }

    // True for a drawing that, with the earlier ones since `measure` began,
    // has covered the whole map of the main window.
    std::function<bool(const Damage &)> mapPainted()
    {
        auto coverage = std::make_shared<Coverage>();
        const ScreenRect map{kMapLeft, menuBar_ + kMapTop, kMapWidth, kMapHeight};
        return [this, coverage, map](const Damage &d) {
            if (d.window != main_)
                return false;
            coverage->add(d.area);
            return coverage->covers(map);
        };
    }

    // True for a drawing of a window with this caption.
    std::function<bool(const Damage &)> windowPainted(const std::string &caption)
    {
        return [this, caption](const Damage &d) { return screen_.captionOf(d.window) == caption; };
    }

    // Sends the input and handles events until the drawing it waits for; the
    // try goes into `into`, and the window drawn is given back. Nothing, with
    // the interaction's failure set, when the drawing never came.
    std::optional<Window> measure(Interaction &into, const std::function<void()> &input,
                                  const std::function<bool(const Damage &)> &painted, const std::string &what)
    {
        if (!editor_.running()) {
            into.failure = "the editor ended before try " + std::to_string(into.tries.size() + 1);
            return std::nullopt;
        }
        waitOutDoubleClick();
        Window drawn = 0;
        long long arrived = 0;
        const ThreadTimes before = threadTimesOf(editor_.pid());
        const ThreadTimes serverBefore = threadTimesOf(screen_.serverPid());
        const ThreadTimes managerBefore = threadTimesOf(screen_.windowManagerPid());
        // Read again every millisecond while waiting: a thread that ends
        // meanwhile (a file dialog's helper) keeps the time it had run.
        ThreadTimes after = before;
        const auto readAgain = [&] {
            for (const auto &[thread, nanoseconds] : threadTimesOf(editor_.pid()))
                after[thread] = nanoseconds;
        };
        const long long sent = monotonicNanoseconds();
        input();
        bool came = false;
        while (!came && monotonicNanoseconds() < sent + kPaintTimeout) {
            came = screen_.handleEventsUntil(monotonicNanoseconds() + kMillisecond, [&](const Damage &d) {
                if (!painted(d))
                    return false;
                arrived = d.arrived;
                drawn = d.window;
                return true;
            });
            readAgain();
        }
        if (!came) {
            into.failure = what + " was not drawn within " + std::to_string(kPaintTimeout / kMillisecond / 1000) +
                           " s after try " + std::to_string(into.tries.size() + 1);
            return std::nullopt;
        }
        const double display = cpuMillisecondsBetween(serverBefore, threadTimesOf(screen_.serverPid())) +
                               cpuMillisecondsBetween(managerBefore, threadTimesOf(screen_.windowManagerPid()));
        into.tries.push_back(
            {cpuMillisecondsBetween(before, after), static_cast<double>(arrived - sent) / 1e6, display});
        return drawn;
    }

    // Closes a dialog by a key and waits until it is gone and all is quiet.
    bool close(Window dialog, KeySym key)
    {
        settle();
        screen_.focus(dialog);
        screen_.tapKey(key);
        const long long deadline = monotonicNanoseconds() + kPaintTimeout;
        while (screen_.placeOf(dialog).viewable) {
            if (monotonicNanoseconds() > deadline)
                return false;
            screen_.handleEventsUntil(monotonicNanoseconds() + 10 * kMillisecond, [](const Damage &) { return false; });
        }
        settle();
        return true;
    }

    // After a failed try: whatever is open is closed, as Escape closes it.
    void recover()
    {
        for (int i = 0; i < 3; ++i) {
            screen_.tapKey(XK_Escape);
            settle();
        }
    }

    // Chooses a question through the question-number box.
    bool selectQuestion(int question)
    {
        Interaction ignored;
        clickAt(twipsPoint(240 + 855 / 2, 300 + 255 / 2));
        const auto box = screen_.windowCaptioned("問題番号選択");
        if (!box)
            return false;
        screen_.focus(*box);
        screen_.tapKey(XK_a, {XK_Control_L});
        screen_.type(std::to_string(question));
        settle();
        const bool shown = measure(
                               ignored, [&] { screen_.tapKey(XK_Return); }, mapPainted(), "the map")
                               .has_value();
        settle();
        return shown;
    }

    VirtualScreen &screen() { return screen_; }
    const std::string &setPath() const { return setPath_; }

private:
    void waitOutDoubleClick()
    {
        const Point at = screen_.pointer();
        const bool samePlace = std::abs(at.x - lastClick_.x) <= kDoubleClickDistance &&
                               std::abs(at.y - lastClick_.y) <= kDoubleClickDistance;
        const long long wait = lastClickTime_ + kDoubleClickTime - monotonicNanoseconds();
        if (samePlace && wait > 0)
            screen_.handleEventsUntil(monotonicNanoseconds() + wait, [](const Damage &) { return false; });
    }

    VirtualScreen &screen_;
    ChildProcess &editor_;
    std::string setPath_;
    Window main_ = 0;
    ScreenRect mainPlace_;
    int menuBar_ = 0;
    double firstFrameResident_ = 0;
    double firstFrameCpu_ = 0;
    double firstFrameWall_ = 0;
    Point lastClick_{-100, -100};
    long long lastClickTime_ = 0;
};

// ---- The interactions -------------------------------------------------------

// A click on the selector's right arrow and then on its left one, each a
// switch between questions 1 and 2 until the map is drawn.
Interaction switchQuestions(EditorDriver &driver, int tries)
{
    Interaction switches{"switch of questions"};
    const Point right = driver.twipsPoint(120 + 975 - 255 / 2, 600 + 255 / 2);
    const Point left = driver.twipsPoint(120 + 255 / 2, 600 + 255 / 2);
    for (int i = 0; i < tries; ++i) {
        driver.moveTo(i % 2 == 0 ? right : left);
        if (!driver.measure(
                switches, [&] { driver.click(); }, driver.mapPainted(), "the map"))
            break;
        driver.settle();
    }
    if (switches.tries.size() % 2 == 1)
        driver.clickAt(left);
    return switches;
}

// Opens a dialog or message box and closes it again, `tries` times.
Interaction openAndClose(EditorDriver &driver, const std::string &name, const std::string &caption,
                         const std::function<void()> &prepare, const std::function<void()> &input, int tries,
                         double warmFrames = 1)
{
    Interaction opened{name, warmFrames};
    for (int i = 0; i < tries; ++i) {
        prepare();
        const auto dialog =
            driver.measure(opened, input, driver.windowPainted(caption), "the window \"" + caption + "\"");
        if (!dialog) {
            driver.recover();
            break;
        }
        if (!driver.close(*dialog, XK_Escape)) {
            opened.failure = "Escape did not close \"" + caption + "\"";
            driver.recover();
            break;
        }
    }
    return opened;
}

// A press on a map cell with the monster, item or trap tool chosen, until its
// dialog is drawn; Escape cancels it. The presses take turns between two
// cells.
Interaction placementDialog(EditorDriver &driver, const std::string &name, const std::string &caption, Point toolButton,
                            Point cell, Point otherCell, int tries)
{
    driver.clickAt(toolButton);
    bool onOther = false;
    return openAndClose(
        driver, name, caption,
        [&] {
            driver.moveTo(onOther ? otherCell : cell);
            onOther = !onOther;
        },
        [&] { driver.click(); }, tries);
}

// A menu item by the access keys of its menu and its own.
Interaction menuDialog(EditorDriver &driver, const std::string &name, const std::string &caption, KeySym menu,
                       KeySym item, int tries, double warmFrames = 1)
{
    return openAndClose(
        driver, name, caption, [&] { driver.openMenu(menu); }, [&] { driver.screen().tapKey(item); }, tries,
        warmFrames);
}

// Edit → Shift → Right on the shiftable question, and Ctrl+Z, each until the
// map is drawn.
std::vector<Interaction> shiftAndUndo(EditorDriver &driver, int tries)
{
    Interaction shift{"shift (right)"}, undo{"undo of a shift (Ctrl+Z)"};
    if (!driver.selectQuestion(kShiftableQuestion)) {
        shift.failure = "question " + std::to_string(kShiftableQuestion) + " could not be chosen";
        return {shift, undo};
    }
    for (int i = 0; i < tries; ++i) {
        driver.openMenu(XK_e);
        driver.screen().tapKey(XK_s);
        driver.settle();
        if (!driver.measure(
                shift, [&] { driver.screen().tapKey(XK_r); }, driver.mapPainted(), "the shifted map")) {
            driver.recover();
            break;
        }
        driver.settle();
        driver.focusMain();
        if (!driver.measure(
                undo, [&] { driver.screen().tapKey(XK_z, {XK_Control_L}); }, driver.mapPainted(), "the map")) {
            driver.recover();
            break;
        }
        driver.settle();
    }
    driver.selectQuestion(1);
    return {shift, undo};
}

// Ctrl+O until the file dialog is drawn; then the set's path typed and
// Return, until the main window has drawn the whole map of the set.
std::vector<Interaction> openSet(EditorDriver &driver, int tries)
{
    Interaction dialog{"Open file dialog (Ctrl+O)", 2}, open{"open (Return in the dialog)"};
    for (int i = 0; i < tries; ++i) {
        driver.focusMain();
        const auto shown = driver.measure(
            dialog, [&] { driver.screen().tapKey(XK_o, {XK_Control_L}); }, driver.windowPainted("開く"),
            "the window \"開く\"");
        if (!shown) {
            driver.recover();
            break;
        }
        driver.settle();
        driver.screen().focus(*shown);
        driver.screen().tapKey(XK_a, {XK_Control_L});
        driver.screen().type(driver.setPath());
        driver.settle();
        if (!driver.measure(
                open, [&] { driver.screen().tapKey(XK_Return); }, driver.mapPainted(), "the opened set")) {
            driver.recover();
            break;
        }
        driver.settle();
    }
    return {dialog, open};
}

// ---- The report -------------------------------------------------------------

std::string describe(const Spread &s)
{
    char text[64];
    std::snprintf(text, sizeof text, "%5.1f (%.1f..%.1f)", s.median, s.lowerQuartile, s.upperQuartile);
    return text;
}

void printTable(const std::vector<Interaction> &interactions)
{
    std::printf("%-36s %4s  %-19s %-19s %-7s %-12s %-7s %-14s %-6s %s\n", "interaction", "warm", "CPU ms (IQR)",
                "wall ms (IQR)", "X+WM", "over 1 frame", "in goal", "first CPU/wall", "warm", "first");
    for (const Interaction &i : interactions) {
        if (i.tries.empty()) {
            std::printf("%-36s not measured: %s\n", i.name.c_str(), i.failure.c_str());
            continue;
        }
        std::vector<double> cpu, wall, display;
        int overOneFrame = 0, withinGoal = 0;
        for (size_t t = 1; t < i.tries.size(); ++t) {
            cpu.push_back(i.tries[t].cpu);
            wall.push_back(i.tries[t].wall);
            display.push_back(i.tries[t].displayCpu);
            overOneFrame += i.tries[t].wall > kFrameMilliseconds;
            withinGoal += i.tries[t].wall <= i.warmFrames * kFrameMilliseconds;
        }
        const Sample &first = i.tries.front();
        const double share = wall.empty() ? 0 : 100.0 * withinGoal / static_cast<double>(wall.size());
        char over[24], inGoal[24], firstTry[32], displayCpu[24];
        std::snprintf(over, sizeof over, "%d of %zu", overOneFrame, wall.size());
        std::snprintf(inGoal, sizeof inGoal, "%.1f%%", share);
        std::snprintf(displayCpu, sizeof displayCpu, "%.1f", spreadOf(display).median);
        std::snprintf(firstTry, sizeof firstTry, "%.1f / %.1f", first.cpu, first.wall);
        const bool warmMet = !wall.empty() && share >= kWarmShareGoal;
        const bool firstMet = first.wall <= kFirstFramesGoal * kFrameMilliseconds;
        std::printf("%-36s %4zu  %-19s %-19s %-7s %-12s %-7s %-14s %-6s %s\n", i.name.c_str(), wall.size(),
                    describe(spreadOf(cpu)).c_str(), describe(spreadOf(wall)).c_str(), displayCpu, over, inGoal,
                    firstTry, warmMet ? "met" : "MISSED", firstMet ? "met" : "MISSED");
        if (!i.failure.empty())
            std::printf("%-36s stopped: %s\n", "", i.failure.c_str());
    }
}

std::string temporaryFolder()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kwe-real-window-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t from = 0;
    while (from <= folders.size()) {
        const size_t to = std::min(folders.find(':', from), folders.size());
        const std::string candidate = folders.substr(from, to - from) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

bool writeBusiestSet(const std::string &path)
{
    kwe::QuestionBank set = busiestSet();
    set[kShiftableQuestion - 1] = busiestShiftableQuestion();
    const kwe::EncodeResult encoded = kwe::encodeQuestionFile(set);
    std::ofstream file(path, std::ios::binary);
    file.write(encoded.bytes.data(), static_cast<std::streamsize>(encoded.bytes.size()));
    return encoded.ok && file.good();
}

void printLog(const std::string &path)
{
    std::ifstream log(path);
    std::string line;
    std::fprintf(stderr, "--- %s\n", path.c_str());
    while (std::getline(log, line))
        std::fprintf(stderr, "%s\n", line.c_str());
}

int run(const std::string &editorPath, bool underWindowManager, int tries, const std::string &folder)
{
    const std::string setPath = folder + "/busiest.kw";
    if (!writeBusiestSet(setPath)) {
        std::fprintf(stderr, "cannot write %s\n", setPath.c_str());
        return 1;
    }
    VirtualScreen screen;
    std::string why;
    if (!screen.start(underWindowManager ? std::vector<std::string>{"openbox", "--sm-disable"}
                                         : std::vector<std::string>{},
                      folder, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        printLog(folder + "/xvfb.log");
        return 1;
    }
    ChildProcess editor;
    // The editor's recovery copies and recent sets stay in the run's folder.
    if (!editor.start(
            {editorPath, setPath},
            {"DISPLAY=" + screen.display(), "QT_QPA_PLATFORM", "XDG_DATA_HOME=" + folder, "XDG_CONFIG_HOME=" + folder},
            folder + "/editor.log", -1, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    EditorDriver driver(screen, editor, setPath);
    if (!driver.waitForMainWindow(why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        printLog(folder + "/editor.log");
        return 1;
    }

    const ScreenRect &main = driver.mainPlace();
    std::printf("real window: Xvfb %s, %s, main window %dx%d at (%d, %d), the busiest set, %d tries each\n",
                screen.display().c_str(), screen.hasWindowManager() ? "under openbox" : "no window manager", main.width,
                main.height, main.x, main.y, tries);
    std::printf("times from the input to the window's next drawing (XDamage); CPU of the editor, wall time; "
                "the first try apart\n");

    std::vector<Interaction> results;
    const auto add = [&results](std::vector<Interaction> more) {
        results.insert(results.end(), more.begin(), more.end());
    };
    const auto step = [&](const char *what) {
        std::fprintf(stderr, "real window: %s\n", what);
        return driver.editorRuns();
    };
    const int right = 9000 + 120;
    if (step("switch of questions"))
        add({switchQuestions(driver, tries)});
    if (step("placement dialogs")) {
        // Cells of the first two monsters, of the first two items, and two
        // with a trap alone.
        add({placementDialog(driver, "monster dialog (press on a monster)", "モンスター",
                             driver.twipsPoint(right, 1920 + 255 / 2), driver.cell(6, 2), driver.cell(11, 3), tries)});
        add({placementDialog(driver, "item dialog (press on an item)", "アイテム",
                             driver.twipsPoint(right, 2280 + 375 / 2), driver.cell(12, 1), driver.cell(23, 1), tries)});
        add({placementDialog(driver, "trap dialog (press on a trap)", "ワナ", driver.twipsPoint(right, 2760 + 255 / 2),
                             driver.cell(25, 20), driver.cell(27, 20), tries)});
        // Back to the map-parts tool; its button keeps the focus, so that
        // Ctrl+Z reaches the window and not the title's field.
        driver.clickAt(driver.twipsPoint(right, 1080 + 255 / 2));
    }
    if (step("input boxes and messages")) {
        // Two places on the label, taking turns.
        const Point label1[] = {driver.twipsPoint(240 + 200, 300 + 255 / 2),
                                driver.twipsPoint(240 + 655, 300 + 255 / 2)};
        int place = 0;
        add({openAndClose(
            driver, "question select box (click on Q 1)", "問題番号選択", [&] { driver.moveTo(label1[place++ % 2]); },
            [&] { driver.click(); }, tries)});
        add({menuDialog(driver, "transfer box (Edit, T)", "転送", XK_e, XK_t, tries)});
        add({menuDialog(driver, "call box (Edit, C)", "呼び出し", XK_e, XK_c, tries)});
        add({menuDialog(driver, "clear question message (Edit, N)", "この問題の初期化", XK_e, XK_n, tries)});
        add({menuDialog(driver, "exit message (File, X)", "終了", XK_f, XK_x, tries)});
    }
    if (step("shift and undo"))
        add(shiftAndUndo(driver, tries));
    if (step("open"))
        add(openSet(driver, tries));
    if (step("save as"))
        add({menuDialog(driver, "Save As file dialog (File, A)", "名前を付けて保存", XK_f, XK_a, tries, 2)});

    printTable(results);
    std::printf("warm: the tries after the first; X+WM: median CPU ms of the X server and the window manager in "
                "the same time;\nover 1 frame: warm tries over 16.7 ms of wall time; in goal: warm tries within "
                "one frame (the file dialogs two)\n");
    std::printf("goals: warm at most one frame in 95%% of tries (the file dialogs two frames); "
                "the first try at most two frames (33.3 ms)\n");
    std::printf("first frame of the main window: %.1f ms after the start, CPU %.1f ms, resident memory %.1f MB  "
                "goal <= %.0f MB: %s\n",
                driver.firstFrameWall(), driver.firstFrameCpu(), driver.firstFrameResident(), kResidentGoalMegabytes,
                driver.firstFrameResident() <= kResidentGoalMegabytes ? "met" : "MISSED");
    if (!driver.editorRuns()) {
        std::fprintf(stderr, "the editor ended during the run\n");
        printLog(folder + "/editor.log");
        return 1;
    }
    return 0;
}

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    using namespace kwe::bench;
    // The progress on stderr and the table on stdout keep their order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    endChildrenOnSignals();
    int tries = 40;
    std::string editor = KWE_EDITOR_PATH;
    std::string windowManager = "openbox";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--tries=", 0) == 0)
            tries = std::max(2, std::atoi(arg.c_str() + 8));
        else if (arg.rfind("--editor=", 0) == 0)
            editor = arg.substr(9);
        else if (arg == "--window-manager=openbox" || arg == "--window-manager=none")
            windowManager = arg.substr(17);
        else {
            std::fprintf(stderr, "usage: %s [--tries=N] [--editor=PATH] [--window-manager=openbox|none]\n", argv[0]);
            return 64;
        }
    }
    if (!onPath("Xvfb")) {
        std::printf("real-window benchmark skipped: Xvfb is not installed (scripts/install-deps installs it)\n");
        return 0;
    }
    bool underWindowManager = windowManager == "openbox";
    if (underWindowManager && !onPath("openbox")) {
        std::printf("openbox is not installed: measured without a window manager\n");
        underWindowManager = false;
    }
    const std::string folder = temporaryFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const int status = run(editor, underWindowManager, tries, folder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
