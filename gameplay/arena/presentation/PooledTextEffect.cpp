#include "gameplay/arena/presentation/PooledTextEffect.h"

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace gameplay {

void PooledTextEffect::OnReUse() {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(engine::Vec3::One());
  tween::PunchScale(t, punch, punchTime).BindTo(&GetNode());
  RecoverSelf(lifeTime);
}

}  // namespace gameplay
