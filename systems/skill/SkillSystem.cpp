/*
 * Holds the skill table together with the stored level of each skill and answers questions on
 * levels, costs and random picks. Init must run after injection: it loads one status per table
 * row, in table order, and attaches this system and the currency system to it. Statuses then come
 * back here for their level-up costs. References and pointers handed out lead into the status
 * list, so they last until Init replaces it.
 */
#include "systems/skill/SkillSystem.h"

#include <algorithm>

#include "framework/Injector.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/PrefsMapper.h"

namespace systems {
namespace {

// max is left out of the range, so Draw(0, 5) gives 0 to 4.
int Draw(int min, int max) { return engine::CurrentEngine().GetRandom().Range(min, max); }

}  // namespace

void SkillSystem::InjectMembers(framework::Injector& inject) { inject(currencySystem); }

void SkillSystem::Attach(SkillStatus& status) {
  status.skillSystem = this;
  status.currencySystem = currencySystem;
}

void SkillSystem::Init() {
  std::vector<SkillStatus> loaded;
  loaded.reserve(skillDatas.size());
  for (const SkillData& data : skillDatas) {
    // The record is found by the formatted skill name, not by the row's position, so reordering
    // the table keeps each skill's level.
    SkillStatus status = PrefsMapper::Load<SkillStatus>(EnumFieldHandler<SkillType>::Format(data.id));
    status.type = data.id;
    // Type and data are not stored, so they are filled in from the table after each load.
    status.data = data;
    loaded.push_back(std::move(status));
  }
  skillStatuses = std::move(loaded);
  for (SkillStatus& status : skillStatuses) Attach(status);
}

SkillStatus& SkillSystem::GetSkill(SkillType type) {
  SkillStatus* found = nullptr;
  for (SkillStatus& status : skillStatuses) {
    if (status.type != type) continue;
    if (found != nullptr) throw engine::Error("Sequence contains more than one matching element");
    found = &status;
  }
  if (found != nullptr) return *found;
  // Only NoSkill may be absent from the table; asking for another absent skill is an error.
  if (type != SkillType::NoSkill) throw engine::Error("no found");
  if (!builtInNoSkillReady_) {
    engine::Log::Warning("The skill table has no NoSkill record: a built-in NoSkill status stands in", this);
    builtInNoSkill_ = SkillStatus();
    builtInNoSkill_.id = "NoSkill";
    builtInNoSkill_.type = SkillType::NoSkill;
    builtInNoSkill_.data.id = SkillType::NoSkill;
    builtInNoSkill_.data.skillLevels = {SkillLevel{}};
    Attach(builtInNoSkill_);
    builtInNoSkillReady_ = true;
  }
  return builtInNoSkill_;
}

SkillLevel SkillSystem::GetSkillLevel(SkillType skill, std::int32_t level) {
  const SkillData* data = nullptr;
  for (const SkillData& d : skillDatas) {
    if (d.id == skill) {
      data = &d;
      break;
    }
  }
  // An unknown skill or one without rows yields -1 in all three fields, which callers can tell
  // from a real row.
  if (data == nullptr || data->skillLevels.empty()) return SkillLevel{-1.0f, -1, -1.0f};
  if (level < 0) {
    engine::Log::Warning("Skill level " + std::to_string(level) + " of " + EnumFieldHandler<SkillType>::Format(skill) +
                             " is below 0: row 0 is used",
                         this);
    return data->skillLevels.front();
  }
  const auto rows = static_cast<std::int32_t>(data->skillLevels.size());
  // A level past the end uses the last row: with 5 rows, level 9 reads row 4.
  return data->skillLevels[static_cast<std::size_t>(std::min(level, rows - 1))];
}

std::int32_t SkillSystem::GetLevelUpSkillRequire(std::int32_t level) const {
  if (level < 0 || static_cast<std::size_t>(level) >= levelDesign.size()) return -1;
  return levelDesign[static_cast<std::size_t>(level)];
}

std::int32_t SkillSystem::GetLevelUpCoinRequire(std::int32_t level) const {
  // Both tables must reach the level, so the shorter one decides where levelling ends.
  if (level < 0 || static_cast<std::size_t>(level) >= levelDesign.size() ||
      static_cast<std::size_t>(level) >= levelUpCoinRequire.size()) {
    return -1;
  }
  return levelUpCoinRequire[static_cast<std::size_t>(level)];
}

std::vector<SimpleSkillStatus> SkillSystem::GetSimpleSkillStatus() const {
  std::vector<SimpleSkillStatus> all;
  for (const SkillStatus& status : skillStatuses) all.push_back({status.type, status.level});
  return all;
}

std::vector<SimpleSkillStatus> SkillSystem::GetComSimpleSkillStatuses() const {
  std::vector<SimpleSkillStatus> all;
  for (const SkillStatus& status : skillStatuses) {
    const std::int32_t maxLevel = status.MaxLevel();
    // The stored level is first brought into the rows the table has now, in case it lies beyond
    // them.
    const std::int32_t local = std::max(0, std::min(status.level, maxLevel - 1));
    // Computer players get a level from two below the player's to one above, within the rows. With
    // 5 rows, level 2 draws from 0 to 3, level 4 from 2 to 4, and level 0 from 0 to 1.
    all.push_back({status.type, Draw(std::max(local - 2, 0), std::min(local + 2, maxLevel))});
  }
  return all;
}

SkillStatus* SkillSystem::GetRandomSkill(std::int32_t /*preferredLevel*/) {
  const int index = Draw(0, static_cast<int>(skillDatas.size()));
  // The index is drawn over the table but used on the statuses; before Init has filled them the
  // answer is null.
  if (index < 0 || static_cast<std::size_t>(index) >= skillStatuses.size()) return nullptr;
  return &skillStatuses[static_cast<std::size_t>(index)];
}

const SkillData& SkillSystem::GetRandomSkillData(bool onlyAvailable) {
  std::vector<const SkillStatus*> candidates;
  for (const SkillStatus& status : skillStatuses) {
    if (status.type == SkillType::NoSkill) continue;
    if (onlyAvailable && !status.IsAvailable()) continue;
    candidates.push_back(&status);
  }
  if (candidates.empty()) throw engine::Error("There is no skill to draw");
  // The reference leads into a status in skillStatuses, not into the local candidate list, so it
  // stays valid after the return.
  return candidates[static_cast<std::size_t>(Draw(0, static_cast<int>(candidates.size())))]->data;
}

std::vector<SpriteRef> SkillSystem::GetAllSkillIcon() const {
  std::vector<SpriteRef> icons;
  for (const SkillData& data : skillDatas) {
    // NoSkill is left out, so positions in the result can differ from positions in the table.
    if (data.id != SkillType::NoSkill) icons.push_back(data.icon);
  }
  return icons;
}

}  // namespace systems
