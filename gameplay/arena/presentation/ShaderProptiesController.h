#pragma once
// The arena's shader property ids, looked up once per name and kept, and the writer of the global shader
// values the arena's shaders read.
#include <array>
#include <memory>

#include "framework/ComponentLifeCycle.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec4.h"

namespace render {
class TextureBase;
}

namespace gameplay {

class ShaderProptiesController : public engine::Cloneable<ShaderProptiesController, framework::ComponentLifeCycle> {
 public:
  enum class ShaderProperty {
    _MainTex = 0,
    _Color = 1,
    _Black = 2,
    _Invert = 3,
    _ColorIntensity = 4,
    _MainTexColor = 5,
    _ShadowColor = 6,
    _NoiseIntensity = 7,
    _GlobalTimeSpeed = 8,
    _GlobalAmbientColor = 9,
    _GlobalWhiteBlockAmbientColor = 10,
    _GlobalGroundRange = 11,
    _GlobalGroundInfoTex = 12,
    _GroundColorIntensityMuiltiplier = 13,
    _GlobalWorldSplashTex = 14,
    _GlobalIsDisco = 15,
  };
  static constexpr int kPropertyCount = 16;
  static const char* NameOf(ShaderProperty property);

  // Writes the start values: time speed 1, ground range (1, 1, 1, 1), white ambient colour, ground colour
  // multiplier 1, the black texture as ground info, disco off.
  void Init() override;

  int GetID(ShaderProperty property);
  void SetGlobalFloat(ShaderProperty property, float value);
  void SetGlobalVector(ShaderProperty property, engine::Vec4 value);
  void SetGlobalColor(ShaderProperty property, engine::Color value);
  void SetGlobalTexture(ShaderProperty property, std::shared_ptr<render::TextureBase> texture);

 private:
  std::array<int, kPropertyCount> query_{};  // 0: not looked up yet
};

}  // namespace gameplay
