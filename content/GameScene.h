#pragma once
// The "Game" scene: the application object first, with the rules object and the game-system assets.
#include "platform/engine/math/Vec3.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kDemoRulesAsset = "DemoGamePlayData";
inline constexpr const char* kRulesAsset = "MainGamePlayData";
inline constexpr engine::Vec3 kGameGravity{0.0f, -25.0f, 0.0f};

void BuildGameScene(engine::Scene& scene);

}  // namespace content
