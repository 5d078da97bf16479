#pragma once
// The shipped look on the systems' test content: the "body/C00" and portrait templates, and the faces'
// procedural art (eyes E_0i, mouths M_0i in every colour) for the content's faces, without fix vectors.
#include <string>

#include "systems/data/AssetRefs.h"

namespace testsupport {

struct SystemsContent;

void UseShippedLook(SystemsContent& content);
// A sprite of the shipped art by its skin-data name ("eyes/E_00"), on the current engine.
systems::SpriteRef LookArt(const std::string& name);

}  // namespace testsupport
