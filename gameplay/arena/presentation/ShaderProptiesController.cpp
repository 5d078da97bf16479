#include "gameplay/arena/presentation/ShaderProptiesController.h"

#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/texture/BuiltinTextures.h"

namespace gameplay {

const char* ShaderProptiesController::NameOf(ShaderProperty property) {
  static constexpr const char* kNames[kPropertyCount] = {
      "_MainTex",
      "_Color",
      "_Black",
      "_Invert",
      "_ColorIntensity",
      "_MainTexColor",
      "_ShadowColor",
      "_NoiseIntensity",
      "_GlobalTimeSpeed",
      "_GlobalAmbientColor",
      "_GlobalWhiteBlockAmbientColor",
      "_GlobalGroundRange",
      "_GlobalGroundInfoTex",
      "_GroundColorIntensityMuiltiplier",
      "_GlobalWorldSplashTex",
      "_GlobalIsDisco",
  };
  const int index = static_cast<int>(property);
  return index >= 0 && index < kPropertyCount ? kNames[index] : "";
}

void ShaderProptiesController::Init() {
  SetGlobalFloat(ShaderProperty::_GlobalTimeSpeed, 1.0f);
  SetGlobalVector(ShaderProperty::_GlobalGroundRange, {1.0f, 1.0f, 1.0f, 1.0f});
  SetGlobalColor(ShaderProperty::_GlobalAmbientColor, engine::Color::White());
  SetGlobalFloat(ShaderProperty::_GroundColorIntensityMuiltiplier, 1.0f);
  SetGlobalTexture(ShaderProperty::_GlobalGroundInfoTex, render::BuiltinTextures::Black());
  SetGlobalFloat(ShaderProperty::_GlobalIsDisco, 0.0f);
}

int ShaderProptiesController::GetID(ShaderProperty property) {
  const int index = static_cast<int>(property);
  if (index < 0 || index >= kPropertyCount) return render::ShaderProperty::Id(NameOf(property));
  int& id = query_[static_cast<std::size_t>(index)];
  if (id == 0) id = render::ShaderProperty::Id(NameOf(property));
  return id;
}

void ShaderProptiesController::SetGlobalFloat(ShaderProperty property, float value) {
  render::ShaderGlobals::SetFloat(GetID(property), value);
}

void ShaderProptiesController::SetGlobalVector(ShaderProperty property, engine::Vec4 value) {
  render::ShaderGlobals::SetVector(GetID(property), value);
}

void ShaderProptiesController::SetGlobalColor(ShaderProperty property, engine::Color value) {
  render::ShaderGlobals::SetColor(GetID(property), value);
}

void ShaderProptiesController::SetGlobalTexture(ShaderProperty property, std::shared_ptr<render::TextureBase> texture) {
  render::ShaderGlobals::SetTexture(GetID(property), std::move(texture));
}

}  // namespace gameplay
