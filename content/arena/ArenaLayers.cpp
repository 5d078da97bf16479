#include "content/arena/ArenaLayers.h"

#include <initializer_list>
#include <utility>

namespace content {

physics::LayerMatrix ArenaLayers::Matrix() {
  physics::LayerMatrix matrix;
  const int arena[] = {kGroundBlock, kPlayer, kDyeObject, kItem, kZone, kGroundCell, kPlayerTrigger, kSpectator};
  for (int a : arena) {
    for (int b : arena) matrix.Set(a, b, false);
  }
  const std::pair<int, std::initializer_list<int>> rows[] = {
      {kGroundBlock, {kPlayer, kDyeObject, kSpectator}},
      {kPlayer, {kGroundBlock, kDyeObject, kItem, kZone, kGroundCell}},
      {kDyeObject, {kGroundBlock, kPlayer, kDyeObject, kItem, kZone, kGroundCell}},
      {kItem, {kPlayer, kDyeObject}},
      {kZone, {kPlayer, kDyeObject, kSpectator}},
      {kGroundCell, {kPlayer, kDyeObject}},
      {kPlayerTrigger, {kPlayerTrigger}},
      {kSpectator, {kGroundBlock, kZone}},
  };
  for (const auto& [layer, meets] : rows) {
    for (int other : meets) matrix.Set(layer, other, true);
  }
  return matrix;
}

}  // namespace content
