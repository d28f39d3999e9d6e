// The probe that asks an X server for an answer with a time limit, against stand-in servers
// on each kind of socket Xlib uses: one that replies to the connection setup as an X server
// does, one that accepts and stays silent (as a stopped server's socket does), and none.
#include "platform/sdl/x_server_probe.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using platform::sdl::XServerProbe;

enum class Socket { File, Abstract, Tcp };
enum class Server { Replies, Silent, None };

// A listening socket of the kind asked for, and the DISPLAY value that names it. One made not
// listening keeps its name bound, so that connecting to it is refused: closing a socket instead
// would free the name for another test process's stand-in (ctest runs several at once), and
// the probe would reach that one.
class StandIn {
 public:
  explicit StandIn(Socket kind, bool listening = true) : listening_(listening) {
    if (kind == Socket::File) {
      char folder[] = "/tmp/x-probe-test-XXXXXX";
      if (!mkdtemp(folder)) return;
      folder_ = folder;
      const std::string path = folder_ + "/socket";
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
      if (listenOn(AF_UNIX, reinterpret_cast<sockaddr*>(&a), sizeof a)) display_ = path;
      return;
    }
    // A display number nobody uses: the bind fails where one does.
    for (int n = 150; n < 400 && display_.empty(); ++n) {
      if (kind == Socket::Abstract) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path + 1, name.data(), name.size());
        if (listenOn(AF_UNIX, reinterpret_cast<sockaddr*>(&a),
                     static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size()))) {
          display_ = ":" + std::to_string(n) + ".0";
        }
      } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listenOn(AF_INET, reinterpret_cast<sockaddr*>(&a), sizeof a)) display_ = "127.0.0.1:" + std::to_string(n);
      }
    }
  }
  ~StandIn() {
    stopping_ = true;
    if (replier_.joinable()) replier_.join();
    if (held_ >= 0) close(held_);
    if (fd_ >= 0) close(fd_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  const std::string& display() const { return display_; }

  // What the stand-in does with each connection in turn: reply as an X server refusing it
  // would (the first byte 0, Failed) and close; close before any reply, as a server does with
  // a client that connects while it resets; or reply as one accepting it would (1, Success)
  // and keep the connection until the client closes it.
  enum class Reply { Refuse, Drop, Accept };

  void replyOnce() { serve({Reply::Refuse}); }

  void serve(std::vector<Reply> replies) {
    replier_ = std::thread([this, fd = fd_, replies] {
      for (Reply reply : replies) {
        if (!readable(fd)) return;
        const int client = accept(fd, nullptr, nullptr);
        if (client < 0) return;
        ++connections_;
        if (reply == Reply::Drop) {
          close(client);
          continue;
        }
        unsigned char setup[12];
        std::size_t got = 0;
        while (got < sizeof setup) {
          const ssize_t n = read(client, setup + got, sizeof setup - got);
          if (n <= 0) break;
          got += static_cast<std::size_t>(n);
        }
        const unsigned char answer[8] = {static_cast<unsigned char>(reply == Reply::Accept ? 1 : 0), 0, 11, 0, 0, 0, 0, 0};
        // An accepted connection is kept, and kept before the answer goes out, so that it is
        // there to be looked at by the time the client has its answer.
        if (reply == Reply::Accept) held_ = client;
        if (got == sizeof setup && setup[0] == 'l' && setup[2] == 11) (void)!write(client, answer, sizeof answer);
        if (reply != Reply::Accept) close(client);
      }
    });
  }
  int connections() const { return connections_; }

  // Whether the client has closed the accepted connection, looked at now: a closed end reads
  // as the end of the stream (or an error, when the client left part of the answer unread).
  // The client sends nothing after its setup, so anything readable means it has gone.
  bool heldConnectionClosedNow() const { return heldConnectionClosedWithin(0); }
  // The same, waiting up to `ms` milliseconds for the close.
  bool heldConnectionClosedWithin(int ms) const {
    const int fd = held_;
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) != 1) return false;
    char byte;
    return (p.revents & (POLLHUP | POLLERR)) != 0 || read(fd, &byte, 1) <= 0;
  }

 private:
  // Waits up to 5 s for `fd` to become readable, or until the stand-in goes away.
  bool readable(int fd) const {
    for (int slice = 0; slice < 100 && !stopping_; ++slice) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) == 1) return true;
    }
    return false;
  }

  bool listenOn(int domain, sockaddr* address, socklen_t length) {
    const int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, address, length) == 0 && (!listening_ || listen(fd, 4) == 0)) {
      fd_ = fd;
      return true;
    }
    if (fd >= 0) close(fd);
    return false;
  }

  bool listening_;
  int fd_ = -1;
  std::atomic<int> connections_{0};
  std::atomic<int> held_{-1};
  std::atomic<bool> stopping_{false};
  std::string folder_;
  std::string display_;
  std::thread replier_;
};

