/*
 * Runs a private X server and turns its event stream into answers about windows and drawings. A
 * successful start comes first, since it opens the connection that the window and input calls use.
 * The map of watched windows changes only while events are handled, which happens in
 * handleEventsUntil and in its callers, so a lookup by caption knows just the windows whose
 * creation was handled by then.
 */
#include "virtual_screen.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kwe::bench {
namespace {

constexpr int kServerStartMilliseconds = 15000;
constexpr int kWindowManagerStartMilliseconds = 10000;

// Windows come and go while they are asked about; an error names a window
// that is already gone, and the caller sees the failed call's result.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Reads the display number that the server writes once it takes connections.
std::string displayNumberFrom(int descriptor)
{
    std::string text;
    const long long deadline = monotonicNanoseconds() + kServerStartMilliseconds * 1000000LL;
    while (text.find('\n') == std::string::npos) {
        // Recomputed on each pass, so that interrupted polls and partial reads share one 15 second
        // limit instead of starting it anew.
        const long long left = (deadline - monotonicNanoseconds()) / 1000000;
        if (left <= 0)
            return {};
        pollfd ready{descriptor, POLLIN, 0};
        const int n = poll(&ready, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        char buffer[32];
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        // Zero means that the last write end is closed: a server that dies early is noticed at
        // once, not after the full wait.
        if (got <= 0)
            return {};
        text.append(buffer, static_cast<size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

VirtualScreen::~VirtualScreen()
{
    // The connection closes while the server still runs, because Xlib ends the whole process when
    // it finds its connection broken. It is null when start failed early.
    if (connection_)
        XCloseDisplay(connection_);
    manager_.stop();
    server_.stop();
}

bool VirtualScreen::start(const std::vector<std::string> &windowManager, const std::string &logFolder, std::string &why)
{
    // The server picks a free display itself and says which, so that two
    // runs at the same time never share one.
    int ends[2];
    // Close-on-exec keeps stray copies of the pipe out of other child processes; a copy of the
    // write end would hide the server's death from the reader.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        why = "no pipe for the X server";
        return false;
    }
    // The 3 after -displayfd has to be the number under which the child finds the pipe's write
    // end, passed here as ends[1].
    const bool started = server_.start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                       {}, logFolder + "/xvfb.log", ends[1], why);
    // This process must drop its own write end before reading, or the read could never see the end
    // of the pipe.
    close(ends[1]);
    const std::string number = started ? displayNumberFrom(ends[0]) : std::string();
    close(ends[0]);
    if (!started)
        return false;
    if (number.empty()) {
        why = "the X server did not start (see " + logFolder + "/xvfb.log)";
        return false;
    }
    display_ = ":" + number;

    // The handler is process-wide. Xlib's default one would end the process at the first request
    // for a window that has just vanished.
    XSetErrorHandler(ignoreErrors);
    connection_ = XOpenDisplay(display_.c_str());
    if (!connection_) {
        why = "cannot connect to the X server " + display_;
        return false;
    }
    int xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    // damageEvents_ receives the extension's first event number, which the server assigns at run
    // time; handleEvent needs it to recognise a drawing.
    if (!XTestQueryExtension(connection_, &xtestEvent, &xtestError, &major, &minor) ||
        !XDamageQueryExtension(connection_, &damageEvents_, &damageErrors_)) {
        why = "the X server has no XTEST or DAMAGE extension";
        return false;
    }
    root_ = DefaultRootWindow(connection_);
    // Selected before the window manager or any program starts, so that no creation of a top-level
    // window is missed. The XSync makes sure that the server has taken the request.
    XSelectInput(connection_, root_, SubstructureNotifyMask);
    XSync(connection_, False);

    if (windowManager.empty())
        return true;
    if (!manager_.start(windowManager, {"DISPLAY=" + display_}, logFolder + "/window-manager.log", -1, why))
        return false;
    const long long deadline = monotonicNanoseconds() + kWindowManagerStartMilliseconds * 1000000LL;
    while (!windowManagerRuns()) {
        if (monotonicNanoseconds() > deadline || !manager_.running()) {
            why = windowManager.front() + " did not start (see " + logFolder + "/window-manager.log)";
            return false;
        }
        // Waits 50 ms between checks and handles events meanwhile, so windows that the manager
        // creates during its start are watched too.
        handleEventsUntil(monotonicNanoseconds() + 50000000LL, [](const Damage &) { return false; });
    }
    hasWindowManager_ = true;
    return true;
}

bool VirtualScreen::windowManagerRuns()
{
    // Window managers that follow the EWMH convention set this property on the root window once
    // they are in charge, so it tells more than a running process does.
    const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(connection_, root_, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                          &after, &data) == Success &&
                       count == 1;
    if (data)
        XFree(data);
    return found;
}

void VirtualScreen::watch(Window window)
{
    // Raw rectangles: a report for every drawing, nothing accumulates.
    watched_[window] = XDamageCreate(connection_, window, XDamageReportRawRectangles);
}

void VirtualScreen::handleEvent(XEvent &event, const std::function<bool(const Damage &)> &stop, bool &stopped)
{
    // Only direct children of the root are added. A window that a manager later moves into a frame
    // keeps its id and its entry, so its drawings are still reported.
    if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
        watch(event.xcreatewindow.window);
    } else if (event.type == DestroyNotify) {
        // The server frees the damage object together with its window, so only the map entry is
        // left to remove.
        watched_.erase(event.xdestroywindow.window);
    } else if (event.type == damageEvents_ + XDamageNotify) {
        const auto &report = reinterpret_cast<const XDamageNotifyEvent &>(event);
        // The time is taken when the event is handled; any time it spent queued is included.
        const Damage damage{report.drawable,
                            {report.area.x, report.area.y, report.area.width, report.area.height},
                            monotonicNanoseconds()};
        if (!stopped && stop(damage))
            stopped = true;
    }
}

bool VirtualScreen::handleEventsUntil(long long deadline, const std::function<bool(const Damage &)> &stop)
{
    bool stopped = false;
    for (;;) {
        // Everything that has arrived is handled before the stop is told,
        // so that the windows stay watched.
        while (XPending(connection_) > 0) {
            XEvent event;
            XNextEvent(connection_, &event);
            handleEvent(event, stop, stopped);
            if (stopped)
                return true;
        }
        const long long left = deadline - monotonicNanoseconds();
        if (left <= 0)
            return false;
        pollfd ready{ConnectionNumber(connection_), POLLIN, 0};
        // Under a millisecond left would round down to 0 and make the loop spin, so 400000 ns
        // waits 1 ms. The deadline can be overrun by about that much.
        poll(&ready, 1, static_cast<int>(std::max(1LL, left / 1000000)));
    }
}

bool VirtualScreen::waitUntilQuiet(int quietMilliseconds, long long deadline, const std::function<bool()> &idle)
{
    const long long quiet = quietMilliseconds * 1000000LL;
    for (;;) {
        // Each drawing restarts the stretch: with 200 ms of quiet wanted and a drawing at 150 ms,
        // the next possible end is 350 ms. The deadline caps it, and reaching the deadline is a
        // failure even if nothing was drawn.
        const long long until = std::min(monotonicNanoseconds() + quiet, deadline);
        const bool drawn = handleEventsUntil(until, [](const Damage &) { return true; });
        if (monotonicNanoseconds() >= deadline)
            return false;
        // Whatever else is still drawing counts too: a quiet stretch starts
        // after it.
        if (!drawn && idle())
            return true;
    }
}

std::string VirtualScreen::captionOf(Window window)
{
    const Atom name = XInternAtom(connection_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(connection_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string caption;
    // The length is in 4-byte units, so at most 16384 bytes of a caption are read. A property of
    // another type yields a count of 0 and thus an empty caption.
    if (XGetWindowProperty(connection_, window, name, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 8)
        caption.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    return caption;
}

std::optional<Window> VirtualScreen::windowCaptioned(const std::string &caption)
{
    // The map is ordered by window id, so the lowest id wins when several captions match. Windows
    // that are gone or unmapped fail the viewable test first.
    for (const auto &[window, damage] : watched_)
        if (placeOf(window).viewable && captionOf(window) == caption)
            return window;
    return std::nullopt;
}

std::optional<Window> VirtualScreen::windowCaptionedFrom(const std::string &prefix)
{
    for (const auto &[window, damage] : watched_)
        if (placeOf(window).viewable && captionOf(window).rfind(prefix, 0) == 0)
            return window;
    return std::nullopt;
}

WindowPlace VirtualScreen::placeOf(Window window)
{
    WindowPlace place;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection_, window, &attributes))
        return place;
    Window child = 0;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which may be a frame. Translating the
    // window's own origin gives root coordinates: a frame at 100,80 holding the window at 4,24
    // yields 104,104.
    if (!XTranslateCoordinates(connection_, window, root_, 0, 0, &x, &y, &child))
        return place;
    place.rect = {x, y, attributes.width, attributes.height};
    // IsViewable also requires every ancestor to be mapped, so a window inside a hidden frame does
    // not count.
    place.viewable = attributes.map_state == IsViewable;
    return place;
}

void VirtualScreen::movePointer(int x, int y)
{
    // Remembered here, not asked of the server, so pointer() knows only moves made through this
    // method.
    pointer_ = {x, y};
    XTestFakeMotionEvent(connection_, -1, x, y, CurrentTime);
    XFlush(connection_);
}

void VirtualScreen::pressButton()
{
    XTestFakeButtonEvent(connection_, 1, True, CurrentTime);
    XFlush(connection_);
}

void VirtualScreen::releaseButton()
{
    XTestFakeButtonEvent(connection_, 1, False, CurrentTime);
    XFlush(connection_);
}

void VirtualScreen::click()
{
    XTestFakeButtonEvent(connection_, 1, True, CurrentTime);
    XTestFakeButtonEvent(connection_, 1, False, CurrentTime);
    XFlush(connection_);
}

void VirtualScreen::sendKey(KeySym key, bool press)
{
    const KeyCode code = XKeysymToKeycode(connection_, key);
    // Code 0 means that the keymap has no key for this keysym; nothing is sent then. Flushing is
    // left to tapKey, which sends the whole chord together.
    if (code != 0)
        XTestFakeKeyEvent(connection_, code, press ? True : False, CurrentTime);
}

void VirtualScreen::tapKey(KeySym key, std::initializer_list<KeySym> modifiers)
{
    for (const KeySym modifier : modifiers)
        sendKey(modifier, true);
    sendKey(key, true);
    sendKey(key, false);
    // Released in reverse, as a hand would: Control, Shift and S go down in that order, then S,
    // Shift and Control come up.
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        sendKey(*modifier, false);
    XFlush(connection_);
}

void VirtualScreen::type(const std::string &text)
{
    for (const char c : text) {
        // Printable ASCII characters are their own keysyms.
        const auto key = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(connection_, key);
        // Compares with what the key gives unshifted: for 'A' that is 'a', so Shift is held; for
        // 'a' they match and the key is tapped alone.
        const bool shifted = code != 0 && XkbKeycodeToKeysym(connection_, code, 0, 0) != key;
        if (shifted)
            tapKey(key, {XK_Shift_L});
        else
            tapKey(key);
    }
}

void VirtualScreen::focus(Window window)
{
    XSetInputFocus(connection_, window, RevertToParent, CurrentTime);
    // Waits until the server has processed the request. It refuses a window that is not viewable,
    // and the error handler keeps that silent.
    XSync(connection_, False);
}

Window VirtualScreen::focusedWindow()
{
    Window window = 0;
    int revert = 0;
    // The result may be 0 (no focus) or the special value PointerRoot, neither of which is a real
    // window.
    XGetInputFocus(connection_, &window, &revert);
    return window;
}

} // namespace kwe::bench
