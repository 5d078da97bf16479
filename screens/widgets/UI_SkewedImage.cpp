#include "screens/widgets/UI_SkewedImage.h"

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

constexpr float kDegToRad = 0.017453292f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void UI_SkewedImage::PopulateMesh(ui::UiMesh& mesh) {
  ui::Image::PopulateMesh(mesh);
  const engine::Rect r = LocalRect();
  const float w = r.width;
  const float h = r.height;
  // A flat rectangle has no height to slant over.
  const float factorX = h != 0.0f ? 1.0f / h : 0.0f;
  const float factorY = w != 0.0f ? 1.0f / w : 0.0f;
  const float pushX = h * std::tan(skewX * kDegToRad);
  const float pushY = w * std::tan(skewY * kDegToRad);
  for (ui::UiVertex& v : mesh.vertices) {
    const float x = v.position.x;
    const float y = v.position.y;
    v.position.x = x + Lerp(0.0f, pushX, (y - r.y) * factorX);
    v.position.y = y + Lerp(0.0f, pushY, (x - r.x) * factorY);
  }
}

}  // namespace screens
