#include "platform/physics/TriggerGrid.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/GridGeometry.h"
#include "platform/physics/bullet/GridRecord.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {

TriggerGrid::TriggerGrid(PhysicsWorld& world, const TriggerGridDef& def) : def_(def) {
  if (def_.countX < 0) def_.countX = 0;
  if (def_.countZ < 0) def_.countZ = 0;
  world.State().AddGrid(*this);
}

TriggerGrid::~TriggerGrid() {
  if (record_ != nullptr) record_->world->RemoveGrid(*record_);
}

engine::Vec3 TriggerGrid::CellCenter(int i, int j) const {
  return {def_.origin.x + def_.cellSize.x * (static_cast<float>(i) + 0.5f), def_.origin.y + def_.cellSize.y * 0.5f,
          def_.origin.z + def_.cellSize.z * (static_cast<float>(j) + 0.5f)};
}

void TriggerGrid::QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                           std::vector<GridCell>& out) const {
  out.clear();
  const ColliderShape probeShape = ColliderShape::Box(halfExtents);
  if (probeShape.IsDegenerate()) return;
  btBoxShape probeBox(ToBt(halfExtents));
  probeBox.setMargin(0.0f);
  const ColliderShape cellShape = ColliderShape::Box(def_.cellSize * 0.5f);
  btBoxShape cell(ToBt(def_.cellSize * 0.5f));
  cell.setMargin(0.0f);
  const PlacedShape probe{&probeShape, &probeBox, btTransform(ToBt(rotation.Normalized()), ToBt(center))};
  std::vector<int> cells;
  CoveredCells(def_, cellShape, cell, probe, cells);
  out.reserve(cells.size());
  for (int index : cells) out.push_back({this, index % def_.countX, index / def_.countX});
}

}  // namespace physics
