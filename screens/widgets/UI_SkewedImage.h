#pragma once
// An image slanted by two angles: each vertex of the image's mesh is pushed along x by its height in the
// rectangle, and along y by its (unmoved) x, as a parallelogram.
#include "platform/ui/graphic/Image.h"

namespace screens {

class UI_SkewedImage : public engine::Cloneable<UI_SkewedImage, ui::Image> {
 public:
  float skewX = 0.0f;  // degrees
  float skewY = 0.0f;  // degrees

 protected:
  void PopulateMesh(ui::UiMesh& mesh) override;
};

}  // namespace screens
