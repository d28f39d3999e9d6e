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

// A listening socket of the kind asked for, and the DISPLAY value that names it.
class StandIn {
 public:
  explicit StandIn(Socket kind) {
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
        if (got == sizeof setup && setup[0] == 'l' && setup[2] == 11) (void)!write(client, answer, sizeof answer);
        if (reply == Reply::Accept) {
          // Held until the client closes its end: then a read finds the end of the stream, or
          // an error when the client left part of the reply unread.
          char byte;
          if (readable(client) && read(client, &byte, 1) <= 0) clientClosed_ = true;
        }
        close(client);
      }
    });
  }
  int connections() const { return connections_; }
  bool clientClosed() const { return clientClosed_; }

  // Stops listening: the display then names nothing.
  void stopListening() {
    close(fd_);
    fd_ = -1;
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
    if (fd >= 0 && bind(fd, address, length) == 0 && listen(fd, 4) == 0) {
      fd_ = fd;
      return true;
    }
    if (fd >= 0) close(fd);
    return false;
  }

  int fd_ = -1;
  std::atomic<int> connections_{0};
  std::atomic<bool> clientClosed_{false};
  std::atomic<bool> stopping_{false};
  std::string folder_;
  std::string display_;
  std::thread replier_;
};

TEST(XServerProbe, AnswersOnlyWhenTheServerRepliesWithinTheLimit) {
  constexpr int kLimitMs = 400;
  for (Socket socket : {Socket::File, Socket::Abstract, Socket::Tcp}) {
    for (Server server : {Server::Replies, Server::Silent, Server::None}) {
      SCOPED_TRACE("socket " + std::to_string(static_cast<int>(socket)) + ", server " +
                   std::to_string(static_cast<int>(server)));
      StandIn standIn(socket);
      ASSERT_FALSE(standIn.display().empty()) << "no stand-in server could listen";
      if (server == Server::Replies) standIn.replyOnce();
      if (server == Server::None) standIn.stopListening();
      const auto start = Clock::now();
      const bool answered = XServerProbe(standIn.display(), kLimitMs).answered();
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      EXPECT_EQ(answered, server == Server::Replies) << standIn.display();
      // Only silence takes the whole limit; nobody listening is known at once.
      if (server == Server::Silent) {
        EXPECT_GE(ms, kLimitMs - 20);
        EXPECT_LT(ms, kLimitMs + 1000);
      } else {
        EXPECT_LT(ms, kLimitMs);
      }
    }
  }
}

// A server that closes connections before replying, as one does while it resets, is asked
// again until it replies or the time is up.
TEST(XServerProbe, AsksAgainWhenTheServerDropsTheConnectionUnanswered) {
  for (Socket socket : {Socket::File, Socket::Abstract, Socket::Tcp}) {
    SCOPED_TRACE("socket " + std::to_string(static_cast<int>(socket)));
    {
      StandIn resetting(socket);
      ASSERT_FALSE(resetting.display().empty());
      resetting.serve({StandIn::Reply::Drop, StandIn::Reply::Drop, StandIn::Reply::Refuse});
      EXPECT_TRUE(XServerProbe(resetting.display(), 2000).answered());
      EXPECT_EQ(resetting.connections(), 3);
    }
    StandIn closesAlways(socket);
    ASSERT_FALSE(closesAlways.display().empty());
    closesAlways.serve(std::vector<StandIn::Reply>(100, StandIn::Reply::Drop));
    const auto start = Clock::now();
    EXPECT_FALSE(XServerProbe(closesAlways.display(), 300).answered());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // The probe does not pause for another try once no more than 20 whole milliseconds are
    // left, so it may give up just under 21 ms before its limit.
    EXPECT_GE(ms, 300 - 21);
    EXPECT_LT(ms, 1300);
    EXPECT_GT(closesAlways.connections(), 2);
  }
}

// The connection the server accepted stays open while the probe lives, so that the server
// is never left without a client before SDL connects.
TEST(XServerProbe, KeepsTheAnsweredConnectionOpenWhileItLives) {
  StandIn server(Socket::Abstract);
  ASSERT_FALSE(server.display().empty());
  server.serve({StandIn::Reply::Accept});
  {
    const XServerProbe probe(server.display(), 2000);
    EXPECT_TRUE(probe.answered());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(server.clientClosed());
  }
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (!server.clientClosed() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(server.clientClosed());
}

// Forms of DISPLAY: a screen number and the "unix" host name a local server; a protocol
// prefix; a form the probe does not know is left to Xlib (counts as answering).
TEST(XServerProbe, ReadsTheFormsOfDisplay) {
  StandIn tcp(Socket::Tcp);
  ASSERT_FALSE(tcp.display().empty());
  tcp.replyOnce();
  EXPECT_TRUE(XServerProbe("tcp/" + tcp.display() + ".1", 2000).answered());

  StandIn local(Socket::Abstract);
  ASSERT_FALSE(local.display().empty());
  local.replyOnce();
  EXPECT_TRUE(XServerProbe("unix" + local.display(), 2000).answered());

  EXPECT_TRUE(XServerProbe("decnethost::0", 10).answered());
  EXPECT_TRUE(XServerProbe("no colon at all", 10).answered());
}

}  // namespace
