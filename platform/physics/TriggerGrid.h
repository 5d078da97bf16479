#pragma once
// A regular lattice of unrotated trigger boxes answered by exact geometry instead of one collision object
// per cell. Pairs are a collider and a cell under the world's rules: the collider is enabled, has a size
// and is on a body (dynamic or kinematic), the layer matrix lets its layer meet the grid's, and its shape
// overlaps the cell with positive depth. They are found at step 4 with the collider pairs, at the poses
// the step began with, and reach ContactListener::OnGridCellBegin and OnGridCellEnd in the same sorted
// dispatch: after the receiver's collider deliveries, ends first, each in cell order. There is no stay.
//
// The grid joins the world at its next step; destroying it drops its pairs without events.
#include <string>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/physics/GridCell.h"

namespace physics {

class PhysicsWorld;
struct GridRecord;

struct TriggerGridDef {
  engine::Vec3 origin;  // the minimum corner of cell (0, 0)
  engine::Vec3 cellSize{1.0f, 1.0f, 1.0f};
  int countX = 0;
  int countZ = 0;
  int layer = 0;
  std::string tag;
};

class TriggerGrid {
 public:
  TriggerGrid(PhysicsWorld& world, const TriggerGridDef& def);
  ~TriggerGrid();
  TriggerGrid(const TriggerGrid&) = delete;
  TriggerGrid& operator=(const TriggerGrid&) = delete;

  const TriggerGridDef& Def() const { return def_; }
  const std::string& Tag() const { return def_.tag; }
  int CountX() const { return def_.countX; }
  int CountZ() const { return def_.countZ; }
  bool Contains(int i, int j) const { return i >= 0 && j >= 0 && i < def_.countX && j < def_.countZ; }
  engine::Vec3 CellCenter(int i, int j) const;

  // The cells that a box overlaps with positive depth, in index order i + j * countX. Clears `out` first.
  void QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation, std::vector<GridCell>& out) const;

 private:
  friend struct GridRecord;
  TriggerGridDef def_;
  GridRecord* record_ = nullptr;  // null once the world is gone
};

}  // namespace physics
