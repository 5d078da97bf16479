#pragma once
// The $type of each content file and its usual file name, in load order.
#include <string>
#include <string_view>

namespace content {

inline constexpr const char* kTypeAi = "PlayerAIModules";
inline constexpr const char* kTypeSkins = "CharacterSkinData";
inline constexpr const char* kTypeSongs = "BackgroundMusicSetting";
inline constexpr const char* kTypeTips = "ItemTips";
inline constexpr const char* kTypeTutorials = "TutorialData";
inline constexpr const char* kTypeAudio = "AudioController";
inline constexpr const char* kTypeModes = "PlayModes";
inline constexpr const char* kTypePlayer = "PlayerSystem";
inline constexpr const char* kTypeCurrencies = "CurrencySystem";
inline constexpr const char* kTypeSkills = "SkillSystem";
inline constexpr const char* kTypeChests = "ChestSystem";
inline constexpr const char* kTypePrizes = "KeyPrizeSystem";
inline constexpr const char* kTypeTextEffects = "TextEffectSystem";
inline constexpr const char* kTypeBonus = "BonusObjectSetting";
inline constexpr const char* kTypeTranslations = "Translations";
inline constexpr const char* kTypePages = "PageSystemSaveData";

struct ContentFileType {
  const char* type;
  const char* file;
};

// Every required file, in the order they are read: the assets others refer to come first.
inline constexpr ContentFileType kContentFileTypes[] = {
    {kTypeAi, "ai.json"},           {kTypeSkins, "skins.json"},        {kTypeSongs, "songs.json"},
    {kTypeTips, "tips.json"},       {kTypeTutorials, "tutorials.json"}, {kTypeAudio, "audio.json"},
    {kTypeModes, "modes.json"},     {kTypePlayer, "player.json"},      {kTypeCurrencies, "currencies.json"},
    {kTypeSkills, "skills.json"},   {kTypeChests, "chests.json"},      {kTypePrizes, "prizes.json"},
    {kTypeTextEffects, "text_effects.json"}, {kTypeBonus, "bonus.json"}, {kTypePages, "pages.json"},
};

// Searches the table first, then the translations; another type gets its own name plus ".json", so
// "Pages" gives "Pages.json". This is only the expected name: the loader records the name a file
// really had in GameContent::files.
inline std::string UsualFileOf(std::string_view type) {
  for (const ContentFileType& t : kContentFileTypes) {
    if (type == t.type) return t.file;
  }
  if (type == kTypeTranslations) return "translations.json";
  return std::string(type) + ".json";
}

}  // namespace content
