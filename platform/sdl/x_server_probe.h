// Whether an X server answers, asked with a time limit before SDL starts video: Xlib's
// XOpenDisplay, inside SDL's video start, waits for ever on a server that accepts the
// connection but never replies (a stopped server, a remote one whose packets are lost).
#pragma once

#include <string>

namespace platform::sdl {

// Asks the X server that `display` (a DISPLAY value) names whether it replies to the start of
// a connection within `limitMs` milliseconds. The probe connects as Xlib does (":N" through
// Linux's abstract socket, then the socket file /tmp/.X11-unix/XN; "host:N" over TCP to
// port 6000 + N; "/path/to/socket[.screen]" to that socket file), sends the opening of the
// connection setup and waits for the first byte of the server's reply, whatever it says.
// It has no answer when nothing listens there or nothing comes back in time. A form it does
// not know (DECnet's "host::N") counts as answering, so that Xlib itself decides.
//
// The connection that was answered stays open for as long as the probe lives. An X server
// left without clients resets itself (Xvfb under xvfb-run does, and a server that xinit
// started for one program) and drops whoever connects during the reset: the probe must not
// be the last client to leave just before SDL connects, so it is kept until SDL has. For the
// same reason a connection closed by the server before any reply is tried again, every 20 ms
// while the time allows.
class XServerProbe {
 public:
  XServerProbe(const std::string& display, int limitMs);
  ~XServerProbe();
  XServerProbe(const XServerProbe&) = delete;
  XServerProbe& operator=(const XServerProbe&) = delete;

  bool answered() const { return answered_; }

 private:
  bool answered_ = false;
  int connection_ = -1;  // the connection the server answered on, while the probe lives
};

}  // namespace platform::sdl
