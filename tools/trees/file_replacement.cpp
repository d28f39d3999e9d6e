// Replacing a set of files so that no target is ever missing, and every earlier file comes
// back when any step fails.
//
// Steps: every target is looked at (a folder stops everything); leftovers of replacements
// that no longer run are cleared; every new file is written whole and flushed beside its
// target; for a set, every earlier file gets a second name; each new file is renamed over its
// target (a rename replaces the name in one step, so the target always holds one whole
// file); the folders are flushed; the second names are removed. A failure undoes the steps
// before it: each earlier file's second name is renamed back over its target.
#include "tools/trees/file_replacement.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "tools/trees/leftover_names.h"
#include "tools/trees/replacement_files.h"

namespace trees {
namespace {

namespace files = replacement_files;

// One file on its way into place.
struct Placement {
  std::string target;
  bool existed = false;
  struct stat earlier{};
  std::string temporary;  // the new content until it is renamed over the target
  std::string kept;       // the earlier file's second name, while the set goes into place
  bool placed = false;
};

std::string reason(int error) { return std::strerror(error); }

std::string cannotWrite(const std::string& target, int error) { return "cannot write " + target + ": " + reason(error); }

std::set<std::string> foldersOf(const std::vector<Placement>& set) {
  std::set<std::string> folders;
  for (const Placement& p : set) {
    const std::string folder = std::filesystem::path(p.target).parent_path().string();
    folders.insert(folder.empty() ? "." : folder);
  }
  return folders;
}

// Flushes every folder of the set; the first that fails (with errno), or empty.
std::string unflushedFolder(const std::vector<Placement>& set) {
  for (const std::string& folder : foldersOf(set))
    if (!files::flushFolder(folder)) return folder;
  return {};
}

// Puts every earlier file back under its name and removes what the set added; returns what
// could not be put back or removed, for the error message.
std::string undo(std::vector<Placement>& set) {
  std::string notUndone;
  for (Placement& p : set) {
    if (!p.placed) {
      if (!p.temporary.empty()) files::remove(p.temporary);
      // Still a second name of the very file at the target (a rename onto it would do nothing).
      if (!p.kept.empty()) files::remove(p.kept);
    } else if (!p.kept.empty()) {
      if (!files::renameOver(p.kept, p.target))
        notUndone += "; the earlier " + p.target + " could not be put back (" + reason(errno) + ") and is now " + p.kept;
    } else if (!p.existed && !files::remove(p.target)) {
      notUndone += "; the new " + p.target + " could not be removed (" + reason(errno) + ")";
    }
  }
  unflushedFolder(set);  // best effort: the names are right whether or not this reaches the disk
  return notUndone;
}

// Looks at every target; false with `error` for one that cannot be replaced.
bool inspectTargets(std::vector<Placement>& set, std::string& error) {
  for (Placement& p : set) {
    p.existed = files::inspect(p.target, p.earlier);
    const int problem = !p.existed ? (errno == ENOENT ? 0 : errno) : S_ISDIR(p.earlier.st_mode) ? EISDIR : 0;
    if (problem != 0) {
      error = cannotWrite(p.target, problem);
      return false;
    }
  }
  return true;
}

}  // namespace

bool replaceFiles(const std::vector<OutputFile>& outputs, std::string& error) {
  std::vector<Placement> set(outputs.size());
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    set[i].target = outputs[i].first;
    targets.push_back(outputs[i].first);
  }
  if (!inspectTargets(set, error)) return false;
  leftover_names::removeStale(targets);

  const auto failAt = [&](const std::string& message) {
    error = message + undo(set);
    return false;
  };
  for (std::size_t i = 0; i < set.size(); ++i) {
    set[i].temporary = files::writeTemporary(set[i].target, outputs[i].second);
    if (set[i].temporary.empty()) return failAt(cannotWrite(set[i].target, errno));
  }
  // A single file needs no second name: it is renamed over its target last of all.
  const bool keepEarlier = set.size() > 1;
  for (Placement& p : set) {
    if (!keepEarlier || !p.existed) continue;
    p.kept = files::keepEarlier(p.target, p.earlier);
    if (p.kept.empty()) return failAt("cannot keep the earlier " + p.target + " while writing: " + reason(errno));
  }
  for (Placement& p : set) {
    if (!files::renameOver(p.temporary, p.target)) return failAt(cannotWrite(p.target, errno));
    p.placed = true;
  }
  if (const std::string folder = unflushedFolder(set); !folder.empty()) {
    const std::string message = "cannot flush the folder " + folder + " to disk: " + reason(errno);
    if (keepEarlier) return failAt(message);
    error = message + " (the new file is in place)";
    return false;
  }
  // The set is in place; a second name that cannot be removed is cleared by a later run.
  for (const Placement& p : set)
    if (!p.kept.empty()) files::remove(p.kept);
  return true;
}

}  // namespace trees
