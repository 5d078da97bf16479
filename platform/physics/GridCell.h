#pragma once
// One cell of a TriggerGrid, as its events name it.
namespace physics {

class TriggerGrid;

struct GridCell {
  const TriggerGrid* grid = nullptr;
  int i = 0;  // along x
  int j = 0;  // along z

  friend bool operator==(const GridCell&, const GridCell&) = default;
};

}  // namespace physics
