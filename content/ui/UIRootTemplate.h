#pragma once
// The page framework's root canvas, "ui/UIRoot": an overlay canvas scaled with the screen against
// 750 x 1334, matched by height, with a raycaster.
namespace engine {
class Template;
}

namespace content {

class UIRootTemplate {
 public:
  static constexpr const char* kName = "ui/UIRoot";
  // Defines it on the current engine (once).
  static engine::Template* Define();
};

}  // namespace content
