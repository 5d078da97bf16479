#pragma once
// The ground's templates on the current engine: the five cell kinds "ground/Block", "ground/BlockLB",
// "ground/BlockRB", "ground/BlockLT", "ground/BlockRT" (a GroundBlockView root, id -1, with a child
// "View" holding the tile) and "ground/Wall" (a solid box on GroundBlock with a child trigger tagged
// "Triggerable" on Zone), the sweep's "dye/ResetBall" and "dye/ResetBox", and the energy item "item/Energy". Defining
// them again on the same engine keeps the first ones.
namespace gameplay {
class GroundBlockController;
}

namespace content {

void DefineGroundTemplates();
// Points a controller at the templates and the arena's layers.
void SetUpGroundController(gameplay::GroundBlockController& controller);

}  // namespace content
