#include "content/load/FileReaders.h"

#include "content/load/RecordReaders.h"
#include "platform/engine/asset/DataAsset.h"

namespace content {
namespace {

// Whichever of the tips and tutorials readers runs first creates the asset and the other reuses
// it, so neither wipes the other's list. Both names are registered at creation and refer to the
// same object, even if only one file is read.
systems::TipsData& Tips(GameContent& content) {
  if (!content.tips) {
    content.tips = engine::DataAsset::Create<systems::TipsData>();
    content.tips->SetName("tips");
    ContentRefs::RegisterAsset("tips", *content.tips);
    ContentRefs::RegisterAsset("tutorials", *content.tips);
  }
  return *content.tips;
}

}  // namespace

void ReadAiFile(JsonRecord& root, GameContent& content) {
  struct Named {
    std::string name;
    std::vector<systems::AIType> aiWeight;
  };
  std::vector<Named> modules;
  ReadRecords(root, "modules", modules, true, [](JsonRecord& r, Named& out) {
    r.Required("name", out.name);
    r.Required("aiWeight", out.aiWeight);
  });
  // ReadRecords keeps records that had errors, so they become modules too. One without a name is
  // still appended, but not registered, as nothing could refer to it.
  for (const Named& m : modules) {
    auto* module = engine::DataAsset::Create<systems::PlayerAIModule>();
    module->SetName(m.name);
    module->aiWeight = m.aiWeight;
    if (!m.name.empty()) ContentRefs::RegisterAsset("ai/" + m.name, *module);
    content.aiModules.emplace_back(m.name, module);
  }
}

void ReadSkinsFile(JsonRecord& root, GameContent& content) {
  auto* skins = engine::DataAsset::Create<systems::CharacterSkinData>();
  skins->SetName("skins");
  root.Optional("colorMiniMapIcon", skins->colorMiniMapIcon);
  ReadRecords(root, "bodyData", skins->bodyData, true, ReadBodyData);
  ReadRecords(root, "eyesData", skins->eyesData, true, ReadFaceSpriteData);
  ReadRecords(root, "mouthData", skins->mouthData, true, ReadFaceSpriteData);
  ReadRecords(root, "gradientColors", skins->gradientColors, true, ReadGradientColor);
  root.Optional("eyesFolder", skins->eyesFolder);
  root.Optional("mouthFolder", skins->mouthFolder);
  root.Optional("fileEntries", skins->fileEntries);
  // Reached even when members above failed to read; the failures show only in the error list.
  ContentRefs::RegisterAsset("skins", *skins);
  content.skins = skins;
}

void ReadSongsFile(JsonRecord& root, GameContent& content) {
  auto* setting = engine::DataAsset::Create<systems::BackgroundMusicSetting>();
  setting->SetName("songs");
  ReadRecords(root, "backgroundMusics", setting->backgroundMusics, true, ReadBackgroundMusic);
  ContentRefs::RegisterAsset("songs", *setting);
  content.songs.setting = setting;
}

void ReadTipsFile(JsonRecord& root, GameContent& content) {
  ReadRecords(root, "itemTips", Tips(content).itemTips, false, ReadItemTips);
}

void ReadTutorialsFile(JsonRecord& root, GameContent& content) {
  ReadRecords(root, "tutorialData", Tips(content).tutorialData, false, ReadTutorialData);
}

void ReadAudioFile(JsonRecord& root, GameContent& content) {
  ReadClip(root, "defaultClip", content.audio.defaultClip, nullptr, &content.lobbyBpm);
}

// Sets only playMode in the player table, which ReadPlayerFile leaves alone, so the two files can
// be read in either order.
void ReadModesFile(JsonRecord& root, GameContent& content) {
  ReadRecords(root, "playMode", content.player.playMode, true, ReadPlayModeData);
}

void ReadPlayerFile(JsonRecord& root, GameContent& content) {
  root.Optional("CameraTemplate", content.player.CameraTemplate);
  root.Optional("characterSkinData", content.player.characterSkinData);
  root.Required("names", content.player.names);
  root.Optional("flagIcon", content.player.flagIcon);
}

void ReadCurrenciesFile(JsonRecord& root, GameContent& content) {
  ReadRecords(root, "datas", content.currencies.datas, true, ReadCurrency);
}

void ReadSkillsFile(JsonRecord& root, GameContent& content) {
  root.Required("levelDesign", content.skills.levelDesign);
  root.Required("levelUpCoinRequire", content.skills.levelUpCoinRequire);
  ReadRecords(root, "skillDatas", content.skills.skillDatas, true, ReadSkillData);
}

void ReadChestsFile(JsonRecord& root, GameContent& content) {
  root.Required("fallbackAmount", content.chests.fallbackAmount);
  // A missing list is accepted and leaves the table as it was, unlike a missing fallbackAmount,
  // which is an error.
  ReadRecords(root, "chestSettings", content.chests.chestSettings, false, ReadChestSetting);
}

void ReadPrizesFile(JsonRecord& root, GameContent& content) {
  systems::KeyPrizeSystemContent& p = content.prizes;
  root.Required("bigPrizeWeight", p.bigPrizeWeight);
  ReadRecords(root, "prizePresets", p.prizePresets, true, ReadPrizePreset);
  root.Optional("prizeBiggestCoin", p.prizeBiggestCoin);
  root.Optional("coinDrawPrice", p.coinDrawPrice);
  root.Optional("iapDrawPrice", p.iapDrawPrice);
  root.Optional("coinDrawIcon", p.coinDrawIcon);
  root.Optional("iapDrawIcon", p.iapDrawIcon);
  root.Optional("finalBigPrizeAmount", p.finalBigPrizeAmount);
}

void ReadTextEffectsFile(JsonRecord& root, GameContent& content) {
  root.Required("textEffect", content.textEffects.textEffect);
}

void ReadTranslationsFile(JsonRecord& root, GameContent& content) {
  std::string defaultLanguage;
  root.Required("defaultLanguage", defaultLanguage);
  const Json* languages = root.Take("languages");
  if (languages == nullptr || !languages->is_object()) {
    root.Error("languages", languages == nullptr ? "missing" : "expected an object");
    return;
  }
  auto language = languages->find(defaultLanguage);
  if (language == languages->end() || !language->is_object() || !language->contains("terms") ||
      !(*language)["terms"].is_object()) {
    root.Error("languages", "the default language \"" + defaultLanguage + "\" has no terms");
    return;
  }
  content.hasTranslations = true;
  for (auto it = (*language)["terms"].begin(); it != (*language)["terms"].end(); ++it) content.terms.insert(it.key());
  // The UI's own reader makes the asset, from the same languages.
  const Json whole = {{"$type", "Translations"}, {"version", 1}, {"defaultLanguage", defaultLanguage}, {"languages", *languages}};
  if (ui::Translations* translations = ui::Translations::Parse(whole.dump(), root.File())) {
    content.translations = translations;
    ContentRefs::RegisterAsset("translations", *translations);
  }
}

}  // namespace content
