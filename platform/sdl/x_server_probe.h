// Whether an X server answers, asked with a time limit before SDL starts video: Xlib's
// XOpenDisplay, inside SDL's video start, waits for ever on a server that accepts the
// connection but never replies (a stopped server, a remote one whose packets are lost).
#pragma once

#include <string>

namespace platform::sdl {

// True when the X server that `display` (a DISPLAY value) names replies to the start of a
// connection within `limitMs` milliseconds. The probe connects as Xlib does (":N" through
// Linux's abstract socket, then the socket file /tmp/.X11-unix/XN; "host:N" over TCP to
// port 6000 + N; "/path/to/socket[.screen]" to that socket file), sends the opening of the
// connection setup and waits for the first byte of the server's reply, whatever it says.
// False when nothing listens there or nothing comes back in time. A form it does not know
// (DECnet's "host::N") counts as answering, so that Xlib itself decides.
bool xServerAnswers(const std::string& display, int limitMs);

}  // namespace platform::sdl
