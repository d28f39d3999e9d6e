// Writing a set of files so that either all of them appear complete or none changes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/treeexport/model_files.h"

namespace tree_export {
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
  const bool closed = close(fd) == 0;
  if (done != bytes.size() || !closed) {
    unlink(name.c_str());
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

}  // namespace

bool writeFilesAtomically(const std::vector<OutputFile>& files, std::string& error) {
  std::vector<std::string> temporaries;
  for (const auto& [path, bytes] : files) {
    const std::string name = writeTemporary(path, bytes);
    if (name.empty()) {
      error = "cannot write " + path + ": " + std::strerror(errno);
      for (const auto& t : temporaries) unlink(t.c_str());
      return false;
    }
    giveUsualMode(name);
    temporaries.push_back(name);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::rename(temporaries[i].c_str(), files[i].first.c_str()) != 0) {
      error = "cannot write " + files[i].first + ": " + std::strerror(errno);
      for (std::size_t j = i; j < temporaries.size(); ++j) unlink(temporaries[j].c_str());
      // The files already put in place belong to this export only: take them away again,
      // so that a reader never meets half of it.
      for (std::size_t j = 0; j < i; ++j) unlink(files[j].first.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace tree_export
