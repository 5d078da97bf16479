/*
 * Looks a value up by id and reads it as the kind the caller asks for. Returned pointers refer
 * into the map, so removing the entry invalidates them.
 */
#include "platform/render/material/ShaderValues.h"

namespace render {

const float* ShaderValues::FindFloat(int id) const {
  const ShaderValue* v = Find(id);
  return v != nullptr ? std::get_if<float>(v) : nullptr;
}

const TextureSlot* ShaderValues::FindTexture(int id) const {
  const ShaderValue* v = Find(id);
  return v != nullptr ? std::get_if<TextureSlot>(v) : nullptr;
}

// On false, out is left untouched, so callers must test the result.
bool ShaderValues::FindVector(int id, engine::Vec4& out) const {
  const ShaderValue* v = Find(id);
  if (v == nullptr) return false;
  if (const auto* vec = std::get_if<engine::Vec4>(v)) {
    out = *vec;
    return true;
  }
  if (const auto* c = std::get_if<engine::Color>(v)) {
    out = engine::Vec4(c->r, c->g, c->b, c->a);
    return true;
  }
  return false;
}

}  // namespace render
