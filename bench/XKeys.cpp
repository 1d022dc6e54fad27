/*
 * Connects to an X server as a separate client, searches the window tree from the root for the
 * station's title and sends made-up key events to the window found. findWindow() has to succeed
 * before press(), which checks neither the connection nor the window.
 */
#include "XKeys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavr::bench {

namespace {

Display* x(void* d) { return static_cast<Display*>(d); }

// The first window below from titled "tavr".
Window titled(Display* d, Window from) {
    char* name = nullptr;
    const bool found = XFetchName(d, from, &name) != 0 && name && std::string(name) == "tavr";
    if (name) XFree(name);
    if (found) return from;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window w = 0;
    if (XQueryTree(d, from, &root, &parent, &children, &n) != 0) {
        // Depth first: a window is tested before its children, and the first match ends the
        // search.
        for (unsigned int i = 0; i < n && !w; ++i) w = titled(d, children[i]);
        if (children) XFree(children);
    }
    return w;
}

}  // namespace

XKeys::XKeys(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XKeys::~XKeys() {
    if (display_) XCloseDisplay(x(display_));
}

bool XKeys::findWindow() {
    if (!display_) return false;
    window_ = titled(x(display_), DefaultRootWindow(x(display_)));
    return window_ != 0;
}

void XKeys::press(char letter) {
    Display* d = x(display_);
    XKeyEvent e{};
    e.display = d;
    e.window = window_;
    e.root = DefaultRootWindow(d);
    e.time = CurrentTime;
    e.same_screen = True;
    // The keysym of a Latin letter equals its character code. The modifier state stays zero, so
    // 'A' arrives as the same unshifted key as 'a'.
    e.keycode = XKeysymToKeycode(d, static_cast<KeySym>(letter));
    for (const int type : {KeyPress, KeyRelease}) {
        e.type = type;
        XEvent event{};
        event.xkey = e;
        XSendEvent(d, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    // Xlib buffers requests; without the flush the key could wait here until some later call.
    XFlush(d);
}

}  // namespace tavr::bench
