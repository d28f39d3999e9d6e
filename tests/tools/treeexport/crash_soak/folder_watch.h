// Names appearing in and leaving a folder, as they happen (inotify), so that a test can act
// at the moment a program starts writing there.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace crash_soak {

// A name that appeared (created, or renamed into the folder) or was removed.
struct FolderEvent {
  std::string name;
  bool created;
};

class FolderWatch {
 public:
  explicit FolderWatch(const std::filesystem::path& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool ok() const { return wd_ >= 0; }
  // What happened in the folder since the last call, waiting up to `timeout` for the first
  // event; empty when none came.
  std::vector<FolderEvent> next(std::chrono::milliseconds timeout);
  // Forgets what has happened so far.
  void drain();

 private:
  int fd_ = -1;
  int wd_ = -1;
};

}  // namespace crash_soak
