#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kwe::bench {

class VirtualScreen;

// A program's start as a user on a display meets it: from its start to the
// first drawing of its main window on the screen.
struct ViewableWindow {
    double wallMilliseconds = 0;
    // The process's CPU time, all its threads, when that drawing arrived.
    double cpuMilliseconds = 0;
    double residentMegabytes = 0;
};

// Starts `command` on the screen with `environment` applied (as
// ChildProcess::start takes it), waits for the first drawing of a window
// whose caption `isMainWindow` accepts and that is at least 200 pixels each
// way inside any frame (so that a splash or a helper window does not count),
// then ends the process. Nothing, with the reason on stderr, when no such window draws
// within 30 seconds.
std::optional<ViewableWindow> firstViewableWindow(VirtualScreen &screen, const std::vector<std::string> &command,
                                                  const std::vector<std::string> &environment,
                                                  const std::function<bool(const std::string &)> &isMainWindow,
                                                  const std::string &logPath);

} // namespace kwe::bench
