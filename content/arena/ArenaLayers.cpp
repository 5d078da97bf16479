#include "content/arena/ArenaLayers.h"

#include <vector>

namespace content {

physics::LayerMatrix ArenaLayers::Matrix() {
  physics::LayerMatrix matrix;
  const int arena[] = {kGroundBlock, kPlayer, kDyeObject, kItem, kZone, kGroundCell, kPlayerTrigger, kSpectator};
  for (int a : arena) {
    for (int b : arena) matrix.Set(a, b, false);
  }
  struct Row {
    int layer;
    std::vector<int> meets;
  };
  const Row rows[] = {
      {kGroundBlock, {kPlayer, kDyeObject, kSpectator}},
      {kPlayer, {kGroundBlock, kDyeObject, kItem, kZone, kGroundCell}},
      {kDyeObject, {kGroundBlock, kPlayer, kDyeObject, kItem, kZone, kGroundCell}},
      {kItem, {kPlayer, kDyeObject}},
      {kZone, {kPlayer, kDyeObject, kSpectator}},
      {kGroundCell, {kPlayer, kDyeObject}},
      {kPlayerTrigger, {kPlayerTrigger}},
      {kSpectator, {kGroundBlock, kZone}},
  };
  for (const Row& row : rows) {
    for (int other : row.meets) matrix.Set(row.layer, other, true);
  }
  return matrix;
}

}  // namespace content
