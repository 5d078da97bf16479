#pragma once
// One play mode (editor data). Its localisation terms are "Mode/" + id and "Mode/Des_" + id.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"
#include "systems/ai/PlayerAIModule.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/BonusType.h"
#include "systems/enums/DyeLayer.h"
#include "systems/player/BallSetting.h"

namespace systems {

struct PlayModeData {
  std::string id;
  bool needWall = false;
  bool needStamp = false;  // not read by the game
  bool needCleanUp = false;
  std::int32_t teams = 0;
  std::int32_t players = 0;
  // Board shares for one, two and three stars.
  engine::Vec3 starStep;
  SpriteRef icon;
  SpriteRef bigIcon;
  engine::Vec2Int fieldRange;
  engine::Vec2Int forceCPUGiantTimeRange;  // not read by the game
  engine::AnimationCurve rankCurve;
  DyeLayer dyeLayer = DyeLayer::All;
  engine::Ref<PlayerAIModule> ai;
  bool pureScore = false;
  bool rankBarSnapSide = false;
  std::vector<BallSetting> ballSettings;
  std::vector<BonusType> bonus;

  std::int32_t totalPlayer() const { return teams * players; }
  // The localisation terms of the name and the description.
  std::string DisplayNameTerm() const { return "Mode/" + id; }
  std::string DisplayDesTerm() const { return "Mode/Des_" + id; }
  // The terms in the current language.
  std::string DisplayName() const;
  std::string DisplayDes() const;
  // The entry at a uniform index in [0, length); the first enum value when there is none.
  BonusType GetRandomBonus() const;
};

}  // namespace systems
