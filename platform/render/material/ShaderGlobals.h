#pragma once
// Global shader values of the current engine, by property id: a shader property a material does not set
// takes the global of its name. A texture value is any texture kind.
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec4.h"
#include "platform/render/material/ShaderValues.h"

namespace render {

class TextureBase;

class ShaderGlobals {
 public:
  static void SetFloat(int id, float value);
  static void SetVector(int id, engine::Vec4 value);
  static void SetColor(int id, engine::Color value);
  static void SetTexture(int id, std::shared_ptr<TextureBase> texture);

  // 0 / zero / null when not set (or set as another kind).
  static float GetFloat(int id);
  static engine::Vec4 GetVector(int id);
  static engine::Color GetColor(int id);
  static std::shared_ptr<TextureBase> GetTexture(int id);
  static bool Has(int id);
  static const ShaderValues& All();
};

}  // namespace render
