// Drops one file on a window as a file manager does, through the X drag and
// drop protocol (XDND): it offers the file's address and its path as text.
//
//   xdnd_drop WINDOW X Y ACTION OFFERED URI
//
// WINDOW is the target's top-level window, X and Y the drop point on the
// screen, ACTION the action proposed (copy, move, link or ask), OFFERED the
// actions the source lists, comma-separated, or "-" for none (the source then
// offers the proposed action alone), URI the file's address. Prints what the
// window answered,
//
//   status accepted=1 action=copy
//   finished accepted=1 action=copy      ("left" when it refused the drag)
//
// and exits 0, or exits 2 when the window does not answer in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

Display *dpy = nullptr;
std::string uri;

Atom atom(const char *name)
{
    return XInternAtom(dpy, name, False);
}

Atom actionAtom(std::string name)
{
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return atom(("XdndAction" + name).c_str());
}

const char *actionName(Atom a)
{
    if (a == None)
        return "none";
    for (const char *name : {"copy", "move", "link", "ask", "private"})
        if (a == actionAtom(name))
            return name;
    return "other";
}

void sendMessage(Window target, const char *type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy;
    e.xclient.window = target;
    e.xclient.message_type = atom(type);
    e.xclient.format = 32;
    const long data[] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(dpy, target, False, NoEventMask, &e);
    XFlush(dpy);
}

void setProperty(Window w, Atom property, Atom type, const std::string &bytes)
{
    XChangeProperty(dpy, w, property, type, 8, PropModeReplace, reinterpret_cast<const unsigned char *>(bytes.data()),
                    static_cast<int>(bytes.size()));
}

// Hands the dragged data to whoever asks for it.
void answerRequest(const XSelectionRequestEvent &r)
{
    XEvent notify;
    std::memset(&notify, 0, sizeof notify);
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = r.requestor;
    notify.xselection.selection = r.selection;
    notify.xselection.target = r.target;
    notify.xselection.time = r.time;
    notify.xselection.property = r.property != None ? r.property : r.target;
    const std::string path = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
    if (r.target == atom("TARGETS")) {
        Atom targets[] = {atom("text/uri-list"), atom("UTF8_STRING"), atom("text/plain"), atom("TARGETS")};
        XChangeProperty(dpy, r.requestor, notify.xselection.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(targets), 4);
    } else if (r.target == atom("text/uri-list")) {
        setProperty(r.requestor, notify.xselection.property, r.target, uri + "\r\n");
    } else if (r.target == atom("UTF8_STRING") || r.target == atom("text/plain")) {
        setProperty(r.requestor, notify.xselection.property, r.target, path);
    } else {
        notify.xselection.property = None;
    }
    XSendEvent(dpy, r.requestor, False, NoEventMask, &notify);
    XFlush(dpy);
}

// Waits for a client message of `type`, answering data requests meanwhile;
// false after ten seconds without it.
bool waitForMessage(const char *type, XClientMessageEvent &out)
{
    const Atom wanted = atom(type);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == SelectionRequest) {
                answerRequest(e.xselectionrequest);
            } else if (e.type == ClientMessage && e.xclient.message_type == wanted) {
                out = e.xclient;
                return true;
            }
        }
        pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 100);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s WINDOW X Y ACTION OFFERED URI\n", argv[0]);
        return 64;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const long x = std::atol(argv[2]), y = std::atol(argv[3]);
    uri = argv[6];

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 69;
    }
    const Atom proposed = actionAtom(argv[4]);
    const Window source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(dpy, atom("XdndSelection"), source, CurrentTime);

    if (std::strcmp(argv[5], "-") != 0) {
        std::vector<Atom> offered;
        std::istringstream list(argv[5]);
        for (std::string name; std::getline(list, name, ',');)
            offered.push_back(actionAtom(name));
        XChangeProperty(dpy, source, atom("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(offered.data()), static_cast<int>(offered.size()));
    }

    // The version both sides speak: 5, or less when the target says so.
    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char *aware = nullptr;
    if (XGetWindowProperty(dpy, target, atom("XdndAware"), 0, 1, False, AnyPropertyType, &type, &format, &items, &rest,
                           &aware) != Success ||
        items == 0) {
        std::fprintf(stderr, "the window takes no drops\n");
        return 2;
    }
    const long version = std::min(5L, *reinterpret_cast<long *>(aware));
    XFree(aware);

    sendMessage(target, "XdndEnter", static_cast<long>(source), version << 24, static_cast<long>(atom("text/uri-list")),
                static_cast<long>(atom("UTF8_STRING")), static_cast<long>(atom("text/plain")));
    sendMessage(target, "XdndPosition", static_cast<long>(source), 0, (x << 16) | y, CurrentTime,
                static_cast<long>(proposed));
    XClientMessageEvent status;
    if (!waitForMessage("XdndStatus", status)) {
        std::fprintf(stderr, "no status\n");
        return 2;
    }
    const bool accepted = status.data.l[1] & 1;
    std::printf("status accepted=%d action=%s\n", accepted, actionName(static_cast<Atom>(status.data.l[4])));
    if (!accepted) {
        sendMessage(target, "XdndLeave", static_cast<long>(source), 0, 0, 0, 0);
        std::printf("left\n");
        XCloseDisplay(dpy);
        return 0;
    }

    sendMessage(target, "XdndDrop", static_cast<long>(source), 0, CurrentTime, 0, 0);
    XClientMessageEvent finished;
    if (!waitForMessage("XdndFinished", finished)) {
        std::fprintf(stderr, "no finish\n");
        return 2;
    }
    std::printf("finished accepted=%d action=%s\n", static_cast<int>(finished.data.l[1] & 1),
                actionName(static_cast<Atom>(finished.data.l[2])));
    XCloseDisplay(dpy);
    return 0;
}
