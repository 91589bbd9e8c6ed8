// X errors never end a program. Xlib's own handler prints an error and ends
// the process, and SDL hands every error on to it. Some errors come without
// anything being wrong: SDL wakes its event wait by sending an event to the
// program's window over a second connection to the X server, and when the
// window is destroyed right after (the program ends at a close), the server
// may take the destruction first and answer the send with BadWindow, which
// then arrives while SDL closes that connection. An error about a window
// or drawable that is gone is dropped; any other is told on standard error
// and the program goes on.
#include "platform/internal.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

int on_x_error(Display *, XErrorEvent *e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable)
        return 0;
    std::fprintf(stderr, "X error %d on request %d.%d ignored\n", e->error_code, e->request_code,
                 e->minor_code);
    return 0;
}

} // namespace

void guard_x_errors() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return;
    // The library SDL loads for its X11 driver; set before SDL starts, the
    // handler is the one SDL passes errors to, and the one it puts back when
    // it closes its connections.
    void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using Handler = int (*)(Display *, XErrorEvent *);
    auto set_handler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler"));
    if (set_handler != nullptr)
        set_handler(on_x_error);
}

} // namespace plat
