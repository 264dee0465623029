#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace kwe::bench {

struct Point {
    int x = 0;
    int y = 0;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A drawing into a window that the X server reported: the window, the
// rectangle in the window's own coordinates, and when the report arrived
// (monotonic nanoseconds).
struct Damage {
    Window window = 0;
    ScreenRect area;
    long long arrived = 0;
};

// A top-level window as the screen shows it: its place in root coordinates
// (inside any frame of a window manager) and whether it is mapped.
struct WindowPlace {
    ScreenRect rect;
    bool viewable = false;
};

// An X server of its own (Xvfb on a free display), optionally with a window
// manager, and a connection to it that watches every top-level window for
// drawing (XDamage) and sends input as a keyboard and a mouse would (XTest).
class VirtualScreen
{
public:
    VirtualScreen() = default;
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // Starts the server, connects, and starts the `windowManager` command
    // unless it is empty. Logs go into `logFolder`. False, with the reason in
    // `why`, when any of it fails.
    bool start(const std::vector<std::string> &windowManager, const std::string &logFolder, std::string &why);

    // ":N", for the DISPLAY of programs started on this screen.
    const std::string &display() const { return display_; }
    bool hasWindowManager() const { return hasWindowManager_; }
    // The X server's process and the window manager's (0 without one).
    pid_t serverPid() const { return server_.pid(); }
    pid_t windowManagerPid() const { return manager_.pid(); }

    // Handles the server's events until `stop` returns true for a drawing or
    // the deadline (monotonic nanoseconds) passes; false then.
    bool handleEventsUntil(long long deadline, const std::function<bool(const Damage &)> &stop);

    // Handles events until no window was drawn into for `quietMilliseconds`
    // and `idle()` holds at the end of that time, or the deadline passes.
    bool waitUntilQuiet(int quietMilliseconds, long long deadline, const std::function<bool()> &idle);

    // The caption (_NET_WM_NAME) of a window; empty when it has none or is gone.
    std::string captionOf(Window window);
    // The viewable top-level window with this caption, if any.
    std::optional<Window> windowCaptioned(const std::string &caption);
    std::optional<Window> windowCaptionedFrom(const std::string &prefix);
    WindowPlace placeOf(Window window);

    // Input, as the devices send it; every call reaches the server at once.
    void movePointer(int x, int y);
    Point pointer() const { return pointer_; }
    void pressButton();
    void releaseButton();
    void click();
    // A key (an X keysym) with modifier keysyms held around it.
    void tapKey(KeySym key, std::initializer_list<KeySym> modifiers = {});
    // ASCII text, key by key, shifted where the keymap wants it.
    void type(const std::string &text);
    // Gives a window the keyboard focus; with a window manager, as a task
    // bar asks for it.
    void focus(Window window);
    Window focusedWindow();

private:
    void watch(Window window);
    bool windowManagerRuns();
    void handleEvent(XEvent &event, const std::function<bool(const Damage &)> &stop, bool &stopped);
    void sendKey(KeySym key, bool press);

    ChildProcess server_;
    ChildProcess manager_;
    std::string display_;
    bool hasWindowManager_ = false;
    Display *connection_ = nullptr;
    Window root_ = 0;
    Point pointer_;
    int damageEvents_ = 0;
    int damageErrors_ = 0;
    // Every top-level window created on the screen, with its damage object.
    std::map<Window, XID> watched_;
};

} // namespace kwe::bench
