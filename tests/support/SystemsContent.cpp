/*
 * Makes a small, complete set of game content in code, without reading files. Make fills the
 * sections one after another from the helpers above it, with named placeholder sprites and silent
 * clips standing for pictures and music. Skins and songs are assets that other sections refer to,
 * so they are created before those references are set.
 */
#include "tests/support/SystemsContent.h"

#include "content/load/PlaceholderSprite.h"
#include "platform/engine/asset/DataAsset.h"
#include "systems/persistence/EnumFieldHandler.h"

namespace testsupport {
namespace {

using systems::ColorType;
using systems::CurrencyType;
using systems::SkillType;
using systems::UnlockMethod;

// Each colour gets its own name under the given prefix, such as "eyes/E_00/Yellow", so a test can
// tell by name which sprite was picked.
systems::ColorSpriteData ColourSprites(const std::string& name) {
  systems::ColorSpriteData sprites;
  sprites.noColor = SystemsContent::Sprite(name + "/NoColor");
  sprites.yellow = SystemsContent::Sprite(name + "/Yellow");
  sprites.blue = SystemsContent::Sprite(name + "/Blue");
  sprites.green = SystemsContent::Sprite(name + "/Green");
  sprites.pink = SystemsContent::Sprite(name + "/Pink");
  sprites.purple = SystemsContent::Sprite(name + "/Purple");
  return sprites;
}

systems::FaceSpriteData Face(const std::string& id, UnlockMethod method, int coins, const std::string& folder) {
  systems::FaceSpriteData face;
  face.id = id;
  face.unlockMethod = method;
  face.requireCoin = coins;
  face.sprite = ColourSprites(folder + "/" + id);
  return face;
}

systems::PlayModeData Mode(const std::string& id, int teams, int players) {
  systems::PlayModeData mode;
  mode.id = id;
  mode.teams = teams;
  mode.players = players;
  mode.fieldRange = {20, 20};
  mode.starStep = {0.2f, 0.4f, 0.6f};
  mode.bonus = {systems::BonusType::Coin, systems::BonusType::Key};
  return mode;
}

// NoSkill has no card of its own and falls through to Coin. The switch has no default, so a
// compiler that checks enum switches can point out a new skill left out here.
CurrencyType CardOf(SkillType type) {
  switch (type) {
    case SkillType::Giant:
      return CurrencyType::Skill_Giant;
    case SkillType::Acc:
      return CurrencyType::Skill_Acc;
    case SkillType::Bomb:
      return CurrencyType::Skill_Bomb;
    case SkillType::TimeBomb:
      return CurrencyType::Skill_TimeBomb;
    case SkillType::Shoot:
      return CurrencyType::Skill_Shoot;
    case SkillType::NoSkill:
      break;
  }
  return CurrencyType::Coin;
}

}  // namespace

systems::SpriteRef SystemsContent::Sprite(const std::string& name) {
  auto* sprite = engine::DataAsset::Create<content::PlaceholderSprite>();
  sprite->SetName(name);
  return systems::SpriteRef(sprite);
}

// One channel at 8000 samples a second: 80 seconds make 640000 frames. With a single channel,
// `frames` is also the number of floats to write. The length is cut to a whole frame.
systems::AudioClipRef SystemsContent::Clip(const std::string& name, double seconds) {
  constexpr int kRate = 8000;
  return systems::AudioClipRef(audio::AudioClip::CreateGenerated(
      name, 1, kRate, static_cast<std::int64_t>(seconds * kRate), [](std::int64_t, int frames, float* out) {
        for (int i = 0; i < frames; ++i) out[i] = 0.0f;
      }));
}

// The pointer leads into this object's own skillDatas, so a test can edit the entry in place.
// Adding or removing entries may invalidate it, and a copy of the content has entries of its own.
// A type that is not listed gives nullptr.
systems::SkillData* SystemsContent::Skill(SkillType type) {
  for (systems::SkillData& data : skills.skillDatas) {
    if (data.id == type) return &data;
  }
  return nullptr;
}

SystemsContent SystemsContent::Make() {
  SystemsContent c;

  c.skins = engine::DataAsset::Create<systems::CharacterSkinData>();
  // Eyes and mouths each pair a face that is unlocked from the start with a locked one. The locked
  // eyes use Coin and the locked mouth uses Ad, so both ways of unlocking are present.
  c.skins->eyesData = {Face("E_00", UnlockMethod::Direct, 0, "eyes"), Face("E_01", UnlockMethod::Coin, 50, "eyes")};
  c.skins->mouthData = {Face("M_00", UnlockMethod::Direct, 0, "mouth"), Face("M_01", UnlockMethod::Ad, 50, "mouth")};
  c.skins->bodyData.resize(1);
  // The icons follow the same colour order as gradientColors below, without an entry for NoColor:
  // index 2 is green in both. Reordering one list means reordering the other.
  for (const char* colour : {"Yellow", "Blue", "Green", "Pink", "Purple"}) {
    c.skins->colorMiniMapIcon.push_back(Sprite(std::string("minimap/") + colour));
  }
  c.skins->gradientColors = {{{1, 1, 0, 1}, {1, 0.8f, 0, 1}},
                             {{0, 0, 1, 1}, {0, 0.2f, 1, 1}},
                             {{0, 1, 0, 1}, {0, 1, 0.2f, 1}},
                             {{1, 0, 1, 1}, {1, 0.2f, 1, 1}},
                             {{0.5f, 0, 1, 1}, {0.6f, 0, 1, 1}}};

  // Refers to the same asset as c.skins, so an edit made through one is seen through the other.
  c.player.characterSkinData = engine::Ref<systems::CharacterSkinData>(c.skins);
  c.player.names = {"Blotty", "Inkwell"};
  c.player.playMode = {Mode("TwoTeams", 2, 3), Mode("CoOp", 1, 6)};

  for (CurrencyType type :
       {CurrencyType::IAP, CurrencyType::Coin, CurrencyType::Key, CurrencyType::Skill_Giant, CurrencyType::Skill_Acc,
        CurrencyType::Skill_Bomb, CurrencyType::Skill_TimeBomb, CurrencyType::Skill_Shoot}) {
    systems::Currency currency;
    currency.type = type;
    const std::string name = systems::EnumFieldHandler<CurrencyType>::Format(type);
    currency.Icon = Sprite("currency/" + name);
    currency.BigIcon = Sprite("currency/" + name + "_Big");
    // Taken before the push, so it equals the entry's own position: IAP 0, Coin 1, Key 2, up to
    // Skill_Shoot 7.
    currency.textSpriteIndex = static_cast<int>(c.currencies.datas.size());
    c.currencies.datas.push_back(currency);
  }

  // Two entries in each list, against the three levels that each real skill gets below.
  c.skills.levelDesign = {10, 20};
  c.skills.levelUpCoinRequire = {100, 200};
  for (SkillType type :
       {SkillType::NoSkill, SkillType::Giant, SkillType::Acc, SkillType::Bomb, SkillType::TimeBomb, SkillType::Shoot}) {
    systems::SkillData data;
    data.id = type;
    data.currency = CardOf(type);
    data.icon = Sprite("skill/" + systems::EnumFieldHandler<SkillType>::Format(type));
    // NoSkill still gets one default level, so its list is not empty and level 0 can be read for
    // every skill.
    if (type == SkillType::NoSkill) {
      data.skillLevels = {systems::SkillLevel{}};
    } else {
      data.skillLevels = {{1.0f, 10, 3.0f}, {1.5f, 10, 4.0f}, {2.0f, 10, 5.0f}};
    }
    c.skills.skillDatas.push_back(data);
  }

  systems::ChestSetting chest;
  chest.Id = "CoinChest";
  chest.nameKey = "CoinChest";
  chest.descriptionKey = "CoinChest_Des";
  chest.price = 500;
  chest.consumeCurrency = CurrencyType::Coin;
  chest.chestPrizes = {{systems::PrizeType::Currency_Coin, {50, 150}, 100},
                       {systems::PrizeType::Currency_Key, {1, 3}, 40},
                       {systems::PrizeType::Currency_Skill_Random, {3, 8}, 60}};
  c.chests.fallbackAmount = {10, 30};
  c.chests.chestSettings = {chest};

  c.prizes.bigPrizeWeight = {2};
  // Coin has four amounts, while Key and each of the five skill cards have one; IAP has no preset.
  c.prizes.prizePresets = {
      {20, CurrencyType::Coin},      {30, CurrencyType::Coin},      {50, CurrencyType::Coin},
      {80, CurrencyType::Coin},      {1, CurrencyType::Key},        {3, CurrencyType::Skill_Giant},
      {3, CurrencyType::Skill_Acc},  {3, CurrencyType::Skill_Bomb}, {3, CurrencyType::Skill_TimeBomb},
      {3, CurrencyType::Skill_Shoot}};
  c.prizes.coinDrawIcon = Sprite("keychest/CoinDraw");
  c.prizes.iapDrawIcon = Sprite("keychest/IapDraw");

  c.songs = engine::DataAsset::Create<systems::BackgroundMusicSetting>();
  systems::BackgroundMusic free;
  free.id = "PaintParade_TheBlots";
  free.title = "Paint Parade";
  free.author = "The Blots";
  free.bpm = 120.0f;
  free.directUnlock = true;
  free.endingTimeCode = 75.0f;
  free.cleanUpTiming1 = 25.0f;
  free.cleanUpTiming2 = 62.0f;
  free.bridgeEndTimeCode = 50.0f;
  // Holds the two clean-up times and the bridge end in ascending order. Here the bridge end (50)
  // falls between the two; in the paid song below it (78) comes last. A change to one of the
  // single fields needs the same change here.
  free.cleanUpTiming = {25.0f, 50.0f, 62.0f};
  // The clip takes its name from the id, which must be set by now. It runs 5 seconds past
  // endingTimeCode, as the paid song's does.
  free.song = Clip(free.id, 80.0);
  systems::BackgroundMusic paid;
  paid.id = "NeonStep_Pixelform";
  paid.title = "Neon Step";
  paid.author = "Pixelform";
  paid.bpm = 140.0f;
  paid.requireCoin = 300;
  paid.directUnlock = false;
  paid.endingTimeCode = 85.0f;
  paid.cleanUpTiming1 = 30.0f;
  paid.cleanUpTiming2 = 61.5f;
  paid.bridgeEndTimeCode = 78.0f;
  paid.cleanUpTiming = {30.0f, 61.5f, 78.0f};
  paid.song = Clip(paid.id, 90.0);
  // The songs are copied into the list, so later changes to `free` or `paid` would not reach the
  // asset.
  c.songs->backgroundMusics = {free, paid};
  c.music.setting = engine::Ref<systems::BackgroundMusicSetting>(c.songs);
  c.audio.defaultClip = Clip("Lobby", 32.0);

  return c;
}

}  // namespace testsupport
