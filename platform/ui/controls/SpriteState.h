#pragma once
// The sprites of a selectable's sprite transition; the image's own sprite is the normal one.
#include <memory>

namespace render {
class Sprite;
}

namespace ui {

struct SpriteState {
  std::shared_ptr<render::Sprite> highlighted;
  std::shared_ptr<render::Sprite> pressed;
  std::shared_ptr<render::Sprite> selected;
  std::shared_ptr<render::Sprite> disabled;
};

}  // namespace ui
