#pragma once
// The "Game" scene: the application object first, with the rules object and the game-system assets.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kDemoRulesAsset = "DemoGamePlayData";

void BuildGameScene(engine::Scene& scene);

}  // namespace content
