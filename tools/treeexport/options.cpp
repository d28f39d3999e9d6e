/*
 * Turns the command line into an Options. parseOptions walks the arguments once, storing values as
 * it meets them, then checks what can only be judged at the end: which trees were asked for
 * together, and the output path. Single numbers go through readIn, which joins a parser to a range
 * check; the lists of --branching and --random go through parseFields, which takes labels and
 * ranges from trees::fieldsOf. A helper that refuses its input leaves the reason in `error`, and
 * parsing stops there.
 */
#include "tools/treeexport/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tools/trees/params_file.h"
#include "tools/trees/writers.h"

namespace treeexport {
namespace {

// The demo's texture folder of this source tree, unless --data names another.
#ifndef TREEEXPORT_DATA_DIR
#define TREEEXPORT_DATA_DIR "."
#endif

// The whole text has to be a number: strtol stops at the first character it cannot use, so "12x"
// leaves `end` on the x and is refused.
bool parseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so an older error would make a good
  // number look bad.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The bounds also make the cast to int below lossless where long is wider.
  if (errno != 0 || *end != '\0' || v < -1'000'000 || v > 1'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  // strtof accepts "nan" and "inf" without an error. A NaN would then pass the range check in
  // readIn, since both of its comparisons are false for NaN.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Empty parts are kept: "3,,5" gives three parts, the middle one empty, which the number parsers
// then refuse. Empty text gives one empty part.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(',', start);
    // For the last part `at` is npos, and the huge count that results makes substr take all that
    // is left.
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Reads a number with `parse` and checks its range; `what` names it in the message.
template <typename T>
bool readIn(bool (*parse)(const std::string&, T&), const std::string& text, T lo, T hi,
            const std::string& what, T& out, std::string& error) {
  if (!parse(text, out)) {
    error = "bad value for " + what + ": " + text;
    return false;
  }
  // Both ends of the range are allowed. `out` already holds the value here, so after a false
  // return it may be out of range.
  if (out < lo || out > hi) {
    std::ostringstream range;
    range << lo << ".." << hi;
    error = what + " " + text + " out of range " + range.str();
    return false;
  }
  return true;
}

bool intIn(const std::string& text, int lo, int hi, const std::string& what, int& out,
           std::string& error) {
  return readIn(parseInt, text, lo, hi, what, out, error);
}

bool floatIn(const std::string& text, float lo, float hi, const std::string& what, float& out,
             std::string& error) {
  return readIn(parseFloat, text, lo, hi, what, out, error);
}

// Reads the comma-separated values of `fields`' first fields in order: at least `required`
// of them, and only a count that `allowed` lists.
bool parseFields(const std::string& value, trees::Kind kind, std::vector<std::size_t> allowed,
                 const std::string& usage, trees::TreeParams& params, std::string& error) {
  const auto parts = split(value);
  // The counts in `allowed` must not exceed the number of fields of this kind, because fields[i]
  // below is not checked.
  if (std::find(allowed.begin(), allowed.end(), parts.size()) == allowed.end()) {
    error = usage;
    return false;
  }
  const auto& fields = trees::fieldsOf(kind);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const trees::Field& f = fields[i];
    if (f.isInteger()) {
      int v = 0;
      if (!intIn(parts[i], static_cast<int>(f.lo), static_cast<int>(f.hi), f.label, v, error)) return false;
      f.set(params, v);
    } else {
      float v = 0.0f;
      if (!floatIn(parts[i], static_cast<float>(f.lo), static_cast<float>(f.hi), f.label, v, error))
        return false;
      // Fields are set one by one, so when a later value is refused `params` keeps the earlier
      // ones; callers therefore pass a scratch copy.
      f.set(params, v);
    }
  }
  return true;
}

bool parseBranching(const std::string& value, trees::BranchingShape& shape, std::string& error) {
  trees::TreeParams params;
  // Starting from the current shape lets a short list keep the remaining values, and `shape` is
  // replaced only when the whole list was good.
  params.branching = shape;
  // Two, five or six values are taken; three or four would leave the optional middle group
  // incomplete and get the usage message.
  if (!parseFields(value, trees::Kind::Branching, {2, 5, 6},
                   "--branching takes ANGLE,PIECES or ANGLE,PIECES,RADIUS,HEIGHT,LENGTH[,CARD]",
                   params, error))
    return false;
  shape = params.branching;
  return true;
}

bool parseRandom(const std::string& value, trees::RandomShape& shape, std::string& error) {
  trees::TreeParams params;
  params.random = shape;
  if (!parseFields(value, trees::Kind::Random, {2, 3},
                   "--random takes QUALITY,LEVELS or QUALITY,LEVELS,INDEX", params, error))
    return false;
  shape = params.random;
  return true;
}

// A parameter file gives a tree made from parameters, as the workshop saved it.
bool readParams(const std::string& path, Options& o, bool& branching, bool& random,
                std::string& error) {
  trees::TreeParams params;
  if (!trees::loadParamsFile(path, params, error)) return false;
  branching = params.kind == trees::Kind::Branching;
  random = !branching;
  // Both shapes are copied whichever kind the file holds; the two flags tell the caller which one
  // counts.
  o.subject.branching = params.branching;
  o.subject.random = params.random;
  return true;
}

}  // namespace

const char* usageText() {
  return "usage: treeexport (--static N | --fractal N\n"
         "                  | --branching ANGLE,PIECES[,RADIUS,HEIGHT,LENGTH[,CARD]]\n"
         "                  | --random QUALITY,LEVELS[,INDEX] | --params FILE.json\n"
         "                  | --scene [--static N] [--fractal N])\n"
         "                  [--lods] [--data DIR] --out FILE.glb|FILE.obj\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  o = {};
  o.dataDir = TREEEXPORT_DATA_DIR;
  bool scene = false, staticGiven = false, fractalGiven = false, branching = false, random = false;
  int madeTrees = 0;  // --branching, --random and --params each give one
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      // Returns before the closing checks, so --help needs neither a tree nor an output; a bad
      // argument ahead of it is still refused first.
      o.help = true;
      return true;
    }
    if (flag == "--scene") {
      scene = true;
      continue;
    }
    if (flag == "--lods") {
      o.lods = true;
      continue;
    }
    const bool known = flag == "--static" || flag == "--fractal" || flag == "--branching" ||
                       flag == "--random" || flag == "--params" || flag == "--data" || flag == "--out" ||
                       flag == "-o";
    if (!known) {
      error = "unknown option " + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = "missing value after " + flag;
      return false;
    }
    // The next argument is taken as it stands, even with a leading dash, so "--static -1" is
    // reported as out of range and not as an unknown option.
    const std::string value = argv[++i];
    bool ok = true;
    if (flag == "--static") {
      ok = intIn(value, 0, 2, "static tree index", o.subject.staticIndex, error);
      staticGiven = true;
    } else if (flag == "--fractal") {
      ok = intIn(value, 0, 4, "fractal tree index", o.subject.fractalIndex, error);
      fractalGiven = true;
    } else if (flag == "--branching") {
      ok = parseBranching(value, o.subject.branching, error);
      branching = true;
      ++madeTrees;
    } else if (flag == "--random") {
      ok = parseRandom(value, o.subject.random, error);
      random = true;
      ++madeTrees;
    } else if (flag == "--params") {
      bool fileBranching = false, fileRandom = false;
      ok = readParams(value, o, fileBranching, fileRandom, error);
      // Joined with the earlier flags, so that a file of one kind does not wipe out a --branching
      // or --random already seen.
      branching = branching || fileBranching;
      random = random || fileRandom;
      ++madeTrees;
    } else if (flag == "--data") {
      o.dataDir = value;
    } else {
      o.output = value;
    }
    if (!ok) return false;
  }
  // A repeated --static counts once and its last value wins, while each --branching, --random or
  // --params adds one: two --random give 2 and are refused below.
  const int treeCount = staticGiven + fractalGiven + madeTrees;
  if (scene) {
    if (o.lods) {
      error = "--lods takes one tree, not --scene";
      return false;
    }
    if (branching || random) {
      error = "--scene takes only --static and --fractal";
      return false;
    }
    // No tree count is needed here: an index not given keeps its default.
    o.subject.choice = trees::Choice::Scene;
  } else if (treeCount != 1) {
    error = treeCount == 0 ? "missing tree: give --static, --fractal, --branching, --random, --params or --scene"
                       : "give only one of --static, --fractal, --branching, --random, --params";
    return false;
  } else {
    // Exactly one tree was given at this point, so the order of these tests does not affect the
    // choice.
    o.subject.choice = staticGiven ? trees::Choice::Static
                       : fractalGiven ? trees::Choice::Fractal
                       : branching    ? trees::Choice::Branching
                                      : trees::Choice::Random;
  }
  if (o.output.empty()) {
    error = "missing value: --out FILE";
    return false;
  }
  // Only the extension is being tested; the format found is not passed on.
  trees::Format format;
  if (!trees::formatOf(o.output, format)) {
    error = "unknown extension of " + o.output + " (use .glb or .obj)";
    return false;
  }
  return true;
}

}  // namespace treeexport
