// The state reader of a player-shaped behaviour (one SimpleSkillStatus list and fourteen variables),
// initial state and update, over arbitrary payloads: a refused payload leaves the state unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/object/NetIdentity.h"
#include "tests/support/NetPlayerShape.h"

namespace {

struct World {
  World() : engine(engine::EngineConfig{}, platform), scope(engine) {
    engine::Log::SetStderrEnabled(false);
    engine::Node* node = engine::Node::Create("player");
    node->AddComponent<net::NetIdentity>()->assetId = 1;
    shape = node->AddComponent<testsupport::NetPlayerShape>();
  }
  engine::HeadlessPlatform platform;
  engine::Engine engine;
  engine::EngineScope scope;
  testsupport::NetPlayerShape* shape = nullptr;
};

std::vector<std::uint8_t> Snapshot(testsupport::NetPlayerShape& shape) {
  net::NetWriter w;
  shape.WriteState(w, true);
  return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World();
  if (size == 0) return 0;
  testsupport::NetPlayerShape& shape = *world->shape;
  const bool initial = (data[0] & 1) != 0;
  const std::vector<std::uint8_t> before = Snapshot(shape);
  net::NetReader reader(std::span<const std::uint8_t>(data + 1, size - 1));
  if (!shape.ReadState(reader, initial)) {
    if (Snapshot(shape) != before) __builtin_trap();
  } else if (initial) {
    // An accepted initial state writes back to a state that reads the same.
    const std::vector<std::uint8_t> after = Snapshot(shape);
    net::NetReader again(after);
    if (!shape.ReadState(again, true) || Snapshot(shape) != after) __builtin_trap();
  }
  if (shape.skillList.Count() > net::SyncedListBase::maxListSize) __builtin_trap();
  shape.calls.clear();
  return 0;
}
