#pragma once
// The player template's world-space labels: the name and star label with its arrow over the player
// (`playerInfo`), the "You" marker with its arrow (`youHint`), the animator of the lobby idle, and the
// off-screen indicator's target.
namespace engine {
class Node;
}

namespace gameplay {
class PlayerController;
}

namespace content {

class PlayerLabels {
 public:
  static constexpr float kCanvasScale = 0.01f;  // world units per canvas unit
  static void Add(engine::Node& root, gameplay::PlayerController& player);
};

}  // namespace content
