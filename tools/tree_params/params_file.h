// Parameter files: a tree's kind and parameters as a small JSON document with a version,
//   {"version": 1, "kind": "fractal", "fractal": {"quality": 10, "levels": 4, "index": 0}}
// or with "kind": "branching" and a "branching" object of angle, pieces, radius, height,
// length and cardSize.
#pragma once

#include <string>

#include "tools/tree_params/tree_params.h"

namespace tree_params {

inline constexpr int kParamsFileVersion = 1;

// The document for `params` (only its kind's object), ending in a newline.
std::string encodeParamsFile(const TreeParams& params);

// Reads a document. A document that is not JSON, of another version, of an unknown kind,
// with a missing, unknown, non-numeric, fractional-where-whole or out-of-range value is
// refused: false with a one-line reason in `error`, and `params` untouched.
bool decodeParamsFile(const std::string& text, TreeParams& params, std::string& error);

// Reads and decodes the file at `path`; false with a one-line reason (naming the file) on
// failure, `params` then untouched.
bool loadParamsFile(const std::string& path, TreeParams& params, std::string& error);

}  // namespace tree_params
