#pragma once
// Readers of the value records of the content files, one per record class, with the Parts' member names.
#include "content/load/JsonRecord.h"
#include "systems/chest/ChestSetting.h"
#include "systems/currency/Currency.h"
#include "systems/keyprize/PrizePreset.h"
#include "systems/player/BodyData.h"
#include "systems/player/FaceSpriteData.h"
#include "systems/player/GradientColor.h"
#include "systems/player/PlayModeData.h"
#include "systems/skill/SkillData.h"
#include "systems/song/BackgroundMusic.h"
#include "systems/tips/ItemTips.h"
#include "systems/tips/TutorialData.h"

namespace content {

void ReadBallSetting(JsonRecord& r, systems::BallSetting& out);
void ReadPlayModeData(JsonRecord& r, systems::PlayModeData& out);
void ReadColorSpriteData(JsonRecord& r, systems::ColorSpriteData& out);
void ReadFaceSpriteFixVectors(JsonRecord& r, systems::FaceSpriteFixVectors& out);
void ReadFaceSpriteData(JsonRecord& r, systems::FaceSpriteData& out);
void ReadBodyData(JsonRecord& r, systems::BodyData& out);
void ReadGradientColor(JsonRecord& r, systems::GradientColor& out);
void ReadCurrency(JsonRecord& r, systems::Currency& out);
void ReadSkillLevel(JsonRecord& r, systems::SkillLevel& out);
void ReadSkillData(JsonRecord& r, systems::SkillData& out);
void ReadChestPrize(JsonRecord& r, systems::ChestPrize& out);
void ReadChestSetting(JsonRecord& r, systems::ChestSetting& out);
void ReadPrizePreset(JsonRecord& r, systems::PrizePreset& out);
void ReadItemTips(JsonRecord& r, systems::ItemTips& out);
void ReadTutorialData(JsonRecord& r, systems::TutorialData& out);
// Also makes the song's clip when it is synthesised, and derives cleanUpTiming.
void ReadBackgroundMusic(JsonRecord& r, systems::BackgroundMusic& out);

// A clip member: a clip: reference, or {"synth": "beat", "seconds": S, "seed": N} (plus "name" and
// "bpm" when `nameAndBpm` is not given). The synthesised clip is registered under its name.
struct SynthDefaults {
  std::string name;
  float bpm = 0.0f;
};
bool ReadClip(JsonRecord& r, const char* member, systems::AudioClipRef& out, const SynthDefaults* nameAndBpm,
              float* bpmOut = nullptr);

}  // namespace content
