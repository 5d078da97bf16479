#pragma once
// Registers the game's thirteen messages (id, name) in a world's message table at load, before any
// session starts. A second call is a no-op; an id already held by another name, or by the layer, throws
// engine::Error.
#include <array>
#include <cstdint>

namespace net {
class NetWorld;
}

namespace gameplay {

class GeneratedNetworkCode {
 public:
  // The ids of the game's messages, in the order of the wire-format table.
  static const std::array<std::uint16_t, 13>& MessageIds();

  static void InitReadWriters(net::NetWorld& world);
  // The current engine's world.
  static void InitReadWriters();
};

}  // namespace gameplay
