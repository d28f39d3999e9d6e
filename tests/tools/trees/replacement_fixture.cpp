/*
 * Sets up a folder of target files, turns the same targets into the list a replacement takes, and
 * reports afterwards how each one stands. The checks share one walk over the targets, which reads
 * every file back whole and lets a predicate judge it; they differ only in what they accept. An
 * empty answer means no target was refused. The folder must exist beforehand, since nothing here
 * creates it.
 */
#include "tests/tools/trees/replacement_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace replacement_test {

std::optional<std::string> contentOf(const std::filesystem::path& file) {
  std::error_code ignored;
  // symlink_status does not follow links, so a link counts as no regular file even when it points
  // to one. The error_code overload keeps a missing file from throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored))) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string contentFor(const std::string& label, std::size_t size) {
  std::string content;
  while (content.size() < size) content += label + ' ' + std::to_string(content.size()) + '\n';
  // Each line carries the offset it starts at, and the last is cut to fit: label "ab" with size 7
  // gives "ab 0", a newline and "ab".
  content.resize(size);
  return content;
}

void putEarlier(const std::filesystem::path& folder, const std::vector<Target>& targets) {
  for (const Target& t : targets) {
    // Removing a name that does not exist is no error, and a target without earlier content then
    // stays absent.
    std::filesystem::remove(folder / t.name);
    if (t.earlier) writeFile(folder / t.name, *t.earlier);
  }
}

std::vector<trees::OutputFile> newFiles(const std::filesystem::path& folder, const std::vector<Target>& targets) {
  std::vector<trees::OutputFile> files;
  for (const Target& t : targets)
    files.emplace_back((folder / t.name).string(), image_writer::Bytes(t.next.begin(), t.next.end()));
  return files;
}

std::vector<std::string> targetNames(const std::vector<Target>& targets) {
  std::vector<std::string> names;
  for (const Target& t : targets) names.push_back(t.name);
  // Sorted as namesIn sorts, so the two lists can be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

std::string describe(const std::optional<std::string>& content) {
  return content ? std::to_string(content->size()) + " bytes" : "absent";
}

// What is wrong with the targets whose content `allowed` refuses.
template <class Allowed>
std::string wrongTargets(const std::filesystem::path& folder, const std::vector<Target>& targets, Allowed allowed) {
  std::string wrong;
  for (const Target& t : targets) {
    const auto content = contentOf(folder / t.name);
    if (!allowed(t, content)) wrong += t.name + " is " + describe(content) + "; ";
  }
  return wrong;
}

}  // namespace

std::string neitherEarlierNorNew(const std::filesystem::path& folder, const std::vector<Target>& targets) {
  return wrongTargets(folder, targets, [](const Target& t, const std::optional<std::string>& c) {
    // An absent file equals only an absent earlier state, never the new content, not even an empty
    // one.
    return c == t.next || c == t.earlier;
  });
}

std::string notAllNew(const std::filesystem::path& folder, const std::vector<Target>& targets) {
  return wrongTargets(folder, targets, [](const Target& t, const std::optional<std::string>& c) { return c == t.next; });
}

std::string notAsBefore(const std::filesystem::path& folder, const std::vector<Target>& targets) {
  return wrongTargets(folder, targets, [](const Target& t, const std::optional<std::string>& c) { return c == t.earlier; });
}

}  // namespace replacement_test
