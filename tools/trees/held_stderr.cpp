/*
 * Swaps descriptor 2 for a temporary file and back; saved_ is -1 whenever nothing is held, so a
 * release after a failed start or an earlier release does nothing.
 */
#include "tools/trees/held_stderr.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace trees {

HeldStderr::HeldStderr() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/treeexport-stderr-XXXXXX";
  held_ = mkstemp(path.data());
  if (held_ < 0) return;
  unlink(path.c_str());  // lives as long as it is open
  // Text buffered earlier must leave before the swap, or it would land in the file.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(held_);
    saved_ = held_ = -1;
  }
}

HeldStderr::~HeldStderr() { release(); }

std::string HeldStderr::release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  char buffer[4096];
  ssize_t n;
  off_t at = 0;
  // Reads from offset 0 explicitly, since held_ shares its file offset with the duplicate that was
  // written through.
  while ((n = pread(held_, buffer, sizeof buffer, at)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  close(held_);
  held_ = -1;
  return text;
}

std::string oneLine(const std::string& text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines are skipped: "a\n\nb\n" gives "a; b".
    if (end > start) line += (line.empty() ? "" : "; ") + text.substr(start, end - start);
    start = end + 1;
  }
  return line;
}

}  // namespace trees
