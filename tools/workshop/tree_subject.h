// The exporter's subject for a parameter set: the workshop draws, counts and exports its tree
// through the exporter's own code.
#pragma once

#include "tools/tree_params/tree_params.h"
#include "tools/treeexport/export_options.h"

namespace workshop {

inline tree_export::Options subjectOf(const tree_params::TreeParams& p) {
  tree_export::Options o;
  o.subject = p.kind == tree_params::Kind::Branching ? tree_export::Subject::Branching
                                                     : tree_export::Subject::Random;
  o.branching = p.branching;
  o.random = p.random;
  return o;
}

}  // namespace workshop
