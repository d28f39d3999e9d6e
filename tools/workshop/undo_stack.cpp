/*
 * Moves whole parameter sets between two stacks; undo and redo each save the current set on the
 * opposite one.
 */
#include "tools/workshop/undo_stack.h"

namespace workshop {

void UndoStack::record(const trees::TreeParams& before, const trees::TreeParams& after) {
  if (before == after || limit_ == 0) return;
  if (undo_.size() == limit_) undo_.erase(undo_.begin());
  undo_.push_back(before);
  redo_.clear();
}

bool UndoStack::undo(trees::TreeParams& current) {
  if (undo_.empty()) return false;
  redo_.push_back(current);
  current = undo_.back();
  undo_.pop_back();
  return true;
}

bool UndoStack::redo(trees::TreeParams& current) {
  if (redo_.empty()) return false;
  // This needs no limit check: redo only puts back steps that undo took off, so undo_ cannot
  // outgrow limit_.
  undo_.push_back(current);
  current = redo_.back();
  redo_.pop_back();
  return true;
}

}  // namespace workshop
