// Parameter files: what is saved reads back as the same tree, and a bad file is refused with
// a clear reason and changes nothing.
#include <gtest/gtest.h>

#include "tools/tree_params/params_file.h"

namespace {

using tree_params::Kind;
using tree_params::TreeParams;

TEST(ParamsFile, SavedParametersReadBackExactly) {
  TreeParams branching;
  branching.kind = Kind::Branching;
  // The comparison below is exact, so the file must carry enough digits to restore each float:
  // 0.123456f cut to 0.1235 would read back as another value.
  branching.branching = {-33.3f, 7, 0.123456f, 4.2f, 99.9f, 0.001f};
  TreeParams fractal;
  fractal.kind = Kind::Fractal;
  // 64 and 7 are the upper limits that the error messages give for quality and levels, so this
  // also checks that the limits themselves are accepted.
  fractal.random = {64, 7, 99};
  for (const TreeParams& p : {branching, fractal}) {
    TreeParams read;
    // Starts from the other kind, so that a decoder that leaves the kind alone cannot pass.
    read.kind = p.kind == Kind::Branching ? Kind::Fractal : Kind::Branching;
    std::string error;
    ASSERT_TRUE(tree_params::decodeParamsFile(tree_params::encodeParamsFile(p), read, error)) << error;
    EXPECT_EQ(read.kind, p.kind);
    if (p.kind == Kind::Branching) EXPECT_EQ(read.branching, p.branching);
    else EXPECT_EQ(read.random, p.random);
  }
}

TEST(ParamsFile, FileNamesItsVersionAndKind) {
  TreeParams p;
  const std::string text = tree_params::encodeParamsFile(p);
  EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"kind\": \"fractal\""), std::string::npos) << text;
  // Only the section of the chosen kind may be written; the other kind's name must not appear at
  // all.
  EXPECT_EQ(text.find("branching"), std::string::npos) << text;
}

struct BadFile {
  const char* text;
  const char* reason;  // a part of the message
};

// Some rows have a second fault, which fixes the order of the checks: the "colour" row also lacks
// its "fractal" section, yet the unknown field must be the one reported. In the last row 1e300 is
// too large for a float, and the message must still quote it, so the range check has to see the
// value before it is narrowed.
const BadFile kBadFiles[] = {
    {"", "not a JSON document"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {", "not a JSON document"},
    {"[1, 2]", "must be a JSON object"},
    {"{\"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}", "version"},
    {"{\"version\": 2, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}",
     "version 2 is not supported"},
    {"{\"version\": \"1\", \"kind\": \"fractal\"}", "bad \"version\""},
    {"{\"version\": 1, \"kind\": \"oak\"}", "\"kind\" must be"},
    {"{\"version\": 1, \"kind\": \"fractal\"}", "missing \"fractal\""},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": 3}", "must be an object"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4}}",
     "missing field \"index\""},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4, \"index\": 0, \"x\": 1}}",
     "unknown field \"x\""},
    {"{\"version\": 1, \"kind\": \"fractal\", \"colour\": 1}", "unknown field \"colour\""},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": \"10\", \"levels\": 4, \"index\": 0}}",
     "must be a number"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4.5, \"index\": 0}}",
     "must be a whole number"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 8, \"index\": 0}}",
     "levels 8 out of range 0..7"},
    {"{\"version\": 1, \"kind\": \"branching\", \"branching\": {\"angle\": 40, \"pieces\": 4, \"radius\": 0,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}}",
     "trunk radius 0 out of range 0.001..10"},
    {"{\"version\": 1, \"kind\": \"branching\", \"branching\": {\"angle\": 1e300, \"pieces\": 4, \"radius\": 1,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}}",
     "angle 1e+300 out of range -360..360"},
};

TEST(ParamsFile, BadFilesAreRefusedWithAReasonAndChangeNothing) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.text);
    TreeParams p;
    // Most rows name the fractal kind, so a decoder that stored the kind before it found the error
    // would make p differ from the copy taken here.
    p.kind = Kind::Branching;
    p.branching.angle = 12.0f;
    const TreeParams before = p;
    std::string error;
    EXPECT_FALSE(tree_params::decodeParamsFile(bad.text, p, error));
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    // The message has to fit on one line, because the exporter's tests count exactly one newline
    // in its error output.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(p, before);
  }
}

TEST(ParamsFile, MissingFileIsNamedInTheMessage) {
  TreeParams p;
  std::string error;
  EXPECT_FALSE(tree_params::loadParamsFile("/no/such/tree.json", p, error));
  EXPECT_EQ(error, "cannot read /no/such/tree.json");
}

}  // namespace
