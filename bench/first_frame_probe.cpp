// A library the start-up benchmark preloads into the programs it starts. It
// stands in front of QBackingStore::flush, the call through which a widget
// window's pixels reach the screen, passes every call on unchanged, and on the
// first flush of the window whose title is KWE_PROBE_TITLE writes one line to
// the file descriptor KWE_PROBE_FD:
//
//   <process CPU ns> <monotonic clock ns> <resident kB> <width> <height>
//
// Both variables are the benchmark's: the program under test reads neither and
// runs exactly as it would without the probe.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

#include <QBackingStore>
#include <QString>
#include <QWindow>

namespace {

using FlushFunction = void (*)(QBackingStore *, const QRegion &, QWindow *, const QPoint &);

FlushFunction qtFlush()
{
    static const auto function = reinterpret_cast<FlushFunction>(
        dlvsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint", "Qt_6"));
    return function;
}

long long nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long residentKilobytes()
{
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

bool reported = false;

void reportFirstFrame(QWindow *window)
{
    const char *fd = std::getenv("KWE_PROBE_FD");
    const char *title = std::getenv("KWE_PROBE_TITLE");
    if (!fd || !title || window->title() != QString::fromUtf8(title))
        return;
    reported = true;
    const long long cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    const long long now = nanoseconds(CLOCK_MONOTONIC);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%lld %lld %ld %d %d\n", cpu, now, residentKilobytes(),
                                     window->width(), window->height());
    const int descriptor = std::atoi(fd);
    for (int written = 0; written < length;) {
        const ssize_t n = write(descriptor, line + written, static_cast<size_t>(length - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<int>(n);
    }
}

} // namespace

void QBackingStore::flush(const QRegion &region, QWindow *window, const QPoint &offset)
{
    if (const FlushFunction flush = qtFlush())
        flush(this, region, window, offset);
    if (!reported && window)
        reportFirstFrame(window);
}
