#pragma once
// The arena's zones and its stamper: "zone/BouncePad", "zone/Bumper", "zone/ForceZone", "zone/JumpPad"
// (a trigger tagged "Triggerable" on Zone with its TriggerableBase), "zone/RevertZone" (a trigger box
// tagged "RevertZone", sized where it is placed) and the pooled, networked "stamper/Stamper". Defining
// them again on the same engine keeps the first ones.
#include "platform/engine/math/Vec2Int.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine

namespace content {

void DefineArenaZoneTemplates();
// A revert zone 10 units below the floor, 20 units wider than `largestArena` each way.
engine::Node* PlaceRevertZone(engine::Transform& arena, engine::Vec2Int largestArena);

}  // namespace content
