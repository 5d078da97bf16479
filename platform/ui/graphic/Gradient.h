#pragma once
// Two colours over the graphic's rectangle: Vertex1 at the top and Vertex2 at the bottom, or left and
// right. Each vertex colour is multiplied by the colour at the vertex's place. The platform's UI gradient
// effect and the utility library's two-colour gradient are this one component.
#include "platform/engine/math/Color.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/MeshModifier.h"

namespace ui {

enum class GradientDirection { Vertical, Horizontal };

class Gradient : public engine::Cloneable<Gradient, UiBehaviour>, public MeshModifier {
 public:
  engine::Color Vertex1() const { return vertex1_; }
  void SetVertex1(engine::Color color);
  engine::Color Vertex2() const { return vertex2_; }
  void SetVertex2(engine::Color color);
  GradientDirection Direction() const { return direction_; }
  void SetDirection(GradientDirection direction);

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 private:
  void Dirty();

  engine::Color vertex1_ = engine::Color::White();
  engine::Color vertex2_ = engine::Color::White();
  GradientDirection direction_ = GradientDirection::Vertical;
};

}  // namespace ui
