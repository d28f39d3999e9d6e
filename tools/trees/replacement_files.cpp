#include "tools/trees/replacement_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "tools/trees/leftover_names.h"
#include "tools/trees/replacement_calls.h"

namespace trees::replacement_files {
namespace {

using leftover_names::Kind;
using replacement_calls::Call;
using replacement_calls::made;

// The errno of the first failure, kept while later steps clean up.
struct FirstError {
  int value = 0;
  void keep() {
    if (value == 0) value = errno != 0 ? errno : EIO;
  }
};

bool writeAll(int fd, const std::string& name, const unsigned char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = made(Call::Write, name, [&] { return write(fd, data + done, size - done); });
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the open file `from` into `fd`, whole.
bool copyContent(int from, const std::string& fromName, int fd, const std::string& name) {
  std::array<unsigned char, 1 << 16> buffer;
  for (;;) {
    const ssize_t n = made(Call::Read, fromName, [&] { return read(from, buffer.data(), buffer.size()); });
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(fd, name, buffer.data(), static_cast<std::size_t>(n))) return false;
  }
}

bool flushAndClose(int fd, const std::string& name, FirstError& failure) {
  if (made(Call::Flush, name, [&] { return fsync(fd); }) != 0) failure.keep();
  if (made(Call::Close, name, [&] { return close(fd); }) != 0) failure.keep();
  return failure.value == 0;
}

// Removes a file this replacement made and could not finish, keeping errno.
void discard(const std::string& name, const FirstError& failure) {
  made(Call::Remove, name, [&] { return unlink(name.c_str()); });
  errno = failure.value;
}

mode_t usualMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Errors with which a file system refuses hard links, where a copy still works.
bool linksRefused(int error) {
  return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS;
}

// A hard link to `target` under a fresh name; empty with errno when none can be made.
std::string linkEarlier(const std::string& target) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    const std::string name = leftover_names::randomName(target, Kind::Kept);
    if (made(Call::Link, target, name, [&] { return link(target.c_str(), name.c_str()); }) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string copyEarlier(const std::string& target, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return {};  // keeps the link's errno: only a file's content is copied
  std::string name = leftover_names::pattern(target, Kind::Kept);
  const int fd = made(Call::Create, target, [&] { return mkostemp(name.data(), O_CLOEXEC); });
  if (fd < 0) return {};
  FirstError failure;
  const int from = made(Call::Open, target, [&] { return open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
  if (from < 0) {
    failure.keep();
  } else {
    if (!copyContent(from, target, fd, name)) failure.keep();
    made(Call::Close, target, [&] { return close(from); });
  }
  const std::array<timespec, 2> times{info.st_atim, info.st_mtim};
  if (failure.value == 0 && made(Call::SetMode, name, [&] { return fchmod(fd, info.st_mode & 07777); }) != 0)
    failure.keep();
  if (failure.value == 0 && made(Call::SetMode, name, [&] { return futimens(fd, times.data()); }) != 0)
    failure.keep();
  if (!flushAndClose(fd, name, failure)) {
    discard(name, failure);
    return {};
  }
  return name;
}

}  // namespace

std::string writeTemporary(const std::string& target, const image_writer::Bytes& bytes) {
  std::string name = leftover_names::pattern(target, Kind::Temporary);
  const int fd = made(Call::Create, target, [&] { return mkostemp(name.data(), O_CLOEXEC); });
  if (fd < 0) return {};
  FirstError failure;
  // mkstemp's files are private to their owner; a written export is an ordinary file.
  if (made(Call::SetMode, name, [&] { return fchmod(fd, usualMode()); }) != 0 ||
      !writeAll(fd, name, bytes.data(), bytes.size()))
    failure.keep();
  if (!flushAndClose(fd, name, failure)) {
    discard(name, failure);
    return {};
  }
  return name;
}

std::string keepEarlier(const std::string& target, const struct stat& info) {
  std::string name = linkEarlier(target);
  if (name.empty() && linksRefused(errno)) name = copyEarlier(target, info);
  return name;
}

bool inspect(const std::string& path, struct stat& info) {
  return made(Call::Inspect, path, [&] { return lstat(path.c_str(), &info); }) == 0;
}

bool renameOver(const std::string& from, const std::string& to) {
  return made(Call::Rename, from, to, [&] { return std::rename(from.c_str(), to.c_str()); }) == 0;
}

bool remove(const std::string& path) {
  return made(Call::Remove, path, [&] { return unlink(path.c_str()); }) == 0;
}

bool flushFolder(const std::string& folder) {
  const int fd = made(Call::OpenFolder, folder, [&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return false;
  FirstError failure;
  // A file system that cannot flush a folder says EINVAL: its names need no flush.
  if (made(Call::FlushFolder, folder, [&] { return fsync(fd); }) != 0 && errno != EINVAL) failure.keep();
  made(Call::CloseFolder, folder, [&] { return close(fd); });
  errno = failure.value;
  return failure.value == 0;
}

}  // namespace trees::replacement_files
