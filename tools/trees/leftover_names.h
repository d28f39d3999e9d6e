// The names durable file replacement gives its own files beside a target, and clearing those
// that a replacement which no longer runs (killed, or cut off by a power loss) left behind.
//
// New content is written to "<target>.tmp.<pid>.XXXXXX" and an earlier file is kept as
// "<target>.old.<pid>.XXXXXX", where <pid> is the writing process and XXXXXX six letters or
// digits, so that a leftover tells which file it belongs to and whether its writer still runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trees::leftover_names {

enum class Kind { Temporary, Kept };

// The name's pattern for mkstemp: ends in XXXXXX.
std::string pattern(const std::string& target, Kind kind);
// The pattern with its XXXXXX filled with random letters and digits.
std::string randomName(const std::string& target, Kind kind);

// The writer's pid when `name` is one of our names beside a target named `targetName` (names
// without folders); 0 otherwise.
pid_t writerOf(const std::string& name, const std::string& targetName);

// Removes, beside each target, the files of our names whose writer no longer runs. Names of
// ours with a running writer, and every other name, are left. Best effort: what cannot be
// read or removed is left for a later run.
void removeStale(const std::vector<std::string>& targets);

}  // namespace trees::leftover_names
