#include "gameplay/player/look/PlayerShadow.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace gameplay {

float PlayerShadow::AlphaAt(float height, engine::Vec2 fade, float maxAlpha) {
  if (fade.y == fade.x) return height >= fade.y ? maxAlpha : 0.0f;
  return engine::Mathf::Clamp((height - fade.x) * maxAlpha / (fade.y - fade.x), 0.0f, maxAlpha);
}

void PlayerShadow::OnAfterFrame() {
  engine::Transform& self = GetTransform();
  engine::Transform* owner = player ? player.Get() : self.Parent();
  if (owner == nullptr) return;
  const engine::Vec3 at = owner->Position();
  // A player running on flat ground carries its shadow along already: write only what changed.
  const engine::Vec3 floor(at.x, fixedY, at.z);
  if ((self.Position() - floor).SqrMagnitude() > 1e-10f) self.SetPosition(floor);
  if (!(self.Rotation() == laid_)) {
    const engine::Vec3 euler = self.EulerAngles();
    self.SetEulerAngles({90.0f, euler.y, euler.z});
    laid_ = self.Rotation();
  }
  if (render::SpriteRenderer* s = sprite.Get()) {
    engine::Color c = s->Color();
    c.a = AlphaAt(at.y, fadeHeightMinMax, maxAlpha);
    s->SetColor(c);
  }
}

}  // namespace gameplay
