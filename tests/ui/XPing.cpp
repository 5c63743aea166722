// SPDX-License-Identifier: GPL-3.0-or-later
// x-ping WINDOW: waits until the program that owns an X window has handled every event sent
// to it so far, for the tests that drive the real program. It sends the window the
// _NET_WM_PING a window manager sends, which a program answers from its event loop, in turn
// with the clicks and keys that came before it; the answer comes back to the root window.
// x-ping --window-manager: the same for the window manager, which answers a
// _NET_REQUEST_FRAME_EXTENTS for a window of this tool's own in its turn.
// Exits 0 once answered, 1 when no answer came within the bound, 3 when WINDOW does not exist.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Long enough for a machine under load; an answer usually comes within milliseconds.
constexpr auto kBound = std::chrono::seconds(30);

bool badWindow = false;

int NoteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow) badWindow = true;
    return 0;
}

// Reads events until one satisfies answered, or the bound passes.
bool AwaitEvent(Display* display, const std::function<bool(const XEvent&)>& answered) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (answered(event)) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

int PingProgram(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer is sent to the root window, for its structure listeners (Qt) or its
    // substructure listeners (as the EWMH has it).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    // A timestamp of our own tells our answer from a window manager's pings.
    const long token = static_cast<long>(getpid() & 0x7fffffff);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = token;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    if (badWindow) return 3;
    return AwaitEvent(display,
                      [&](const XEvent& e) {
                          return e.type == ClientMessage && e.xclient.message_type == protocols &&
                                 static_cast<Atom>(e.xclient.data.l[0]) == ping &&
                                 e.xclient.data.l[1] == token &&
                                 static_cast<Window>(e.xclient.data.l[2]) == window;
                      })
               ? 0
               : 1;
}

int PingWindowManager(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Never mapped: the window manager only works out the frame it would give it.
    const Window own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = own;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    return AwaitEvent(display,
                      [&](const XEvent& e) {
                          return e.type == PropertyNotify && e.xproperty.window == own &&
                                 e.xproperty.atom == extents;
                      })
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x-ping WINDOW | x-ping --window-manager\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x-ping: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(NoteError);
    const bool manager = std::strcmp(argv[1], "--window-manager") == 0;
    const int status =
        manager ? PingWindowManager(display)
                : PingProgram(display, static_cast<Window>(std::strtoul(argv[1], nullptr, 0)));
    if (status == 1)
        std::fprintf(stderr, "x-ping: %s did not answer within %lld seconds\n",
                     manager ? "the window manager" : argv[1],
                     static_cast<long long>(kBound.count()));
    if (status == 3) std::fprintf(stderr, "x-ping: there is no window %s\n", argv[1]);
    XCloseDisplay(display);
    return status;
}
