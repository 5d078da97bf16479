/*
 * Answers the lookups behind the injector's templates by asking the application object. A null
 * answer means no match, and the member then keeps its value.
 */
#include "framework/Injector.h"

#include <algorithm>

#include "framework/ApplicationController.h"

namespace framework {

Injector::Injector(ApplicationController& application, const std::vector<std::type_index>* types)
    : application_(application), types_(types) {}

bool Injector::Wanted(const std::type_index& type) const {
  // A null filter accepts every type, while an empty list accepts none.
  return types_ == nullptr || std::find(types_->begin(), types_->end(), type) != types_->end();
}

GamePlayController* Injector::Controller() const { return application_.GetGamePlayController(); }

ComponentLifeCycle* Injector::ComponentSystem(const std::type_index& type) const {
  return dynamic_cast<ComponentLifeCycle*>(application_.GetComponentLifeCycle(type));
}

AssetLifeCycle* Injector::AssetSystem(const std::type_index& type) const {
  return dynamic_cast<AssetLifeCycle*>(application_.GetAssetLifeCycle(type));
}

// Reached through the match controller, so the result is null until one exists.
IGamePlayData* Injector::RulesObject() const {
  GamePlayController* controller = application_.GetGamePlayController();
  return controller != nullptr ? controller->currentGamePlayData : nullptr;
}

// Find casts this pointer to the member's type without a check, so it must point to an object of
// exactly the requested type.
void* Injector::ResolveTarget(const std::type_index& type) const { return application_.GetRegisterInstance(type); }

}  // namespace framework
