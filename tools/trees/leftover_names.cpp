/*
 * Builds the names that a replacement gives its own files beside a target, and reads them back to
 * find those whose writer is gone. pattern and randomName join target, mark, pid and six letters;
 * writerOf takes the same pieces apart, so a change to one side needs the matching change to the
 * other. removeStale lists the folder of each target, asks writerOf for the pid in a name and
 * unlinks the file only if that pid belongs to no process.
 */
#include "tools/trees/leftover_names.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <random>

#include "tools/trees/replacement_calls.h"

namespace trees::leftover_names {
namespace {

using replacement_calls::Call;
using replacement_calls::made;

constexpr std::size_t kSuffixLength = 6;  // as mkstemp's XXXXXX
constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

const char* infix(Kind kind) { return kind == Kind::Temporary ? ".tmp." : ".old."; }

bool isSuffixLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The pid in "<pid>.XXXXXX", or 0 when `rest` is not of that form.
pid_t pidBeforeSuffix(std::string_view rest) {
  // At least one digit, the dot and the six letters. In "4711.aB3xY9", 11 characters long, digits
  // is the first 4 and rest[4] has to be the dot.
  if (rest.size() < kSuffixLength + 2) return 0;
  const std::string_view suffix = rest.substr(rest.size() - kSuffixLength);
  for (const char c : suffix)
    if (!isSuffixLetter(c)) return 0;
  const std::string_view digits = rest.substr(0, rest.size() - kSuffixLength - 1);
  // std::to_string writes a pid without leading zeros, so "0471" cannot be ours.
  if (rest[digits.size()] != '.' || digits.empty() || digits[0] == '0') return 0;
  pid_t pid = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  // from_chars accepts a minus sign, stops at the first non-digit and reports overflow; all of
  // these are refused. kill would take zero or a negative number for a process group.
  if (status != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  return pid;
}

// Only a pid that no process has any more: kill's answer ESRCH. A pid of another user's
// process answers EPERM and counts as running.
bool stillRuns(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  made(Call::ReadFolder, folder, [&] {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return 0;
  });
  return names;
}

}  // namespace

std::string pattern(const std::string& target, Kind kind) {
  return target + infix(kind) + std::to_string(getpid()) + "." + std::string(kSuffixLength, 'X');
}

std::string randomName(const std::string& target, Kind kind) {
  thread_local std::minstd_rand random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
  std::string name = pattern(target, kind);
  // The bounds are inclusive and sizeof counts the closing null: 63 - 2 = 61 is the last letter's
  // index.
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kSuffixLetters - 2);
  for (std::size_t i = name.size() - kSuffixLength; i < name.size(); ++i) name[i] = kSuffixLetters[letter(random)];
  return name;
}

pid_t writerOf(const std::string& name, const std::string& targetName) {
  if (name.size() <= targetName.size() || name.compare(0, targetName.size(), targetName) != 0) return 0;
  const std::string_view rest = std::string_view(name).substr(targetName.size());
  for (const Kind kind : {Kind::Temporary, Kind::Kept}) {
    const std::string_view mark = infix(kind);
    if (rest.substr(0, mark.size()) == mark) return pidBeforeSuffix(rest.substr(mark.size()));
  }
  return 0;
}

void removeStale(const std::vector<std::string>& targets) {
  std::map<std::string, std::vector<std::string>> targetNamesByFolder;
  // Grouped by folder, so that a folder shared by several targets is read once.
  for (const std::string& target : targets)
    targetNamesByFolder[folderOf(target)].push_back(std::filesystem::path(target).filename().string());
  for (const auto& [folder, targetNames] : targetNamesByFolder) {
    // namesIn has closed the folder before the first unlink, so no listing is under way while
    // names vanish.
    for (const std::string& name : namesIn(folder)) {
      for (const std::string& targetName : targetNames) {
        const pid_t writer = writerOf(name, targetName);
        if (writer == 0 || stillRuns(writer)) continue;
        const std::string path = (std::filesystem::path(folder) / name).string();
        made(Call::Remove, path, [&] { return unlink(path.c_str()); });
        break;
      }
    }
  }
}

}  // namespace trees::leftover_names
