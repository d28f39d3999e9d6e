// Undo and redo over whole parameter sets: every change (a slider drag from press to release,
// a typed value, a preset, a loaded file) is one step from the set before it to the set after.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/trees/params.h"

namespace workshop {

class UndoStack {
 public:
  explicit UndoStack(std::size_t limit = 256) : limit_(limit) {}

  // Records the step from `before` to `after`; no step when they are equal. Clears redo.
  void record(const trees::TreeParams& before, const trees::TreeParams& after);
  // Takes `current` one step back (or forward); false, and `current` untouched, when there is
  // no such step.
  bool undo(trees::TreeParams& current);
  bool redo(trees::TreeParams& current);

  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }

 private:
  std::size_t limit_;  // the oldest steps go beyond this many
  std::vector<trees::TreeParams> undo_;  // the sets before each step, newest last
  std::vector<trees::TreeParams> redo_;  // the sets after each undone step, newest last
};

}  // namespace workshop
