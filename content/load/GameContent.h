#pragma once
// The game's editor data as loaded from content/data: one table per system asset, plus what the checks
// need to know about the files themselves.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pages/asset/PageSystemSaveData.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/localization/Translations.h"
#include "systems/ai/PlayerAIModule.h"
#include "systems/audio/AudioControllerContent.h"
#include "systems/chest/ChestSystemContent.h"
#include "systems/currency/CurrencySystemContent.h"
#include "systems/keyprize/KeyPrizeSystemContent.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerSystemContent.h"
#include "systems/skill/SkillSystemContent.h"
#include "systems/song/BackgroundMusicSystemContent.h"
#include "systems/texteffect/TextEffectSystemContent.h"
#include "systems/tips/TipsData.h"

namespace content {

struct GameContent {
  systems::PlayerSystemContent player;  // playMode comes from modes.json
  std::vector<std::pair<std::string, engine::Ref<systems::PlayerAIModule>>> aiModules;
  engine::Ref<systems::CharacterSkinData> skins;
  systems::CurrencySystemContent currencies;
  systems::SkillSystemContent skills;
  systems::ChestSystemContent chests;
  systems::KeyPrizeSystemContent prizes;
  systems::BackgroundMusicSystemContent songs;
  systems::AudioControllerContent audio;
  float lobbyBpm = 0.0f;
  systems::TextEffectSystemContent textEffects;
  engine::Ref<systems::TipsData> tips;  // itemTips from tips.json, tutorialData from tutorials.json
  engine::Ref<pages::PageSystemSaveData> pages;  // pages.json

  // The default language's terms, when translations.json exists, and the texts the UI shows
  // (registered as asset:translations).
  bool hasTranslations = false;
  std::set<std::string> terms;
  engine::Ref<ui::Translations> translations;

  // $type -> file name, for every file read; files whose reading failed are also in brokenFiles, and
  // their tables are not checked further.
  std::map<std::string, std::string> files;
  std::set<std::string> brokenFiles;
  // Sprite and template names served by placeholders, as "sprite:<name>" and "template:<name>".
  std::set<std::string> placeholders;

  bool Broken(const std::string& type) const;
  // The file name of a $type, or its usual name when it was not read.
  std::string FileOf(const std::string& type) const;
};

}  // namespace content
