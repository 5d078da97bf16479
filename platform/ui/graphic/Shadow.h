#pragma once
// An offset copy, drawn underneath, of the vertices present when it runs, in effectColor with its alpha
// times theirs.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/MeshModifier.h"

namespace ui {

class Shadow : public engine::Cloneable<Shadow, UiBehaviour>, public MeshModifier {
 public:
  engine::Color EffectColor() const { return effectColor_; }
  void SetEffectColor(engine::Color color);
  engine::Vec2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(engine::Vec2 distance);

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 private:
  void Dirty();

  engine::Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  engine::Vec2 effectDistance_{1.0f, -1.0f};
};

}  // namespace ui
