// A typed value is brought into its field's range (and to a whole number where the field
// counts), so that what is built is always something the exporter accepts too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/trees/params.h"

namespace {

using trees::Kind;

// The returned reference points into the sequence fieldsOf yields, so that sequence must outlive
// this call. An unknown key throws, which fails the test under that key's name.
const trees::Field& field(Kind kind, const std::string& key) {
  for (const auto& f : trees::fieldsOf(kind))
    if (key == f.key) return f;
  throw std::runtime_error("no field " + key);
}

struct Case {
  Kind kind;
  const char* key;
  double typed;
  double expected;
};

// Results are compared exactly, so a float limit is written as 0.001f widened to double, which
// differs from the double 0.001. Counting fields also round: 3.6 pieces become 4. NaN, which no
// range comparison can order, must come out as 0.
const Case kCases[] = {
    {Kind::Branching, "angle", 500.0, 360.0},
    {Kind::Branching, "angle", -1e9, -360.0},
    {Kind::Branching, "angle", 12.5, 12.5},
    {Kind::Branching, "pieces", 0.0, 1.0},
    {Kind::Branching, "pieces", 3.6, 4.0},
    {Kind::Branching, "pieces", 99.0, 8.0},
    {Kind::Branching, "radius", 0.0, static_cast<double>(0.001f)},
    {Kind::Branching, "cardSize", -2.0, static_cast<double>(0.001f)},
    {Kind::Branching, "height", 1e6, 100.0},
    {Kind::Random, "quality", 65.0, 64.0},
    {Kind::Random, "levels", -1.0, 0.0},
    {Kind::Random, "levels", 9.0, 7.0},
    {Kind::Random, "index", 100.0, 99.0},
    {Kind::Random, "index", std::numeric_limits<double>::quiet_NaN(), 0.0},
};

TEST(Clamping, TypedValuesComeIntoTheirRange) {
  for (const Case& c : kCases) {
    const auto& f = field(c.kind, c.key);
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.typed));
    const double clamped = trees::clampToField(f, c.typed);
    EXPECT_EQ(clamped, c.expected);
    // Fields other than the one set keep their defaults, so the check passes only while those
    // defaults are in range too.
    trees::TreeParams p;
    p.kind = c.kind;
    f.set(p, clamped);
    std::string error;
    EXPECT_TRUE(trees::checkParams(p, error)) << error;
  }
}

TEST(Clamping, ClampParamsBringsEveryFieldIn) {
  trees::TreeParams p;
  p.kind = Kind::Branching;
  // Each of the six values starts outside its range, so a field that clampParams skipped would
  // show in the final comparison.
  p.branching = {1000.0f, 0, -1.0f, 0.0f, 1e9f, 50.0f};
  std::string error;
  EXPECT_FALSE(trees::checkParams(p, error));
  // Although every field is wrong, the message names the angle alone.
  EXPECT_EQ(error, "angle 1000 out of range -360..360");
  trees::clampParams(p);
  EXPECT_TRUE(trees::checkParams(p, error)) << error;
  EXPECT_EQ(p.branching, (trees::BranchingShape{360.0f, 1, 0.001f, 0.001f, 100.0f, 10.0f}));
}

}  // namespace
