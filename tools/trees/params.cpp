/*
 * Each tree kind has one table of fields, and clamping, checking and range messages all work from
 * it. A Field reaches its number through the member pointer that is set, and values travel as
 * double whatever their stored type. clampParams() changes values to fit their ranges, while
 * checkParams() changes nothing and reports the first one that does not fit.
 */
#include "tools/trees/params.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace trees {
namespace {

std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// A float field holds its ends as the floats nearest the written ones (0.001f), the values
// the command line has always compared against.
double lowest(const Field& field) { return field.isInteger() ? field.lo : static_cast<float>(field.lo); }
double highest(const Field& field) { return field.isInteger() ? field.hi : static_cast<float>(field.hi); }

double Field::get(const TreeParams& p) const {
  // The pointers are tried in turn and randomInt is taken without a test, so a field with none of
  // the three set would go through a null member pointer.
  if (branchingFloat) return p.branching.*branchingFloat;
  if (branchingInt) return p.branching.*branchingInt;
  return p.random.*randomInt;
}

void Field::set(TreeParams& p, double value) const {
  if (branchingFloat) p.branching.*branchingFloat = static_cast<float>(value);
  else if (branchingInt) p.branching.*branchingInt = static_cast<int>(value);
  else p.random.*randomInt = static_cast<int>(value);
}

const std::vector<Field>& fieldsOf(Kind kind) {
  static const std::vector<Field> branching = {
      {"angle", "angle", -360.0, 360.0, &BranchingShape::angle},
      {"pieces", "pieces per fork", 1, 8, nullptr, &BranchingShape::pieces},
      {"radius", "trunk radius", 0.001, 10.0, &BranchingShape::radius},
      {"height", "trunk height", 0.001, 100.0, &BranchingShape::height},
      {"length", "branch length", 0.001, 100.0, &BranchingShape::length},
      {"cardSize", "leaf card size", 0.001, 10.0, &BranchingShape::cardSize},
  };
  static const std::vector<Field> random = {
      {"quality", "quality", 1, 64, nullptr, nullptr, &RandomShape::quality},
      {"levels", "levels", 0, 7, nullptr, nullptr, &RandomShape::levels},
      {"index", "random tree index", 0, 99, nullptr, nullptr, &RandomShape::index},
  };
  return kind == Kind::Branching ? branching : random;
}

std::string rangeText(const Field& field) {
  // The float ranges are stored as doubles; print them as the floats the user types.
  return number(static_cast<float>(field.lo)) + ".." + number(static_cast<float>(field.hi));
}

double clampToField(const Field& field, double value) {
  // NaN has to be caught first: std::clamp's comparisons with it are false, and it would come back
  // unchanged.
  if (std::isnan(value)) return lowest(field);
  // Rounding goes before clamping: 8.6 pieces becomes 9 and then 8. Halves round away from zero,
  // so 2.5 becomes 3.
  if (field.isInteger()) value = std::round(value);
  return std::clamp(value, lowest(field), highest(field));
}

void clampParams(TreeParams& params) {
  for (const Field& f : fieldsOf(params.kind)) f.set(params, clampToField(f, f.get(params)));
}

bool checkParams(const TreeParams& params, std::string& error) {
  for (const Field& f : fieldsOf(params.kind)) {
    const double v = f.get(params);
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(v >= lowest(f) && v <= highest(f))) {
      error = std::string(f.label) + " " + number(v) + " out of range " + rangeText(f);
      return false;
    }
  }
  return true;
}

const char* kindName(Kind kind) { return kind == Kind::Branching ? "branching" : "random"; }

}  // namespace trees
