#pragma once
// The match skills, their strength per level and the player's level of each: a SkillStatus per skill,
// levelled up with that skill's cards plus coins. Computer players get levels drawn around the local
// player's; the chests and the key chest draw random skills here.
#include <cstdint>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/SkillType.h"
#include "systems/skill/SimpleSkillStatus.h"
#include "systems/skill/SkillData.h"
#include "systems/skill/SkillLevel.h"
#include "systems/skill/SkillStatus.h"
#include "systems/skill/SkillSystemContent.h"

namespace systems {

class CurrencySystem;

class SkillSystem : public engine::Cloneable<SkillSystem, framework::AssetLifeCycle> {
 public:
  using SkillType = systems::SkillType;
  using SkillLevel = systems::SkillLevel;
  using SkillData = systems::SkillData;
  using SkillStatus = systems::SkillStatus;
  using SimpleSkillStatus = systems::SimpleSkillStatus;

  SkillSystem() = default;
  explicit SkillSystem(const SkillSystemContent& content)
      : levelDesign(content.levelDesign),
        levelUpCoinRequire(content.levelUpCoinRequire),
        skillDatas(content.skillDatas) {}
  // Copies the editor data only.
  SkillSystem(const SkillSystem& other)
      : Cloneable(other),
        levelDesign(other.levelDesign),
        levelUpCoinRequire(other.levelUpCoinRequire),
        skillDatas(other.skillDatas) {}

  // Editor data: cards and coins needed to level up from each level, and the skills.
  std::vector<std::int32_t> levelDesign;
  std::vector<std::int32_t> levelUpCoinRequire;
  std::vector<SkillData> skillDatas;

  // Handed to the statuses, which level up with it.
  CurrencySystem* currencySystem = nullptr;

  void InjectMembers(framework::Injector& inject) override;
  // A status per skill, in table order, loaded under the type's name.
  void Init() override;

  const std::vector<SkillData>& GetSkills() const { return skillDatas; }
  const std::vector<SkillStatus>& SkillStatuses() const { return skillStatuses; }
  // Throws "no found" for a type without a status. NoSkill without a record answers a built-in status
  // (level 0, one zero row, never listed or stored) with one warning.
  SkillStatus& GetSkill(SkillType type);
  // The row at `level` clamped to the rows (below 0 with a warning); (-1, -1, -1) for a skill missing
  // from the table or without rows.
  SkillLevel GetSkillLevel(SkillType skill, std::int32_t level);
  // -1 at or past the end of levelDesign (or of the coin table).
  std::int32_t GetLevelUpSkillRequire(std::int32_t level) const;
  std::int32_t GetLevelUpCoinRequire(std::int32_t level) const;

  std::vector<SimpleSkillStatus> GetSimpleSkillStatus() const;
  // Per status, a level from max(l - 2, 0) to min(l + 2, MaxLevel) exclusive, the local level l first
  // clamped to the rows.
  std::vector<SimpleSkillStatus> GetComSimpleSkillStatuses() const;
  // The status at a random index of the table; none past the list. The argument is not used.
  SkillStatus* GetRandomSkill(std::int32_t preferredLevel);
  // One skill other than NoSkill, uniformly; throws when there is none. Every skill is available.
  const SkillData& GetRandomSkillData(bool onlyAvailable);
  std::vector<SpriteRef> GetAllSkillIcon() const;

 private:
  void Attach(SkillStatus& status);

  std::vector<SkillStatus> skillStatuses;  // never resized after Init: statuses are handed out
  SkillStatus builtInNoSkill_;
  bool builtInNoSkillReady_ = false;
};

}  // namespace systems
