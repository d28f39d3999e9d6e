#include "platform/sdl/x_server_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

struct Target {
  enum Kind { Local, SocketFile, Tcp } kind = Local;
  std::string host;  // Tcp: the host; SocketFile: the path
  int number = 0;    // the display number
};

bool allDigits(const std::string& s) {
  return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// DISPLAY as Xlib and libxcb read it: [protocol/][host]:number[.screen], or a socket's path.
std::optional<Target> parseDisplay(std::string display) {
  Target t;
  if (!display.empty() && display[0] == '/') {
    // A path, with a screen number after it when the path itself does not exist.
    struct stat info {};
    const std::size_t dot = display.rfind('.');
    if (stat(display.c_str(), &info) != 0 && dot != std::string::npos && allDigits(display.substr(dot + 1))) {
      display.resize(dot);
    }
    t.kind = Target::SocketFile;
    t.host = display;
    return t;
  }
  std::string protocol;
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::size_t slash = display.rfind('/', colon);
  if (slash != std::string::npos) protocol = display.substr(0, slash);
  std::string host = display.substr(slash == std::string::npos ? 0 : slash + 1, colon - (slash == std::string::npos ? 0 : slash + 1));
  std::string number = display.substr(colon + 1);
  if (const std::size_t screen = number.find('.'); screen != std::string::npos) number.resize(screen);
  if (!allDigits(number) || (!host.empty() && host.back() == ':')) return std::nullopt;  // DECnet
  t.number = std::stoi(number);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const bool local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
  if (local) return t;
  if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") return std::nullopt;
  t.kind = Target::Tcp;
  t.host = host.empty() ? "localhost" : host;
  return t;
}

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, millisecondsLeft(deadline));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// What one attempt to connect came to. The server may answer, or be known not to be there
// (nothing listens, or nothing came back in time); or it may close the connection before any
// reply, as a server does with a client that connects while it resets.
struct Attempt {
  enum Outcome { Answered, NoServer, Dropped } outcome = NoServer;
  int connection = -1;  // open when Answered
};

// Connects without blocking past the deadline, sends the opening of the connection setup
// (byte order, protocol 11.0, no authorisation) and waits for the first byte of the reply.
Attempt attemptOn(int domain, const sockaddr* address, socklen_t length, Clock::time_point deadline) {
  const int fd = socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  int error = 0;
  socklen_t errorLength = sizeof error;
  const bool connected =
      connect(fd, address, length) == 0 ||
      ((errno == EINPROGRESS || errno == EAGAIN) && waitFor(fd, POLLOUT, deadline) &&
       getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0);
  Attempt attempt;
  if (connected) {
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char reply = 0;
    if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup)) {
      attempt.outcome = Attempt::Dropped;
    } else if (waitFor(fd, POLLIN, deadline)) {
      attempt.outcome = recv(fd, &reply, 1, 0) == 1 ? Attempt::Answered : Attempt::Dropped;
    }
  }
  if (attempt.outcome == Attempt::Answered) {
    attempt.connection = fd;
  } else {
    close(fd);
  }
  return attempt;
}

Attempt attemptOnUnixSocket(const std::string& path, bool abstract, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
  if (path.size() + offset >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
  return attemptOn(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

Attempt attemptOverTcp(const std::string& host, int number, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(6000 + number);
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return {};
  Attempt attempt;
  for (const addrinfo* a = found; a && attempt.outcome != Attempt::Answered && millisecondsLeft(deadline) > 0;
       a = a->ai_next) {
    const Attempt here = attemptOn(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
    if (here.outcome != Attempt::NoServer) attempt = here;
  }
  freeaddrinfo(found);
  return attempt;
}

Attempt attemptOnce(const Target& target, Clock::time_point deadline) {
  switch (target.kind) {
    case Target::SocketFile: return attemptOnUnixSocket(target.host, false, deadline);
    case Target::Tcp: return attemptOverTcp(target.host, target.number, deadline);
    case Target::Local: {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(target.number);
      const Attempt abstract = attemptOnUnixSocket(path, true, deadline);
      return abstract.outcome == Attempt::NoServer ? attemptOnUnixSocket(path, false, deadline) : abstract;
    }
  }
  return {};
}

// The pause before trying again a connection the server closed without a reply.
constexpr int kRetryPauseMs = 20;

}  // namespace

XServerProbe::XServerProbe(const std::string& display, int limitMs) {
  const std::optional<Target> target = parseDisplay(display);
  if (!target) {
    answered_ = true;
    return;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const Attempt attempt = attemptOnce(*target, deadline);
    if (attempt.outcome != Attempt::Dropped || millisecondsLeft(deadline) <= kRetryPauseMs) {
      answered_ = attempt.outcome == Attempt::Answered;
      connection_ = attempt.connection;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
  }
}

XServerProbe::~XServerProbe() {
  if (connection_ >= 0) close(connection_);
}

}  // namespace platform::sdl
