// Writing a set of files so that either all of them appear complete or none changes.
//
// Three steps: every file is written whole to a temporary file beside its target; every
// target that exists is moved aside under a name of its own; the temporary files are renamed
// into place. Only when the last one is in place are the moved-aside files removed. A failure
// in any step undoes the steps before it: the new files are taken away and the earlier ones
// renamed back, so the user's files come back as they were, byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/trees/file_replacement.h"

namespace trees {
namespace {

// A fresh temporary file beside `path`, written whole; its name, or empty on failure.
std::string writeTemporary(const std::string& path, const image_writer::Bytes& bytes) {
  std::string name = path + ".tmp.XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const int writeErrno = done == bytes.size() ? 0 : (errno != 0 ? errno : ENOSPC);
  const bool closed = close(fd) == 0;
  if (writeErrno != 0 || !closed) {
    const int saved = writeErrno != 0 ? writeErrno : errno;
    unlink(name.c_str());
    errno = saved;
    return {};
  }
  return name;
}

// mkstemp's files are private to their owner; a written export is an ordinary file.
void giveUsualMode(const std::string& name) {
  const mode_t mask = umask(0);
  umask(mask);
  chmod(name.c_str(), 0666 & ~mask);
}

// Moves an existing file at `path` to a new name beside it and returns that name; empty when
// there is nothing to move (no such file, or a folder, which the rename into place refuses
// and which must never be dropped). False with errno when the move fails.
bool moveAside(const std::string& path, std::string& aside) {
  aside.clear();
  struct stat info{};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISDIR(info.st_mode)) return true;
  std::string name = path + ".old.XXXXXX";
  const int fd = mkstemp(name.data());  // reserves a name of our own
  if (fd < 0) return false;
  close(fd);
  if (std::rename(path.c_str(), name.c_str()) != 0) {
    const int saved = errno;
    unlink(name.c_str());
    errno = saved;
    return false;
  }
  aside = name;
  return true;
}

// One file of the set on its way into place.
struct Placement {
  std::string target;
  std::string temporary;  // the new content until it is renamed into place
  std::string aside;      // the earlier file, moved out of the way; empty when there was none
  bool placed = false;
};

// Puts everything back as it was before the set was written.
void undo(std::vector<Placement>& set) {
  for (Placement& p : set) {
    if (!p.temporary.empty() && !p.placed) unlink(p.temporary.c_str());
    if (!p.aside.empty()) {
      // Renaming replaces the new file, if it was placed, in one step.
      std::rename(p.aside.c_str(), p.target.c_str());
    } else if (p.placed) {
      unlink(p.target.c_str());
    }
  }
}

}  // namespace

bool replaceFiles(const std::vector<OutputFile>& files, std::string& error) {
  std::vector<Placement> set(files.size());
  const auto failAt = [&](const std::string& path) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    undo(set);
    return false;
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    set[i].target = files[i].first;
    set[i].temporary = writeTemporary(files[i].first, files[i].second);
    if (set[i].temporary.empty()) return failAt(files[i].first);
    giveUsualMode(set[i].temporary);
  }
  for (Placement& p : set)
    if (!moveAside(p.target, p.aside)) return failAt(p.target);
  for (Placement& p : set) {
    if (std::rename(p.temporary.c_str(), p.target.c_str()) != 0) return failAt(p.target);
    p.placed = true;
  }
  for (const Placement& p : set)
    if (!p.aside.empty()) unlink(p.aside.c_str());
  return true;
}

}  // namespace trees
