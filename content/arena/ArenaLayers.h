#pragma once
// The arena's physics layers and which of them meet. Layer 0 meets every layer; pairs not listed are off.
#include "platform/physics/LayerMatrix.h"

namespace content {

struct ArenaLayers {
  static constexpr int kGroundBlock = 8;  // ground collider, merged floor meshes, walls
  static constexpr int kPlayer = 9;       // players with a colour
  static constexpr int kDyeObject = 10;   // dye and reset objects
  static constexpr int kItem = 11;
  static constexpr int kZone = 12;        // pads, bumpers, force and jump zones, revert zones, stampers, wall triggers
  static constexpr int kGroundCell = 13;  // the cell lattice
  static constexpr int kPlayerTrigger = 14;  // the players' contact spheres
  static constexpr int kSpectator = 16;      // players without a colour: they stand on the ground but never paint

  // The matrix of the arena's layers; every other layer keeps meeting everything.
  static physics::LayerMatrix Matrix();
};

}  // namespace content
