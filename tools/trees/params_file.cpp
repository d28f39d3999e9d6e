/*
 * Tree parameters are turned into JSON text and back, with the field tables deciding which names
 * and ranges are accepted. loadParamsFile() reads the bytes up to a size limit and hands them to
 * decodeParamsFile(). That checks the version first, because the key names depend on it, then the
 * top-level names, the kind and each shape object through readShape(). Values collect in a copy,
 * which replaces the caller's parameters only after the last check.
 */
#include "tools/trees/params_file.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

namespace trees {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 16;  // a parameter file is a few hundred bytes

// Fills `out` field by field, so a failure can leave it half changed; the caller passes a copy it
// can throw away. Unknown names are looked for first, so a misspelt key is reported as it was
// spelt, not as a missing field.
bool readShape(const json& shape, Kind kind, const char* name, TreeParams& out, std::string& error) {
  if (!shape.is_object()) {
    error = std::string("\"") + name + "\" must be an object";
    return false;
  }
  const auto& fields = fieldsOf(kind);
  for (const auto& [key, value] : shape.items()) {
    bool known = false;
    for (const Field& f : fields) known = known || key == f.key;
    if (!known) {
      error = "unknown field \"" + key + "\" in \"" + name + "\"";
      return false;
    }
  }
  for (const Field& f : fields) {
    const auto it = shape.find(f.key);
    if (it == shape.end()) {
      error = std::string("missing field \"") + f.key + "\" in \"" + name + "\"";
      return false;
    }
    if (!it->is_number()) {
      error = std::string("field \"") + f.key + "\" must be a number";
      return false;
    }
    const double v = it->get<double>();
    if (f.isInteger() && std::floor(v) != v) {
      error = std::string("field \"") + f.key + "\" must be a whole number";
      return false;
    }
    // The range is checked before set() casts the value: 1e12 for `quality` is whole, but it is
    // refused here and never reaches the cast to int, which could not hold it.
    if (!(v >= lowest(f) && v <= highest(f))) {
      std::ostringstream text;
      text << f.label << " " << v << " out of range " << rangeText(f);
      error = text.str();
      return false;
    }
    f.set(out, v);
  }
  return true;
}

// The name of each kind's object in a file of a version: version 1 called the random tree
// "fractal", as the demo calls its own random trees; version 2 calls it by its kind's name.
const char* keyOf(Kind kind, long long version) {
  if (kind == Kind::Random && version == 1) return "fractal";
  return kindName(kind);
}

}  // namespace

std::string encodeParamsFile(const TreeParams& params) {
  json shape = json::object();
  for (const Field& f : fieldsOf(params.kind)) {
    // A float widens to double without loss and is dumped with enough digits to read back as the
    // same float.
    if (f.isInteger()) shape[f.key] = static_cast<int>(f.get(params));
    else shape[f.key] = static_cast<float>(f.get(params));
  }
  json doc = {{"version", kParamsFileVersion}, {"kind", kindName(params.kind)}};
  doc[kindName(params.kind)] = shape;
  return doc.dump(2) + "\n";
}

bool decodeParamsFile(const std::string& text, TreeParams& params, std::string& error) {
  // With exceptions turned off by the false, a syntax error gives a discarded value instead.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not a JSON document";
    return false;
  }
  if (!doc.is_object()) {
    error = "the document must be a JSON object";
    return false;
  }
  const auto version = doc.find("version");
  // The number must be written as an integer: 2 passes, 2.0 and "2" do not.
  if (version == doc.end() || !version->is_number_integer()) {
    error = "missing or bad \"version\" (this program reads versions 1 and " +
            std::to_string(kParamsFileVersion) + ")";
    return false;
  }
  const long long v = version->get<long long>();
  if (v != 1 && v != kParamsFileVersion) {
    error = "version " + version->dump() + " is not supported (this program reads versions 1 and " +
            std::to_string(kParamsFileVersion) + ")";
    return false;
  }
  // A version 1 file that says "random" is refused, and so is a version 2 file that says
  // "fractal".
  const char* branchingKey = keyOf(Kind::Branching, v);
  const char* randomKey = keyOf(Kind::Random, v);
  for (const auto& [key, value] : doc.items()) {
    if (key != "version" && key != "kind" && key != branchingKey && key != randomKey) {
      error = "unknown field \"" + key + "\"";
      return false;
    }
  }
  const auto kind = doc.find("kind");
  if (kind == doc.end() || !kind->is_string() || (*kind != branchingKey && *kind != randomKey)) {
    error = std::string("\"kind\" must be \"") + branchingKey + "\" or \"" + randomKey + "\"";
    return false;
  }
  // Starts from the caller's values, so a kind whose object is absent keeps what it had.
  TreeParams read = params;
  read.kind = *kind == branchingKey ? Kind::Branching : Kind::Random;
  if (doc.find(keyOf(read.kind, v)) == doc.end()) {
    error = std::string("missing \"") + keyOf(read.kind, v) + "\" object";
    return false;
  }
  // Every kind's object that is there is read and checked, the chosen one's and the other's:
  // a damaged object is an error wherever it stands, and a sound one keeps its values.
  for (const Kind k : {Kind::Branching, Kind::Random}) {
    const auto shape = doc.find(keyOf(k, v));
    if (shape != doc.end() && !readShape(*shape, k, keyOf(k, v), read, error)) return false;
  }
  params = read;
  return true;
}

bool loadParamsFile(const std::string& path, TreeParams& params, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string text;
  char buffer[4096];
  // The last, short block makes read() fail but still has a count. A file of 5000 bytes arrives as
  // 4096 and 904, and the next read, with a count of 0, ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
      error = path + ": too large for a parameter file";
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  if (!decodeParamsFile(text, params, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace trees
