// Putting written files in place of the user's earlier ones, durably, with no moment at which
// a target is missing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/image_writer/image_writer.h"

namespace trees {

// A file to write: its path and its whole content.
using OutputFile = std::pair<std::string, image_writer::Bytes>;

// Writes each file to a temporary file beside its target, "<target>.tmp.<pid>.XXXXXX" (pid of
// this process), with the usual mode (0666 less the umask), flushes it to disk, renames it over
// its target, and then flushes the targets' folders. True: every new file is in place, on disk.
//
// A crash at any moment (the process killed, or, where renames are atomic on the file system,
// the power lost) leaves every target present and complete: its earlier file or its new one
// (a target that did not exist before: missing, or its new one). The files of a set are
// renamed one by one, so a set may be left mixed: some targets new, the others earlier.
// Besides the targets only our own names are left; the next replacement of a target removes
// those beside it whose process no longer runs, and never touches other names.
//
// False with `error` (naming the file and the system's reason) on failure, and then, for a set
// of several files, every earlier file is back under its name: each is kept under a second
// name, "<target>.old.<pid>.XXXXXX" (a hard link, or a copy where the file system refuses
// links), until the whole set is in place, and renamed back over its target on any failure;
// targets that did not exist are removed again. A failure to put one back is also in `error`,
// which then says where that earlier file now is. A single file is renamed over its target
// only when complete on disk, so a failure before that leaves the target as it was; should
// only the final flush of its folder fail, `error` says that the new file is in place.
// A target that is a folder is never touched ("<target>: Is a directory").
bool replaceFiles(const std::vector<OutputFile>& files, std::string& error);

}  // namespace trees
