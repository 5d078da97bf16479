#include "gameplay/arena/dye/DyeResetBox.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/ValueTweens.h"

namespace gameplay {

physics::BoxCollider* DyeResetBox::Box() { return GetComponent<physics::BoxCollider>(); }

void DyeResetBox::StartReset(float width, engine::Vec3 start, engine::Vec3 end, float duration) {
  physics::BoxCollider* box = Box();
  if (box == nullptr) return;
  engine::Vec3 size = box->Size();
  size.x = width;
  box->SetSize(size);
  GetTransform().SetPosition(start);
  engine::Ref<DyeResetBox> self(this);
  tween_.Kill();
  tween_ = tween::To<engine::Vec3>(
      [self] { return self.Get() != nullptr ? self->GetTransform().Position() : engine::Vec3(); },
      [self](engine::Vec3 p) {
        if (self.Get() != nullptr) self->GetTransform().SetPosition(p);
      },
      end, duration);
  tween_.SetEase(tween::Ease::InOutCubic).BindTo(this).OnComplete([self] {
    if (DyeResetBox* b = self.Get()) b->Recover();
  });
}

}  // namespace gameplay
