// Shared by the tests of durable file replacement: a folder's files and names, and the
// targets of one replacement with what stood at each before and what is written there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/trees/file_replacement.h"

namespace replacement_test {

// A file's whole content; none when there is no regular file at `file`.
std::optional<std::string> contentOf(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& content);
// Every name in the folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// One target: what stood there before (none: nothing) and what the replacement writes.
struct Target {
  std::string name;
  std::optional<std::string> earlier;
  std::string next;
};

// Content of `size` bytes that tells `label` apart from any other label's.
std::string contentFor(const std::string& label, std::size_t size);

// Puts every earlier file in place (after removing whatever stands at the targets).
void putEarlier(const std::filesystem::path& folder, const std::vector<Target>& targets);
std::vector<trees::OutputFile> newFiles(const std::filesystem::path& folder, const std::vector<Target>& targets);
std::vector<std::string> targetNames(const std::vector<Target>& targets);

// Empty when every target is present and complete, earlier or new (one that did not exist
// may also be absent); otherwise what is wrong with which target.
std::string neitherEarlierNorNew(const std::filesystem::path& folder, const std::vector<Target>& targets);
// Empty when every target holds exactly its new content.
std::string notAllNew(const std::filesystem::path& folder, const std::vector<Target>& targets);
// Empty when every target is as it was before (earlier content, or absent).
std::string notAsBefore(const std::filesystem::path& folder, const std::vector<Target>& targets);

}  // namespace replacement_test
