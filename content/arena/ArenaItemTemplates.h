#pragma once
// The templates of the arena's dye objects and items (procedural art), on the current engine:
// skill/Bomb, skill/TimeBomb, skill/Shoot, dye/Ball, dye/BallScaled, dye/Straight, dye/Canon and the
// items item/Energy, Coin, Key, Giant, Shooting, Bomb, Ball, Straight, Canon.
#include <string>
#include <vector>

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace content {

// Defines those not defined yet.
void DefineArenaItemTemplates();
// The pooled networked ones, in the pool's order.
std::vector<std::string> ArenaItemTemplateNames();
// The energy item on a template root.
void BuildEnergyItem(engine::Node& root);
// Empty when the template's items and triggers are whole; else what is missing.
std::string CheckItemTemplate(const engine::Template& t);
// The problems of the arena's templates defined on the current engine (ground, zones, dye objects, items).
std::vector<std::string> CheckArenaTemplates();
// Empty when every "Triggerable" collider of the template has its TriggerableBase on its node.
std::string CheckTriggerables(const engine::Template& t);

}  // namespace content
