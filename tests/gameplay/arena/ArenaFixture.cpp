#include "tests/gameplay/arena/ArenaFixture.h"

#include <cmath>
#include <limits>

#include "content/arena/ArenaLayers.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerGrid.h"
#include "utility/pool/PoolableObject.h"

namespace testsupport {

void ArenaFixture::Start(const std::function<void(SessionPeerOptions&)>& edit) {
  world = std::make_unique<SessionWorld>(SessionTransport::MemoryLatency3, 2, [&](int, SessionPeerOptions& o) {
    if (edit) edit(o);
  });
  ASSERT_TRUE(world->Form());
  for (int i = 0; i < 2; ++i) {
    world->Peer(i).Do([&] {
      physics::PhysicsWorld::Current().SetLayerMatrix(content::ArenaLayers::Matrix());
      world->Peer(i).Ground().GenerateOrReset({kCells, kCells});
    });
  }
}

void ArenaFixture::TearDown() {
  if (!world) return;
  const std::vector<std::string> errors = world->UnexpectedErrors();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

void ArenaFixture::Frame(int frames) {
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < world->PeerCount(); ++i) world->Peer(i).Step(kFrame);
  }
}

bool ArenaFixture::FrameUntil(const std::function<bool()>& done, int frames) {
  for (int f = 0; f < frames; ++f) {
    if (done()) return true;
    Frame();
  }
  return done();
}

utility::PoolableObject* ArenaFixture::Spawn(const std::string& name, engine::Vec3 at, engine::Quat rotation) {
  return Host().Do([&]() -> utility::PoolableObject* {
    engine::Template* t = engine::Template::Find(name);
    if (t == nullptr) return nullptr;
    auto* source = t->Root().GetComponent<utility::PoolableObject>();
    return Host().Rules()->GenerateItemOnServer(source, at, rotation);
  });
}

engine::Node* ArenaFixture::GuestNode(const utility::PoolableObject& hostObject) {
  const auto* id = hostObject.GetComponent<net::NetIdentity>();
  if (id == nullptr) return nullptr;
  return Guest().Do([&]() -> engine::Node* {
    net::NetIdentity* copy = Guest().Client().FindObject(id->networkId);
    return copy != nullptr ? &copy->GetNode() : nullptr;
  });
}

bool ArenaFixture::Out(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

std::set<CellIndex> ArenaFixture::CellsOf(SessionPeer& peer, systems::ColorType colour) {
  std::set<CellIndex> cells;
  const gameplay::GroundGrid& grid = peer.Ground().Grid();
  for (int i = 0; i < grid.X(); ++i) {
    for (int j = 0; j < grid.Y(); ++j) {
      if (grid.Color(i, j) == static_cast<int>(colour)) cells.insert({i, j});
    }
  }
  return cells;
}

int ArenaFixture::PaintedCells(SessionPeer& peer) {
  int n = 0;
  for (int c = 0; c < 5; ++c) n += peer.Ground().Grid().CellsOf(c);
  return n;
}

std::set<CellIndex> ArenaFixture::SphereCells(engine::Vec3 centre, double radius) {
  std::set<CellIndex> cells;
  const physics::TriggerGrid& lattice = *Host().Ground().Lattice();
  for (int i = 0; i < lattice.CountX(); ++i) {
    for (int j = 0; j < lattice.CountZ(); ++j) {
      if (PhysicsOracle::SphereOverlapsBox(centre, radius, lattice.CellCenter(i, j), lattice.Def().cellSize * 0.5f))
        cells.insert({i, j});
    }
  }
  return cells;
}

double ArenaFixture::SphereMargin(engine::Vec3 centre, double radius) {
  double margin = std::numeric_limits<double>::infinity();
  const physics::TriggerGrid& lattice = *Host().Ground().Lattice();
  for (int i = 0; i < lattice.CountX(); ++i) {
    for (int j = 0; j < lattice.CountZ(); ++j) {
      const double d = PhysicsOracle::PointToBox(centre, lattice.CellCenter(i, j), lattice.Def().cellSize * 0.5f);
      margin = std::min(margin, std::fabs(d - radius));
    }
  }
  return margin;
}

gameplay::PlayerController* ArenaFixture::Computer(int seat, systems::ColorType colour) {
  gameplay::PlayerController* p = Host().Do([&] { return Host().Manager().CreateAIPlayer(seat); });
  Frame();
  Host().Do([&] {
    p->skin_color.Set(colour);
    p->GetTransform().SetPosition({40.0f + 5.0f * static_cast<float>(seat), 5.0f, 40.0f});
  });
  Frame();
  return p;
}

}  // namespace testsupport
