#pragma once
// A host and one guest over the in-memory transport at a latency of 3 frames, both with a 30 x 30 arena
// floor, the arena's layers and the real templates; frames of 0.02 s (one physics step each).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Node.h"
#include "systems/enums/ColorType.h"
#include "tests/support/PhysicsOracle.h"
#include "tests/support/SessionWorld.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {
class PlayerController;
}

namespace testsupport {

class ArenaFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;
  static constexpr int kCells = 30;

  void SetUp() override { Start(); }
  void TearDown() override;
  // Forms the session; SetUp does it with no options.
  void Start(const std::function<void(SessionPeerOptions&)>& edit = {});

  SessionPeer& Host() { return world->Host(); }
  SessionPeer& Guest() { return world->Guest(1); }
  void Frame(int frames = 1);
  // Steps until `done` holds on every frame checked; false after `frames`.
  bool FrameUntil(const std::function<bool()>& done, int frames = 200);

  // The template's pooled root spawned by the host, or null.
  utility::PoolableObject* Spawn(const std::string& name, engine::Vec3 at,
                                 engine::Quat rotation = engine::Quat::Identity());
  // The guest's copy of a host object (after the spawn reached it), or null.
  template <class T>
  T* GuestCopy(const utility::PoolableObject& hostObject);
  engine::Node* GuestNode(const utility::PoolableObject& hostObject);
  // Out of the pool on that peer.
  static bool Out(const engine::Node* node);

  // The cells of one colour on a peer's grid.
  std::set<CellIndex> CellsOf(SessionPeer& peer, systems::ColorType colour);
  int PaintedCells(SessionPeer& peer);
  // The cells of the host's lattice whose box a sphere overlaps.
  std::set<CellIndex> SphereCells(engine::Vec3 centre, double radius);
  // How close the sphere comes to touching or leaving a cell: the smallest |distance - radius|.
  double SphereMargin(engine::Vec3 centre, double radius);
  // A computer player of the host in `seat` with `colour`, standing far from the floor's centre.
  gameplay::PlayerController* Computer(int seat, systems::ColorType colour);

  std::unique_ptr<SessionWorld> world;
};

}  // namespace testsupport

namespace testsupport {

template <class T>
T* ArenaFixture::GuestCopy(const utility::PoolableObject& hostObject) {
  engine::Node* node = GuestNode(hostObject);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace testsupport
