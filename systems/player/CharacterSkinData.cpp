#include "systems/player/CharacterSkinData.h"

#include "platform/engine/core/Error.h"

namespace systems {

std::string CharacterSkinData::GetID() const { throw engine::Error("not implemented"); }

}  // namespace systems
