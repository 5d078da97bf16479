#include "systems/tips/TipsData.h"

#include "platform/engine/core/Error.h"

namespace systems {

std::string TipsData::GetID() const { throw engine::Error("not implemented"); }

}  // namespace systems