// A limit that a server that answers, or a socket nobody listens on, never comes near, even
// on a machine whose cores are busy with other work: reaching it means the probe waited for
// something that was not coming.
constexpr int kCeilingMs = 30000;

int msSince(Clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Only a silent server makes the probe wait for its limit, and then it has no answer; a server
// that replies gives an answer, and a socket nobody listens on is known at once to have none,
// long before the limit.
TEST(XServerProbe, AnswersOnlyWhenTheServerRepliesWithinTheLimit) {
  constexpr int kSilenceLimitMs = 400;
  for (Socket socket : {Socket::File, Socket::Abstract, Socket::Tcp}) {
    for (Server server : {Server::Replies, Server::Silent, Server::None}) {
      SCOPED_TRACE("socket " + std::to_string(static_cast<int>(socket)) + ", server " +
                   std::to_string(static_cast<int>(server)));
      StandIn standIn(socket, server != Server::None);
      ASSERT_FALSE(standIn.display().empty()) << "no stand-in server could listen";
      if (server == Server::Replies) standIn.replyOnce();
      const int limitMs = server == Server::Silent ? kSilenceLimitMs : kCeilingMs;
      const auto start = Clock::now();
      const bool answered = XServerProbe(standIn.display(), limitMs).answered();
      const int ms = msSince(start);
      EXPECT_EQ(answered, server == Server::Replies) << standIn.display();
      if (server == Server::Silent) {
        // The whole limit, and then no longer than a busy machine takes to wake the probe.
        EXPECT_GE(ms, limitMs - 20);
        EXPECT_LT(ms, limitMs + kCeilingMs);
      } else {
        EXPECT_LT(ms, limitMs) << "the probe waited out its limit";
      }
    }
  }
}

// A server that closes connections before replying, as one does while it resets, is asked
// again until it replies or the time is up.
TEST(XServerProbe, AsksAgainWhenTheServerDropsTheConnectionUnanswered) {
  constexpr int kDroppingLimitMs = 1000;
  for (Socket socket : {Socket::File, Socket::Abstract, Socket::Tcp}) {
    SCOPED_TRACE("socket " + std::to_string(static_cast<int>(socket)));
    {
      StandIn resetting(socket);
      ASSERT_FALSE(resetting.display().empty());
      resetting.serve({StandIn::Reply::Drop, StandIn::Reply::Drop, StandIn::Reply::Refuse});
      EXPECT_TRUE(XServerProbe(resetting.display(), kCeilingMs).answered());
      EXPECT_EQ(resetting.connections(), 3);
    }
    // More drops than the probe can ask for in its limit, at one attempt per 20 ms.
    StandIn closesAlways(socket);
    ASSERT_FALSE(closesAlways.display().empty());
    closesAlways.serve(std::vector<StandIn::Reply>(kDroppingLimitMs / 10, StandIn::Reply::Drop));
    const auto start = Clock::now();
    EXPECT_FALSE(XServerProbe(closesAlways.display(), kDroppingLimitMs).answered());
    const int ms = msSince(start);
    // It stops asking once no more than its 20 ms pause is left, counted in whole milliseconds.
    EXPECT_GE(ms, kDroppingLimitMs - 21);
    EXPECT_LT(ms, kDroppingLimitMs + kCeilingMs);
    EXPECT_GT(closesAlways.connections(), 2);
  }
}

// The connection the server accepted stays open while the probe lives, so that the server
// is never left without a client before SDL connects; it closes with the probe. The stand-in
// keeps the connection before it answers, so once the probe has its answer the connection is
// there to be looked at: no time is given to anything.
TEST(XServerProbe, KeepsTheAnsweredConnectionOpenWhileItLives) {
  StandIn server(Socket::Abstract);
  ASSERT_FALSE(server.display().empty());
  server.serve({StandIn::Reply::Accept});
  {
    const XServerProbe probe(server.display(), kCeilingMs);
    ASSERT_TRUE(probe.answered());
    EXPECT_FALSE(server.heldConnectionClosedNow());
  }
  EXPECT_TRUE(server.heldConnectionClosedWithin(kCeilingMs));
}

// Forms of DISPLAY: a screen number and the "unix" host name a local server; a protocol
// prefix; a form the probe does not know is left to Xlib (counts as answering).
TEST(XServerProbe, ReadsTheFormsOfDisplay) {
  StandIn tcp(Socket::Tcp);
  ASSERT_FALSE(tcp.display().empty());
  tcp.replyOnce();
  EXPECT_TRUE(XServerProbe("tcp/" + tcp.display() + ".1", kCeilingMs).answered());

  StandIn local(Socket::Abstract);
  ASSERT_FALSE(local.display().empty());
  local.replyOnce();
  EXPECT_TRUE(XServerProbe("unix" + local.display(), kCeilingMs).answered());

  EXPECT_TRUE(XServerProbe("decnethost::0", 10).answered());
  EXPECT_TRUE(XServerProbe("no colon at all", 10).answered());
}

}  // namespace
