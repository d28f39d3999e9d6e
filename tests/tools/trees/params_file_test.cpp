// Parameter files: what is saved reads back as the same tree, and a bad file is refused with
// a clear reason and changes nothing.
#include <gtest/gtest.h>

#include "tools/trees/params_file.h"

namespace {

using trees::Kind;
using trees::TreeParams;

// Each tree goes through encodeParamsFile and straight back through decodeParamsFile, in memory
// and without touching the disk. The shapes are compared with plain equality and no tolerance.
// Values such as -33.3f and 0.123456f have no exact binary form, so the text must carry enough
// digits for each float to come back unchanged.
TEST(ParamsFile, SavedParametersReadBackExactly) {
  TreeParams branching;
  branching.kind = Kind::Branching;
  branching.branching = {-33.3f, 7, 0.123456f, 4.2f, 99.9f, 0.001f};
  TreeParams random;
  random.kind = Kind::Random;
  // 64 and 7 are the upper ends of the ranges the decoder reports for quality (1..64) and levels
  // (0..7), so this also shows that the limits themselves are accepted.
  random.random = {64, 7, 99};
  for (const TreeParams& p : {branching, random}) {
    TreeParams read;
    // Starts from the opposite kind, so a decoder that forgot to set the kind could not pass by
    // luck.
    read.kind = p.kind == Kind::Branching ? Kind::Random : Kind::Branching;
    std::string error;
    ASSERT_TRUE(trees::decodeParamsFile(trees::encodeParamsFile(p), read, error)) << error;
    EXPECT_EQ(read.kind, p.kind);
    // Only the chosen kind's shape is compared, because a random tree's file, for one, does not
    // carry the branching values.
    if (p.kind == Kind::Branching) EXPECT_EQ(read.branching, p.branching);
    else EXPECT_EQ(read.random, p.random);
  }
}

// The parameters are left at their defaults, so the expected "random" also pins the default kind.
// The searches include the space after each colon and so depend on the layout of the written text,
// not just on its JSON meaning.
TEST(ParamsFile, FileNamesItsVersionAndKind) {
  TreeParams p;
  const std::string text = trees::encodeParamsFile(p);
  EXPECT_NE(text.find("\"version\": 2"), std::string::npos) << text;
  EXPECT_NE(text.find("\"kind\": \"random\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"random\": {"), std::string::npos) << text;
  // The search covers the whole text, so the unused kind may appear neither as a key nor as a
  // value.
  EXPECT_EQ(text.find("branching"), std::string::npos) << text;
  EXPECT_EQ(text.find("fractal"), std::string::npos) << text;
}

// Files saved before the random kind had its own name (version 1, where it was "fractal")
// still load, as the same trees.
TEST(ParamsFile, VersionOneFilesLoadAsTheSameTrees) {
  struct Case {
    const char* text;
    TreeParams expected;
  };
  TreeParams random;
  random.kind = Kind::Random;
  random.random = {12, 5, 3};
  TreeParams branching;
  branching.kind = Kind::Branching;
  // These fractions are exact in binary, so equality does not hinge on how decimals are rounded.
  // The height is written as a bare 4 in the file and must still load as the float 4.0.
  branching.branching = {-20.5f, 3, 0.5f, 4.0f, 2.25f, 0.125f};
  const Case cases[] = {
      {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 12, \"levels\": 5, \"index\": 3}}",
       random},
      {"{\"version\": 1, \"kind\": \"branching\", \"branching\": {\"angle\": -20.5, \"pieces\": 3, \"radius\": 0.5,"
       " \"height\": 4, \"length\": 2.25, \"cardSize\": 0.125}}",
       branching},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TreeParams read;
    read.kind = c.expected.kind == Kind::Branching ? Kind::Random : Kind::Branching;
    std::string error;
    ASSERT_TRUE(trees::decodeParamsFile(c.text, read, error)) << error;
    EXPECT_EQ(read.kind, c.expected.kind);
    if (read.kind == Kind::Branching) EXPECT_EQ(read.branching, c.expected.branching);
    else EXPECT_EQ(read.random, c.expected.random);
  }
}

// A file may carry both kinds' objects; the other kind's values are kept with the chosen one.
TEST(ParamsFile, OtherKindsSoundObjectIsReadToo) {
  TreeParams read;
  std::string error;
  ASSERT_TRUE(trees::decodeParamsFile(
      "{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": 9, \"levels\": 3, \"index\": 1},"
      " \"branching\": {\"angle\": 10, \"pieces\": 2, \"radius\": 1, \"height\": 2, \"length\": 3, \"cardSize\": 0.5}}",
      read, error))
      << error;
  EXPECT_EQ(read.kind, Kind::Random);
  // The extra parentheses keep the commas inside the braces from being taken as separate macro
  // arguments.
  EXPECT_EQ(read.random, (trees::RandomShape{9, 3, 1}));
  EXPECT_EQ(read.branching, (trees::BranchingShape{10.0f, 2, 1.0f, 2.0f, 3.0f, 0.5f}));
}

struct BadFile {
  const char* text;
  const char* reason;  // a part of the message
};

// Some rows have more than one fault and so fix which is reported first: the "colour" row also
// lacks its "random" object, yet the unknown field must be named. Range rows sit at or near the
// edge, such as levels 8 against 0..7. The angle 1e300 is too large for a float, so it must be
// checked and printed before it is narrowed.
const BadFile kBadFiles[] = {
    {"", "not a JSON document"},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {", "not a JSON document"},
    {"[1, 2]", "must be a JSON object"},
    {"{\"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}", "version"},
    {"{\"version\": 3, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}",
     "version 3 is not supported"},
    {"{\"version\": \"2\", \"kind\": \"random\"}", "bad \"version\""},
    {"{\"version\": 2, \"kind\": \"oak\"}", "\"kind\" must be \"branching\" or \"random\""},
    // Each version knows the random kind by its own name only.
    {"{\"version\": 2, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}",
     "unknown field \"fractal\""},
    {"{\"version\": 1, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4, \"index\": 0}}",
     "unknown field \"random\""},
    {"{\"version\": 2, \"kind\": \"random\"}", "missing \"random\""},
    {"{\"version\": 1, \"kind\": \"fractal\"}", "missing \"fractal\""},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": 3}", "must be an object"},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4}}",
     "missing field \"index\""},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4, \"index\": 0, \"x\": 1}}",
     "unknown field \"x\""},
    {"{\"version\": 2, \"kind\": \"random\", \"colour\": 1}", "unknown field \"colour\""},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": \"10\", \"levels\": 4, \"index\": 0}}",
     "must be a number"},
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4.5, \"index\": 0}}",
     "must be a whole number"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 8, \"index\": 0}}",
     "levels 8 out of range 0..7"},
    {"{\"version\": 2, \"kind\": \"branching\", \"branching\": {\"angle\": 40, \"pieces\": 4, \"radius\": 0,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}}",
     "trunk radius 0 out of range 0.001..10"},
    {"{\"version\": 2, \"kind\": \"branching\", \"branching\": {\"angle\": 1e300, \"pieces\": 4, \"radius\": 1,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}}",
     "angle 1e+300 out of range -360..360"},
    // The other kind's object, when it is there, is checked as strictly as the chosen one's.
    {"{\"version\": 2, \"kind\": \"random\", \"random\": {\"quality\": 10, \"levels\": 4, \"index\": 0},"
     " \"branching\": \"garbage\"}",
     "\"branching\" must be an object"},
    {"{\"version\": 1, \"kind\": \"fractal\", \"fractal\": {\"quality\": 10, \"levels\": 4, \"index\": 0},"
     " \"branching\": {\"angle\": 40}}",
     "missing field \"pieces\" in \"branching\""},
    {"{\"version\": 2, \"kind\": \"branching\", \"branching\": {\"angle\": 40, \"pieces\": 4, \"radius\": 1,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}, \"random\": {\"quality\": 0, \"levels\": 4, \"index\": 0}}",
     "quality 0 out of range 1..64"},
    {"{\"version\": 1, \"kind\": \"branching\", \"branching\": {\"angle\": 40, \"pieces\": 4, \"radius\": 1,"
     " \"height\": 3.6, \"length\": 1.75, \"cardSize\": 0.15}, \"fractal\": [1]}",
     "\"fractal\" must be an object"},
};

TEST(ParamsFile, BadFilesAreRefusedWithAReasonAndChangeNothing) {
  for (const BadFile& bad : kBadFiles) {
    // Adds the row's text to any failure, since every row fails at the same statements.
    SCOPED_TRACE(bad.text);
    TreeParams p;
    p.kind = Kind::Branching;
    // No row holds the angle 12, so an angle copied into p before the refusal would show in the
    // final comparison.
    p.branching.angle = 12.0f;
    const TreeParams before = p;
    std::string error;
    // Expectations rather than assertions, so one failing row does not hide the rows after it.
    EXPECT_FALSE(trees::decodeParamsFile(bad.text, p, error));
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    // The reason must stay on one line, even when the fault is in the JSON syntax.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(p, before);
  }
}

TEST(ParamsFile, MissingFileIsNamedInTheMessage) {
  TreeParams p;
  std::string error;
  EXPECT_FALSE(trees::loadParamsFile("/no/such/tree.json", p, error));
  // The whole message is compared here, not a part of it, so any change of wording in
  // loadParamsFile breaks this test.
  EXPECT_EQ(error, "cannot read /no/such/tree.json");
}

}  // namespace
