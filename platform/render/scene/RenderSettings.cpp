/*
 * Reads and writes the lighting stored in the current RenderWorld and keeps no state itself, so a
 * change affects only that world.
 */
#include "platform/render/scene/RenderSettings.h"

#include "platform/render/frame/RenderWorld.h"

namespace render {

const Lighting& RenderSettings::GetLighting() { return RenderWorld::Current().lighting; }
void RenderSettings::SetLighting(const Lighting& lighting) { RenderWorld::Current().lighting = lighting; }
void RenderSettings::SetAmbient(engine::Color ambient) { RenderWorld::Current().lighting.ambient = ambient; }
void RenderSettings::SetLight(engine::Vec3 direction, engine::Color color) {
  Lighting& l = RenderWorld::Current().lighting;
  // Normalized here, whereas SetLighting() stores its direction as given.
  l.direction = direction.Normalized();
  l.color = color;
}

}  // namespace render
