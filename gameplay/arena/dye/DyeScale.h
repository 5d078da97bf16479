#pragma once
// The bomb blob: grows to its size with its ease, painting the cells it reaches; the end of the growth
// hands it back to the pool, and a recovered blob has scale 0.
#include "gameplay/arena/dye/DyeObject.h"
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace gameplay {

class DyeScale : public engine::Cloneable<DyeScale, DyeObject> {
 public:
  DyeScale() = default;
  DyeScale(const DyeScale& other) : Cloneable(other), size(other.size), duration(other.duration), ease(other.ease) {}

  engine::Vec3 size{1.0f, 1.0f, 1.0f};
  float duration = 0.3f;
  tween::Ease ease = tween::Ease::OutQuint;

  void SetTargetSize(engine::Vec3 targetSize, float targetDuration, tween::Ease targetEase);
  void OnRecovery() override;
  // The network refuses a spawn at scale 0: a reused blob leaves its pool just above it.
  void OnReUse() override;

 protected:
  DyeView MakeView() const override;
  void TakeView(const DyeView& view) override;
  void ShowView() override;

 private:
  tween::Tweener<engine::Vec3> grow_;
};

}  // namespace gameplay
