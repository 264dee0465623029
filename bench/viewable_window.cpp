/*
 * Times a program from its launch to the first drawing of its main window. The clock is read
 * before the launch, so creating the process counts; each reported drawing is then tested by
 * caption, visibility and size, and the first to pass fixes time, CPU use and memory. The program
 * is stopped and leftover events are handled on success and timeout alike, before the result is
 * looked at.
 */
#include "viewable_window.h"

#include <cstdio>

#include "child_process.h"
#include "virtual_screen.h"

namespace kwe::bench {

namespace {

constexpr long long kTimeout = 30000LL * 1000000LL;
constexpr int kLeastSide = 200;

} // namespace

std::optional<ViewableWindow> firstViewableWindow(VirtualScreen &screen, const std::vector<std::string> &command,
                                                  const std::vector<std::string> &environment,
                                                  const std::function<bool(const std::string &)> &isMainWindow,
                                                  const std::string &logPath)
{
    ChildProcess program;
    std::string why;
    const long long started = monotonicNanoseconds();
    if (!program.start(command, environment, logPath, -1, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return std::nullopt;
    }
    ViewableWindow seen;
    const bool drawn = screen.handleEventsUntil(started + kTimeout, [&](const Damage &d) {
        if (!isMainWindow(screen.captionOf(d.window)))
            return false;
        const WindowPlace place = screen.placeOf(d.window);
        // A rejected window is tested again at its next drawing, so one that opens 150 pixels wide
        // and then grows to 800 counts from its first drawing after that.
        if (!place.viewable || place.rect.width < kLeastSide || place.rect.height < kLeastSide)
            return false;
        seen.wallMilliseconds = static_cast<double>(d.arrived - started) / 1e6;
        // Read inside the callback, while the process still exists to be asked; the empty first
        // argument makes the count begin at zero.
        seen.cpuMilliseconds = cpuMillisecondsBetween({}, threadTimesOf(program.pid()));
        seen.residentMegabytes = residentMegabytesOf(program.pid());
        return true;
    });
    program.stop();
    // What the ended program's windows still send is not the next one's.
    screen.handleEventsUntil(monotonicNanoseconds() + 50 * 1000000LL, [](const Damage &) { return false; });
    if (!drawn) {
        std::fprintf(stderr, "%s showed no main window within 30 s\n", command.front().c_str());
        return std::nullopt;
    }
    return seen;
}

} // namespace kwe::bench
