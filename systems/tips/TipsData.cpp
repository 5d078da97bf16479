/*
 * Finds a play mode's tutorial by scanning every entry rather than stopping at the first match,
 * which is how a repeated id comes to light.
 */
#include "systems/tips/TipsData.h"

#include "platform/engine/core/Error.h"

namespace systems {

std::string TipsData::GetID() const { throw engine::Error("not implemented"); }

TutorialData TipsData::GetTutorialData(const std::string& id) const {
  const TutorialData* found = nullptr;
  for (const TutorialData& entry : tutorialData) {
    if (entry.id != id) continue;
    if (found != nullptr) throw engine::Error("Sequence contains more than one matching element");
    found = &entry;
  }
  return found != nullptr ? *found : TutorialData{};
}

}  // namespace systems
