#pragma once
// Which cells of a lattice a placed shape overlaps with positive depth, by the world's narrow phase.
#include <vector>

#include "platform/physics/TriggerGrid.h"
#include "platform/physics/bullet/NarrowPhase.h"

namespace physics {

// The inclusive cell range of an AABB; false when it misses the lattice.
bool CellRange(const TriggerGridDef& def, const btVector3& min, const btVector3& max, int& i0, int& i1, int& j0,
               int& j1);
// Appends the covered cells' indexes i + j * countX in ascending order.
void CoveredCells(const TriggerGridDef& def, const ColliderShape& cellShape, const btBoxShape& cell,
                  const PlacedShape& probe, std::vector<int>& out);

}  // namespace physics
