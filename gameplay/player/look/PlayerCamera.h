#pragma once
// The portrait camera of a seat: follows its player 2 units above it, zoomed out while it is giant.
// It films only on a GPU: on the null renderer nothing can show a portrait, and each frame would only
// clear its texture.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace render {
class Camera;
class RenderTarget;
}

namespace gameplay {

class PlayerController;

class PlayerCamera : public engine::Cloneable<PlayerCamera, engine::Behaviour> {
 public:
  static constexpr float kSize = 1.8f;
  static constexpr float kGiantSize = 3.6f;

  engine::Ref<render::Camera> camera;
  engine::Ref<PlayerController> target;

  void SetTarget(PlayerController* player);
  void SetRenderTexture(std::shared_ptr<render::RenderTarget> texture);

 protected:
  void OnAfterFrame() override;
};

}  // namespace gameplay
