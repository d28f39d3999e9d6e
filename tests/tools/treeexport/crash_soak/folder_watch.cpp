/*
 * Turns the inotify records of one folder into a list of names that appeared or left, read from a
 * non-blocking descriptor that the object owns and closes.
 */
#include "tests/tools/treeexport/crash_soak/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace crash_soak {

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ >= 0) wd_ = inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

std::vector<FolderEvent> FolderWatch::next(std::chrono::milliseconds timeout) {
  std::vector<FolderEvent> events;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return events;
  alignas(inotify_event) char buffer[16384];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  // One read can return several records, each a header followed by event.len bytes of name, so the
  // step varies. A failed read gives n = -1 and the loop does not run.
  for (ssize_t at = 0; at < n;) {
    inotify_event event;
    std::memcpy(&event, buffer + at, sizeof event);
    if (event.len > 0)  // the name is padded with NULs
      events.push_back({std::string(buffer + at + sizeof event), (event.mask & IN_DELETE) == 0});
    at += static_cast<ssize_t>(sizeof event + event.len);
  }
  return events;
}

void FolderWatch::drain() {
  while (!next(std::chrono::milliseconds(0)).empty()) {
  }
}

}  // namespace crash_soak
