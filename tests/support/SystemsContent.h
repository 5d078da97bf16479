#pragma once
// The small content set the game systems' tests run on, made on the current engine:
// - modes "TwoTeams" (2 x 3) and "CoOp" (1 x 6);
// - songs "PaintParade_TheBlots" (direct unlock, 120 bpm) and "NeonStep_Pixelform" (300 coins, 140 bpm,
//   clean-ups 30, 61.5, 78);
// - eyes E_00 (Direct), E_01 (Coin 50); mouths M_00 (Direct), M_01 (Ad); sprites per colour;
// - NoSkill and the five skills, 3 rows each; levelDesign [10, 20], coins [100, 200];
// - the 8 currencies, 10 key-chest presets, bigPrizeWeight [2], 1 chest, 2 names.
// Clips are silent generated ones named after their song. Sprites are named placeholders ("currency/Coin",
// "skill/Giant", "eyes/E_01/Blue", ...).
#include <string>

#include "systems/audio/AudioControllerContent.h"
#include "systems/chest/ChestSystemContent.h"
#include "systems/currency/CurrencySystemContent.h"
#include "systems/keyprize/KeyPrizeSystemContent.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerSystemContent.h"
#include "systems/skill/SkillSystemContent.h"
#include "systems/song/BackgroundMusicSetting.h"
#include "systems/song/BackgroundMusicSystemContent.h"
#include "systems/texteffect/TextEffectSystemContent.h"

namespace testsupport {

struct SystemsContent {
  systems::PlayerSystemContent player;  // characterSkinData is `skins`
  systems::CharacterSkinData* skins = nullptr;
  systems::CurrencySystemContent currencies;
  systems::SkillSystemContent skills;
  systems::ChestSystemContent chests;
  systems::KeyPrizeSystemContent prizes;
  systems::BackgroundMusicSetting* songs = nullptr;
  systems::BackgroundMusicSystemContent music;   // setting is `songs`
  systems::TextEffectSystemContent textEffects;  // empty: tests add pooled templates
  systems::AudioControllerContent audio;         // a silent 32 s lobby clip "Lobby"

  // The set, with its assets owned by the current engine.
  static SystemsContent Make();
  // A named placeholder sprite on the current engine.
  static systems::SpriteRef Sprite(const std::string& name);
  // A silent generated clip on the current engine.
  static systems::AudioClipRef Clip(const std::string& name, double seconds);
  // The skill's record, or null.
  systems::SkillData* Skill(systems::SkillType type);
};

}  // namespace testsupport
