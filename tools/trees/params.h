// The parameters of one tree as the exporter and the workshop take them, of one of two kinds:
// a branching tree (TREE with its TREELEAF crown, a fixed number of fork levels) or a random
// tree (TREEFRACTAL3D, turns and tilts drawn at every fork), each value with the range both
// programs accept. The demo's own trees are presets of these (presets.h).
#pragma once

#include <string>
#include <vector>

namespace trees {

enum class Kind { Branching, Random };

// A fixed-level tree with its leaf crown (the arguments of TREE and TREELEAF).
struct BranchingShape {
  float angle = 40.0f;     // lean of every branch from its parent, degrees
  int pieces = 4;          // branches per fork
  float radius = 0.25f;    // trunk radius at the base
  float height = 3.6f;     // trunk height
  float length = 1.75f;    // length of the level-1 and level-2 branches
  float cardSize = 0.15f;  // leaf card size (a card is 8 times this on a side)
  bool operator==(const BranchingShape&) const = default;
};

// A random tree (the arguments of TREEFRACTAL3D) and its place in the process-wide random
// sequence: `index` earlier trees of the same shape are built first.
struct RandomShape {
  int quality = 10;  // segments around a branch
  int levels = 4;    // fork levels
  int index = 0;
  bool operator==(const RandomShape&) const = default;
};

struct TreeParams {
  Kind kind = Kind::Random;
  BranchingShape branching;
  RandomShape random;
  bool operator==(const TreeParams&) const = default;
};

// One number of a shape: its key in parameter files, its label, its range, and where it
// lives. Exactly one of the three member pointers is set.
struct Field {
  const char* key;
  const char* label;
  double lo;
  double hi;
  float BranchingShape::*branchingFloat = nullptr;
  int BranchingShape::*branchingInt = nullptr;
  int RandomShape::*randomInt = nullptr;

  bool isInteger() const { return branchingFloat == nullptr; }
  double get(const TreeParams& p) const;
  void set(TreeParams& p, double value) const;  // stores the value as it is, unchecked
};

// The fields of a kind, in the order the panel and the command line list them.
const std::vector<Field>& fieldsOf(Kind kind);

// The ends of a field's range as its values are stored.
double lowest(const Field& field);
double highest(const Field& field);

// "lo..hi" of a field, as messages show it.
std::string rangeText(const Field& field);

// The value brought into the field's range (an integer field also rounded to the nearest
// whole number); a value that is not a number becomes the bottom of the range.
double clampToField(const Field& field, double value);

// Every field of the chosen kind brought into its range.
void clampParams(TreeParams& params);

// True when every field of the chosen kind is inside its range (and whole where it must be);
// otherwise false with "<label> <value> out of range lo..hi" in `error`.
bool checkParams(const TreeParams& params, std::string& error);

const char* kindName(Kind kind);  // "branching" or "random"

}  // namespace trees
