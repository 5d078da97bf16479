#pragma once
// The networked shell of the player template "Player": identity, the player's behaviour, position sync,
// a kinematic body with its capsule and the contact sphere, the nodes the network side switches, the look
// (PlayerSkin, shadow, effect roots, mini-map icon), and an injecter.
#include "platform/engine/scene/Template.h"

namespace content {

inline constexpr const char* kPlayerTemplate = "Player";
inline constexpr float kPlayerRadius = 0.5f;
inline constexpr float kPlayerHeight = 1.6f;
inline constexpr float kPlayerTriggerRadius = 0.8f;
inline constexpr int kPlayerTriggerLayer = 14;
// The mini-map icons' layer, drawn by no arena camera.
inline constexpr int kMiniMapLayer = 17;

// Defines the template on the current engine, or gives the one already defined.
engine::Template& DefinePlayerTemplate();

}  // namespace content
