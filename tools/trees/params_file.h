// Parameter files: a tree's kind and parameters as a small JSON document with a version,
//   {"version": 2, "kind": "random", "random": {"quality": 10, "levels": 4, "index": 0}}
// or with "kind": "branching" and a "branching" object of angle, pieces, radius, height,
// length and cardSize. Version 1 files, which named the random kind and its object "fractal",
// are read as well and give the same trees.
#pragma once

#include <string>

#include "tools/trees/params.h"

namespace trees {

inline constexpr int kParamsFileVersion = 2;  // the version written; 1 is read too

// The document for `params` (only its kind's object), ending in a newline.
std::string encodeParamsFile(const TreeParams& params);

// Reads a document. A document that is not JSON, of another version, of an unknown kind,
// with a missing, unknown, non-numeric, fractional-where-whole or out-of-range value (in the
// chosen kind's object or in the other kind's, when that is there too) is refused: false with a one-line reason in `error`, and `params` untouched.
bool decodeParamsFile(const std::string& text, TreeParams& params, std::string& error);

// Reads and decodes the file at `path`; false with a one-line reason (naming the file) on
// failure, `params` then untouched.
bool loadParamsFile(const std::string& path, TreeParams& params, std::string& error);

}  // namespace trees
