#include "gameplay/arena/dye/Canon.h"

#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "platform/render/scene/Renderer.h"

namespace gameplay {

void Canon::ShowView() {
  const int index = ColorObjectPicker::IndexOf(color);
  if (index < 0) return;
  for (const engine::Ref<render::Renderer>& renderer : renderers) {
    if (render::Renderer* r = renderer.Get()) r->SetMaterial(materials[static_cast<std::size_t>(index)]);
  }
}

}  // namespace gameplay
