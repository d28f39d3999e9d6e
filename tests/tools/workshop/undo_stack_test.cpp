// The undo stack: steps back and forward over whole parameter sets.
#include <gtest/gtest.h>

#include "tools/workshop/undo_stack.h"

namespace {

// Sets that differ in one field only, so comparing two of them shows which step the stack handed
// back.
trees::TreeParams levels(int n) {
  trees::TreeParams p;
  p.random.levels = n;
  return p;
}

TEST(UndoStack, UndoAndRedoWalkTheSteps) {
  workshop::UndoStack stack;
  trees::TreeParams current = levels(4);
  stack.record(levels(1), levels(2));
  stack.record(levels(2), levels(4));
  EXPECT_TRUE(stack.undo(current));
  EXPECT_EQ(current, levels(2));
  EXPECT_TRUE(stack.undo(current));
  EXPECT_EQ(current, levels(1));
  // With nothing left to undo the call returns false and leaves the current set alone; redo does
  // the same at the other end.
  EXPECT_FALSE(stack.undo(current));
  EXPECT_EQ(current, levels(1));
  EXPECT_TRUE(stack.redo(current));
  EXPECT_TRUE(stack.redo(current));
  EXPECT_EQ(current, levels(4));
  EXPECT_FALSE(stack.redo(current));
  EXPECT_EQ(current, levels(4));
}

TEST(UndoStack, ANewStepDropsWhatWasUndoneAndNoChangeIsNoStep) {
  workshop::UndoStack stack;
  trees::TreeParams current = levels(3);
  stack.record(levels(2), levels(3));
  ASSERT_TRUE(stack.undo(current));
  // Recorded after an undo, this step from 2 to 5 replaces the undone one from 2 to 3, so nothing
  // is left to redo.
  stack.record(levels(2), levels(5));
  current = levels(5);
  EXPECT_EQ(stack.redoSteps(), 0u);
  stack.record(levels(5), levels(5));
  EXPECT_EQ(stack.undoSteps(), 1u);
  EXPECT_TRUE(stack.undo(current));
  EXPECT_EQ(current, levels(2));
}

TEST(UndoStack, KeepsOnlyTheNewestStepsUpToItsLimit) {
  workshop::UndoStack stack(3);
  // Six steps go in, from 0 to 1 up to 5 to 6. With a limit of 3 the oldest three drop out, so
  // undoing from 6 stops at 3.
  for (int i = 0; i < 6; ++i) stack.record(levels(i), levels(i + 1));
  trees::TreeParams current = levels(6);
  int undone = 0;
  while (stack.undo(current)) ++undone;
  EXPECT_EQ(undone, 3);
  EXPECT_EQ(current, levels(3));
}

}  // namespace
