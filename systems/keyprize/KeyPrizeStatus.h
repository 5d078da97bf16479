#pragma once
// The key chest's stored state (single entity "KeyPrizeStatus").
#include <cstdint>
#include <string>
#include <vector>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class KeyPrizeSystem;
class PlayerSystem;
class SkillSystem;

class KeyPrizeStatus : public PrefsEntity {
 public:
  // A SkillType name for skill cards, else a face-skin id.
  std::string currentBigPrizeId;
  // The big prize comes out at the opening whose count is this + 1.
  std::int32_t currentBestPrizePosition = 0;
  // Positions opened in this turn, in opening order.
  std::vector<std::int32_t> alreadyOpenedPrize;
  // Passed in after loading.
  PlayerSystem* playerSystem = nullptr;
  KeyPrizeSystem* keyPrizeSystem = nullptr;
  SkillSystem* skillSystem = nullptr;

  // Append or clear the opened positions, and save.
  void AddDrawResult(std::int32_t position);
  void ResetDrawResult();
  bool IsPositionDrawed(std::int32_t position) const;
  // The opening just made is the one that holds the big prize.
  bool IsBigPrize() const;
  bool IsAllSkinPrizeDone() const;
  // At least one position is open.
  bool IsDrawing() const { return !alreadyOpenedPrize.empty(); }
  // A new big prize: skill cards when every skin is unlocked or a 0..99 roll is below 60, else a locked
  // skin. Not saved.
  void DrawBigPrize();
  // A new big prize and a new position from the shuffled weights; saves.
  void ResetPrize();
  // Unlocks and saves the skin the big prize names; nothing when there is none.
  void UnlockPrize();

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems
