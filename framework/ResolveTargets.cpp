/*
 * Holds one shared list of resolve targets, created on first use, and hands out sorted copies of a
 * list.
 */
#include "framework/ResolveTargets.h"

#include <algorithm>

namespace framework {

ResolveTargets& ResolveTargets::Global() {
  static ResolveTargets list;
  return list;
}

std::vector<ResolveTarget> ResolveTargets::Sorted() const {
  std::vector<ResolveTarget> sorted = targets_;
  // Stable, so equal orders keep their list order: A2, B1, C2 becomes B1, A2, C2.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ResolveTarget& a, const ResolveTarget& b) { return a.order < b.order; });
  return sorted;
}

}  // namespace framework
