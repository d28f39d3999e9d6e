// The file steps of durable file replacement, each made through the test hooks
// (replacement_calls.h): new content written and flushed beside its target, an earlier file
// kept under a second name, renames, removals and folder flushes.
#pragma once

#include <sys/stat.h>

#include <string>

#include "tools/image_writer/image_writer.h"

namespace trees::replacement_files {

// Writes `bytes` to a new temporary file beside `target` (leftover_names.h) with the usual
// mode of a new file (0666 less the umask) and flushes it to disk. Its name, or empty with
// errno (and nothing left behind).
std::string writeTemporary(const std::string& target, const image_writer::Bytes& bytes);

// Keeps the earlier file at `target` (whose lstat is `info`) under a second name beside it:
// a hard link, or, where the file system refuses links, a copy with the same content, mode
// and times, flushed to disk. The name, or empty with errno (and nothing left behind).
std::string keepEarlier(const std::string& target, const struct stat& info);

bool inspect(const std::string& path, struct stat& info);
bool renameOver(const std::string& from, const std::string& to);
bool remove(const std::string& path);
// Flushes the folder's names (what renames and removals changed) to disk.
bool flushFolder(const std::string& folder);

}  // namespace trees::replacement_files
