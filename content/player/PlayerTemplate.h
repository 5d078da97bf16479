#pragma once
// The networked shell of the player template "Player": identity, the player's behaviour, position sync,
// a kinematic body with a placeholder collider, the nodes the network side switches, and an injecter.
#include "platform/engine/scene/Template.h"

namespace content {

inline constexpr const char* kPlayerTemplate = "Player";

// Defines the template on the current engine, or gives the one already defined.
engine::Template& DefinePlayerTemplate();

}  // namespace content
