/*
 * Feeds the EnumNames tables to the type registry, so names and values are written down once.
 * RegisterEnums calls Add for each listed enum; a new enum needs its header included here and its
 * own call.
 */
#include "systems/enums/RegisterEnums.h"

#include <string>

#include "platform/engine/core/TypeRegistry.h"
#include "systems/enums/AIType.h"
#include "systems/enums/BallTiming.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/BonusType.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/CurrencyType.h"
#include "systems/enums/DyeLayer.h"
#include "systems/enums/PrizeType.h"
#include "systems/enums/SkillType.h"
#include "systems/enums/TextEffect.h"
#include "systems/enums/UnlockMethod.h"

namespace systems {
namespace {

// NamedEnum rejects an enum without a names table at compile time. For PrizeType this adds
// "PrizeManager.PrizeType" with five entries.
template <NamedEnum E>
void Add(engine::TypeRegistry& registry) {
  auto builder = registry.AddEnum<E>(std::string(EnumNames<E>::kFullName));
  builder.Flags(EnumNames<E>::kFlags);
  for (const auto& entry : EnumNames<E>::kEntries) builder.Entry(std::string(entry.name), entry.value);
}

}  // namespace

void RegisterEnums(engine::TypeRegistry& registry) {
  Add<ColorType>(registry);
  Add<BodyType>(registry);
  Add<UnlockMethod>(registry);
  Add<CurrencyType>(registry);
  Add<PrizeType>(registry);
  Add<SkillType>(registry);
  Add<BallTiming>(registry);
  Add<BonusType>(registry);
  Add<DyeLayer>(registry);
  Add<AIType>(registry);
  Add<TextEffect>(registry);
}

}  // namespace systems
