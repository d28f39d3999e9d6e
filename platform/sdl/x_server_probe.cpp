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

// Connects without blocking past the deadline, sends the opening of the connection setup
// (byte order, protocol 11.0, no authorisation) and waits for the first byte of the reply.
bool answersOn(int domain, const sockaddr* address, socklen_t length, Clock::time_point deadline) {
  const int fd = socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  int error = 0;
  socklen_t errorLength = sizeof error;
  if (connect(fd, address, length) == 0 ||
      ((errno == EINPROGRESS || errno == EAGAIN) && waitFor(fd, POLLOUT, deadline) &&
       getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0)) {
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char reply = 0;
    answered = send(fd, setup, sizeof setup, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof setup) &&
               waitFor(fd, POLLIN, deadline) && recv(fd, &reply, 1, 0) == 1;
  }
  close(fd);
  return answered;
}

bool answersOnUnixSocket(const std::string& path, bool abstract, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
  if (path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
  return answersOn(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

bool answersOverTcp(const std::string& host, int number, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(6000 + number);
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
  bool answered = false;
  for (const addrinfo* a = found; a && !answered && millisecondsLeft(deadline) > 0; a = a->ai_next) {
    answered = answersOn(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
  }
  freeaddrinfo(found);
  return answered;
}

}  // namespace

bool xServerAnswers(const std::string& display, int limitMs) {
  const std::optional<Target> target = parseDisplay(display);
  if (!target) return true;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  switch (target->kind) {
    case Target::SocketFile: return answersOnUnixSocket(target->host, false, deadline);
    case Target::Tcp: return answersOverTcp(target->host, target->number, deadline);
    case Target::Local: {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(target->number);
      return answersOnUnixSocket(path, true, deadline) || answersOnUnixSocket(path, false, deadline);
    }
  }
  return true;
}

}  // namespace platform::sdl
