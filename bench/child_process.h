#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kwe::bench {

// A program started by the benchmark and ended with it: the X server, the
// window manager, the editor. Its output goes to a log file.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(ChildProcess &&other) noexcept;
    ChildProcess &operator=(ChildProcess &&other) noexcept;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts `command` with this program's environment, `environment` entries
    // ("NAME=value", or "NAME" alone to remove it) applied over it, and
    // `passedDescriptor` (when not -1) handed over as descriptor 3. False,
    // with the reason in `why`, when it cannot start.
    bool start(const std::vector<std::string> &command, const std::vector<std::string> &environment,
               const std::string &logPath, int passedDescriptor, std::string &why);

    pid_t pid() const { return pid_; }
    bool running();
    // Ends the process (a polite signal first) and reaps it.
    void stop();

private:
    pid_t pid_ = 0;
};

// Makes an interrupt or a termination of this program end the processes it
// started too.
void endChildrenOnSignals();

// The CPU time each thread of a process has run, in nanoseconds, by thread:
// the scheduler's own accounting, without the clock tick's rounding. Empty
// when the process is gone.
using ThreadTimes = std::map<long, long long>;
ThreadTimes threadTimesOf(pid_t pid);

// The CPU time the process ran between two readings, in milliseconds. A
// thread that ended in between is left out rather than subtracted.
double cpuMillisecondsBetween(const ThreadTimes &before, const ThreadTimes &after);

// The resident memory of the process in megabytes; 0 when it is gone.
double residentMegabytesOf(pid_t pid);

long long monotonicNanoseconds();

} // namespace kwe::bench
