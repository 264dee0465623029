/*
 * Starts programs, ends them, and reads their CPU time and memory from /proc. A ChildProcess owns
 * one pid, 0 meaning none, and start, running and stop keep it in step with a fixed table of pids.
 * A signal handler walks that table to end what still runs, once endChildrenOnSignals has
 * installed it. The readings at the end take a bare pid and need no ChildProcess.
 */
#include "child_process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kwe::bench {
namespace {

// The processes running now, for a signal that ends this program: they end
// with it instead of staying behind.
constexpr int kMostChildren = 8;
// A slot of 0 is free. The type is one that a signal handler may read while the program is
// changing it.
volatile sig_atomic_t gRunningChildren[kMostChildren] = {};

// Takes the first free slot. With all eight in use the pid is not noted, and only its ChildProcess
// can end it.
void remember(pid_t pid)
{
    for (volatile sig_atomic_t &slot : gRunningChildren)
        if (slot == 0) {
            slot = pid;
            return;
        }
}

// Follows the reaping of a process: from then on the system may give its pid to another one, which
// the handler must not signal.
void forget(pid_t pid)
{
    for (volatile sig_atomic_t &slot : gRunningChildren)
        if (slot == pid)
            slot = 0;
}

// Calls only functions allowed inside a signal handler. With the default action restored, raising
// the signal again makes this program die of it, so its parent sees the true cause.
void endChildrenAndDie(int signalNumber)
{
    for (volatile sig_atomic_t &slot : gRunningChildren)
        if (slot != 0)
            kill(static_cast<pid_t>(slot), SIGTERM);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// Without a '=', find gives npos and the whole entry is the name.
std::string nameOf(const std::string &entry)
{
    return entry.substr(0, entry.find('='));
}

// Drops every inherited variable that a change names, then appends the changes that carry a value.
// With "A" and "B=1", both old entries go and only B=1 is added.
std::vector<std::string> environmentWith(const std::vector<std::string> &changes)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        bool changed = false;
        for (const std::string &change : changes)
            changed = changed || nameOf(change) == nameOf(variable);
        if (!changed)
            environment.push_back(variable);
    }
    for (const std::string &change : changes)
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    return environment;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unaltered while
// they are in use. The closing null marks the end of the list for the spawn call.
std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(ChildProcess &&other) noexcept : pid_(other.pid_)
{
    // Otherwise the destructor of the moved-from object would stop the process.
    other.pid_ = 0;
}

ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept
{
    if (this != &other) {
        stop();
        pid_ = other.pid_;
        other.pid_ = 0;
    }
    return *this;
}

// Ends a process this object still holds before starting the next. `command` needs at least the
// program's name, which is looked up in PATH when it has no slash.
bool ChildProcess::start(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                         const std::string &logPath, int passedDescriptor, std::string &why)
{
    stop();
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Appending keeps what earlier processes wrote to the same log. Standard error is duplicated
    // only after this, so that it follows standard output into the log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (passedDescriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, passedDescriptor, 3);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. pid_ is still 0 here, because stop has cleared
    // it.
    if (failed != 0) {
        why = "cannot start " + command.front() + ": " + std::strerror(failed);
        return false;
    }
    pid_ = pid;
    remember(pid);
    return true;
}

// Also reaps: the first call after the process has ended collects it, discards its exit status and
// sets pid_ to 0.
bool ChildProcess::running()
{
    if (pid_ <= 0)
        return false;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        forget(pid_);
        pid_ = 0;
        return false;
    }
    return true;
}

void ChildProcess::stop()
{
    // Leaves nothing to do for an empty object or a process that has already ended.
    if (!running())
        return;
    kill(pid_, SIGTERM);
    bool ended = false;
    // Up to 100 waits of 20 ms give the process about two seconds to end by itself before SIGKILL.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!ended)
            usleep(20000);
    }
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    forget(pid_);
    pid_ = 0;
}

// Programs started after this call inherit the ignored SIGPIPE, whereas the three handled signals
// return to their default action in them.
void endChildrenOnSignals()
{
    struct sigaction action {
    };
    action.sa_handler = endChildrenAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
    // A reader that stops reading ends nothing: the run goes on to its end,
    // which also removes its files.
    signal(SIGPIPE, SIG_IGN);
}

ThreadTimes threadTimesOf(pid_t pid)
{
    // The first field of a thread's schedstat is the time it has run.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    ThreadTimes times;
    DIR *folder = opendir(tasks.c_str());
    if (!folder)
        return times;
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE *stat = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        // A thread can end between the listing and this open; it is then left out.
        if (!stat)
            continue;
        long long ran = 0;
        if (std::fscanf(stat, "%lld", &ran) == 1)
            times[std::atol(entry->d_name)] = ran;
        std::fclose(stat);
    }
    closedir(folder);
    return times;
}

double cpuMillisecondsBetween(const ThreadTimes &before, const ThreadTimes &after)
{
    long long ran = 0;
    // A thread missing from `before` counts in full. If thread 10 goes from 5 to 8 million ns and
    // thread 11 appears with 1 million, the result is 4 ms.
    for (const auto &[thread, nanoseconds] : after) {
        const auto earlier = before.find(thread);
        ran += nanoseconds - (earlier != before.end() ? earlier->second : 0);
    }
    return static_cast<double>(ran) / 1e6;
}

double residentMegabytesOf(pid_t pid)
{
    FILE *status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    // The kernel's kB are 1024 bytes, so 51200 kB gives 50. Without a VmRSS line the result is 0.
    return static_cast<double>(kilobytes) / 1024.0;
}

// Only differences between two readings mean anything; setting the system's clock does not make
// them jump.
long long monotonicNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace kwe::bench
