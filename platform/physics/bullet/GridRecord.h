#pragma once
// The world's side of one TriggerGrid: its cell shape and, per collider, the cells it covered at the
// last step, as a sorted list of cell indexes.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/physics/bullet/Bullet.h"

namespace physics {

class WorldState;

struct GridRecord {
  GridRecord(WorldState& w, TriggerGrid& g, int sequence)
      : world(&w),
        grid(&g),
        def(g.Def()),
        seq(sequence),
        cellShape(ColliderShape::Box(g.Def().cellSize * 0.5f)),
        btCell(std::make_unique<btBoxShape>(ToBt(g.Def().cellSize * 0.5f))) {
    btCell->setMargin(0.0f);
  }

  // Cleared by the grid's destructor and by the world's.
  static void Unlink(TriggerGrid& g) { g.record_ = nullptr; }
  static void Link(TriggerGrid& g, GridRecord& r) { g.record_ = &r; }

  struct Cover {
    engine::Ref<Collider> collider;
    std::vector<int> cells;  // ascending
  };

  WorldState* world;
  TriggerGrid* grid;  // null once the grid is destroyed
  TriggerGridDef def;
  int seq;  // creation order, for the dispatch
  ColliderShape cellShape;
  std::unique_ptr<btBoxShape> btCell;
  std::map<int, Cover> covers;  // by collider instance id
};

}  // namespace physics
