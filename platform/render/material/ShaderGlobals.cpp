/*
 * Reads and writes one table of values owned by the current RenderWorld, so a call acts on
 * whichever world is current at that moment. An id holds a single value: setting it as another
 * kind discards the earlier one.
 */
#include "platform/render/material/ShaderGlobals.h"

#include "platform/render/frame/RenderWorld.h"

namespace render {
namespace {
ShaderValues& Globals() { return RenderWorld::Current().globals; }
}  // namespace

void ShaderGlobals::SetFloat(int id, float value) { Globals().Set(id, value); }
void ShaderGlobals::SetVector(int id, engine::Vec4 value) { Globals().Set(id, value); }
void ShaderGlobals::SetColor(int id, engine::Color value) { Globals().Set(id, value); }
// Stores a whole new slot, so the tile and offset return to (1, 1) and (0, 0).
void ShaderGlobals::SetTexture(int id, std::shared_ptr<TextureBase> texture) { Globals().Set(id, TextureSlot{std::move(texture)}); }

float ShaderGlobals::GetFloat(int id) {
  const float* f = Globals().FindFloat(id);
  return f != nullptr ? *f : 0.0f;
}

engine::Vec4 ShaderGlobals::GetVector(int id) {
  engine::Vec4 out;
  return Globals().FindVector(id, out) ? out : engine::Vec4::Zero();
}

engine::Color ShaderGlobals::GetColor(int id) { return engine::Color(GetVector(id)); }

std::shared_ptr<TextureBase> ShaderGlobals::GetTexture(int id) {
  const TextureSlot* slot = Globals().FindTexture(id);
  return slot != nullptr ? slot->texture : nullptr;
}

bool ShaderGlobals::Has(int id) { return Globals().Has(id); }
const ShaderValues& ShaderGlobals::All() { return Globals(); }

}  // namespace render
