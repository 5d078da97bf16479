#pragma once
// A host in a running match (scripted rules) over a walled arena floor, with the arena's layer table.
// Gives released players, the local one autoplayed on request.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Vec3.h"
#include "tests/support/SessionWorld.h"

namespace gameplay {
class PlayerController;
}

namespace testsupport {

class PlayerArenaWorld {
 public:
  struct Options {
    float sizeX = 30.0f;
    float sizeZ = 20.0f;
    bool walls = true;
    bool autoplay = false;
  };
  explicit PlayerArenaWorld(Options options);

  SessionWorld& World() { return world_; }
  SessionPeer& Host() { return world_.Host(); }
  // The host's own player (seat 0).
  gameplay::PlayerController* Local();
  // A computer player in `seat`, created and started (parked in the lobby).
  gameplay::PlayerController* CreateComputer(int seat);
  // Makes the player dynamic at `at` (its command reaches the host at the next frame).
  void Release(gameplay::PlayerController& player, engine::Vec3 at);

  // Steps a fixed frame time.
  void Step(double dt) { world_.Host().Step(dt); }

 private:
  static void BuildArena(const Options& options);
  SessionWorld world_;
};

}  // namespace testsupport
