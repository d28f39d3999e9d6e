// Putting written files in place of the user's earlier ones without ever losing either.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/image_writer/image_writer.h"

namespace trees {

// A file to write: its path and its whole content.
using OutputFile = std::pair<std::string, image_writer::Bytes>;

// Writes every file to a temporary file beside it and renames them into place only when
// every one was written, so no half-written file is left. Earlier files at the targets are
// moved aside first and removed only once the whole set is in place; on any failure they
// are put back unchanged and the new files taken away. False with `error` (naming the file
// and the system's reason) on failure.
bool replaceFiles(const std::vector<OutputFile>& files, std::string& error);

}  // namespace trees
