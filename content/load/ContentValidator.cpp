#include "content/load/ContentValidator.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "content/arena/ArenaItemTemplates.h"
#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/load/ContentFileTypes.h"
#include "content/load/PageAssetValidator.h"
#include "platform/engine/scene/Template.h"
#include "systems/enums/SkillType.h"
#include "systems/enums/TextEffect.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/PrefsNumberText.h"

namespace content {
namespace {

// The map is ordered, so added checks run by name and not in the order they were added.
std::map<std::string, ContentValidator::Check>& Checks() {
  static std::map<std::string, ContentValidator::Check> checks;
  return checks;
}

template <class E>
std::string Name(E value) {
  return systems::EnumFieldHandler<E>::Format(value);
}

std::string Pair(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// One table's checks: the file and the helpers that name its records.
struct Table {
  // Both references must outlive the Table; Validate builds it as a temporary for a single call.
  const GameContent& content;
  ContentErrors& errors;
  std::string file;
  // The "$type" name, which takes the record's place in messages about the table as a whole.
  std::string root;

  void Error(const std::string& record, const std::string& field, const std::string& message) const {
    errors.Add(file, record, field, message);
  }
  void RootError(const std::string& field, const std::string& message) const { Error(root, field, message); }
};

// Ids are unique in their table and hold no "." or ";" (they become parts of stored keys).
void CheckIds(const Table& t, const std::string& member, const std::vector<std::string>& ids, const char* field = "id") {
  // Keeps the first index of each id. emplace leaves that entry alone on a repeat, so the ids a,
  // b, a, a give errors at 2 and 3 that both point to index 0.
  std::map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string label = ContentValidator::Label(member, i, ids[i]);
    if (ids[i].find_first_of(".;") != std::string::npos) t.Error(label, field, "an id must not contain \".\" or \";\"");
    auto [it, inserted] = first.emplace(ids[i], i);
    if (!inserted) t.Error(label, field, "repeats the id of " + ContentValidator::Label(member, it->second, ids[i]));
  }
}

// Holds the currencies that have a record in the content, which can be fewer than the enum's
// values.
std::set<systems::CurrencyType> DefinedCurrencies(const GameContent& c) {
  std::set<systems::CurrencyType> types;
  for (const auto& currency : c.currencies.datas) types.insert(currency.type);
  return types;
}

void CheckModes(const Table& t) {
  // The modes are read from their own file but kept in the player table, so this step runs under
  // the modes' type and reads from player.
  const auto& modes = t.content.player.playMode;
  if (modes.empty()) t.RootError("playMode", "at least 1 play mode is needed");
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const systems::PlayModeData& m = modes[i];
    ids.push_back(m.id);
    const std::string label = ContentValidator::Label("playMode", i, m.id);
    if (m.id.find('_') != std::string::npos) t.Error(label, "id", "a mode id must not contain \"_\"");
    if (m.teams < 1 || m.teams > 5) t.Error(label, "teams", "must be 1 to 5, found " + std::to_string(m.teams));
    if (m.players < 1) t.Error(label, "players", "must be at least 1, found " + std::to_string(m.players));
    // The product is taken in 64 bits because in 32 bits 65536 × 65536 would wrap to 0 and pass. 2
    // teams of 3 make 6 and pass; 2 teams of 4 make 8 and fail.
    if (static_cast<long long>(m.teams) * m.players > 6) {
      t.Error(label, "teams", "teams × players must be at most 6, found " + std::to_string(static_cast<long long>(m.teams) * m.players));
    }
    if (m.fieldRange.x <= 0 || m.fieldRange.y <= 0) {
      t.Error(label, "fieldRange", "both sides must be above 0, found " + Pair(m.fieldRange.x, m.fieldRange.y));
    }
    const engine::Vec3 s = m.starStep;
    // The whole chain is negated so that a NaN fails as well, since its comparisons are false.
    // Equal steps are allowed: (0.3, 0.3, 1) passes and (0.5, 0.4, 1) does not.
    if (!(0.0f < s.x && s.x <= s.y && s.y <= s.z && s.z <= 1.0f)) {
      t.Error(label, "starStep", "must rise within (0, 1]: 0 < x <= y <= z <= 1, found (" + systems::FormatFloat(s.x) + ", " +
                                      systems::FormatFloat(s.y) + ", " + systems::FormatFloat(s.z) + ")");
    }
    const auto layer = static_cast<std::int32_t>(m.dyeLayer);
    // dyeLayer is a set of bits; the DyeObject bit is demanded only from modes with needCleanUp,
    // and other bits may be set beside it.
    if (m.needCleanUp && (layer & static_cast<std::int32_t>(systems::DyeLayer::DyeObject)) == 0) {
      t.Error(label, "dyeLayer", "a mode with needCleanUp must let DyeObject paint (the sweep paints as a dye object)");
    }
    if (!m.ai) {
      t.Error(label, "ai", "missing");
    } else if (m.ai->aiWeight.empty()) {
      t.Error(label, "ai", m.ai->Name() + " has an empty aiWeight");
    }
  }
  CheckIds(t, "playMode", ids);
}

void CheckAi(const Table& t) {
  std::vector<std::string> names;
  for (const auto& [name, module] : t.content.aiModules) names.push_back(name);
  // Modules are identified by name, so the messages say "name" in place of the default "id".
  CheckIds(t, "modules", names, "name");
}

void CheckPlayer(const Table& t) {
  const auto& p = t.content.player;
  if (p.names.size() < 2) t.RootError("names", "at least 2 names are needed, found " + std::to_string(p.names.size()));
  if (!p.characterSkinData) t.RootError("characterSkinData", "missing");
  if (!p.CameraTemplate) t.RootError("CameraTemplate", "missing");
}

void CheckSkinList(const Table& t, const char* member, const char* prefix, const std::vector<systems::FaceSpriteData>& skins) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const systems::FaceSpriteData& skin = skins[i];
    ids.push_back(skin.id);
    const std::string label = ContentValidator::Label(member, i, skin.id);
    char expected[32];
    // The id is derived from the position: index 0 with prefix E gives "E_00", and index 12 with
    // prefix M gives "M_12". Inserting a skin in the middle therefore makes the ids after it wrong
    // until they are renumbered.
    std::snprintf(expected, sizeof expected, "%s_%02zu", prefix, i);
    if (skin.id != expected) {
      t.Error(label, "id", "must be \"" + std::string(expected) + "\" (" + prefix + "_ and its index in two digits)");
    }
    if (skin.requireCoin < 0) t.Error(label, "requireCoin", "must be at least 0, found " + std::to_string(skin.requireCoin));
    if (i == 0 && skin.unlockMethod != systems::UnlockMethod::Direct) {
      t.Error(label, "unlockMethod", std::string(expected) + " must be Direct: every profile starts with it");
    }
  }
  // An empty list never enters the loop, where item 0 is tested, so the starting skin is asked for
  // here.
  if (skins.empty()) t.RootError(member, std::string("\"") + prefix + "_00\" is needed");
  CheckIds(t, member, ids);
}

void CheckSkins(const Table& t) {
  const systems::CharacterSkinData* skins = t.content.skins.Get();
  // Without a skin asset there is nothing to walk, and this step adds no line.
  if (skins == nullptr) return;
  CheckSkinList(t, "eyesData", "E", skins->eyesData);
  CheckSkinList(t, "mouthData", "M", skins->mouthData);
  if (skins->bodyData.empty()) {
    t.RootError("bodyData", "at least 1 body is needed, C00 at index 0");
  } else if (!skins->bodyData[0].body) {
    // Only index 0 is tested for a body; the entries after it are not looked at here.
    t.Error(ContentValidator::Label("bodyData", 0), "body", "missing (C00 at index 0)");
  }
  if (skins->gradientColors.size() != 5) {
    t.RootError("gradientColors", "5 are needed (one per colour), found " + std::to_string(skins->gradientColors.size()));
  }
  if (skins->colorMiniMapIcon.size() != 5) {
    t.RootError("colorMiniMapIcon", "5 are needed (one per colour), found " + std::to_string(skins->colorMiniMapIcon.size()));
  }
}

void CheckCurrencies(const Table& t) {
  std::map<systems::CurrencyType, std::size_t> seen;
  const auto& datas = t.content.currencies.datas;
  for (std::size_t i = 0; i < datas.size(); ++i) {
    auto [it, inserted] = seen.emplace(datas[i].type, i);
    if (!inserted) {
      t.Error(ContentValidator::Label("datas", i), "type",
              Name(datas[i].type) + " is listed twice (first at " + ContentValidator::Label("datas", it->second) + ")");
    }
  }
  // The loop above refuses repeats and this one refuses gaps, so together they demand each type
  // exactly once. A value added to the enum's name table makes a currencies file without it fail.
  for (const auto& entry : systems::EnumNames<systems::CurrencyType>::kEntries) {
    if (!seen.count(entry.value)) t.RootError("datas", "every Currency.Type is needed once; " + std::string(entry.name) + " is missing");
  }
}

void CheckSkills(const Table& t) {
  const auto& skills = t.content.skills;
  static const systems::SkillType kOrder[] = {systems::SkillType::NoSkill, systems::SkillType::Giant,
                                              systems::SkillType::Acc,     systems::SkillType::Bomb,
                                              systems::SkillType::TimeBomb, systems::SkillType::Shoot};
  bool inOrder = skills.skillDatas.size() == std::size(kOrder);
  std::string found;
  for (std::size_t i = 0; i < skills.skillDatas.size(); ++i) {
    if (i > 0) found += ", ";
    found += Name(skills.skillDatas[i].id);
    if (inOrder && skills.skillDatas[i].id != kOrder[i]) inOrder = false;
  }
  if (!inOrder) {
    t.RootError("skillDatas", "skills must be NoSkill, Giant, Acc, Bomb, TimeBomb, Shoot in that order, found " +
                                  (found.empty() ? std::string("none") : found));
  }
  const std::set<systems::CurrencyType> defined = DefinedCurrencies(t.content);
  for (std::size_t i = 0; i < skills.skillDatas.size(); ++i) {
    const systems::SkillData& s = skills.skillDatas[i];
    const std::string label = ContentValidator::Label("skillDatas", i, Name(s.id));
    if (s.skillLevels.empty()) t.Error(label, "skillLevels", "at least 1 row is needed");
    if (s.id == systems::SkillType::NoSkill) {
      if (!t.content.Broken(kTypeCurrencies) && !defined.count(s.currency)) {
        t.Error(label, "currency", Name(s.currency) + " is not a defined currency");
      }
    } else {
      const auto card = static_cast<systems::CurrencyType>(1000 + static_cast<std::int32_t>(s.id));
      if (s.currency != card) t.Error(label, "currency", "must be " + Name(card) + ", the cards of " + Name(s.id));
    }
    const bool spawns = s.id == systems::SkillType::Bomb || s.id == systems::SkillType::TimeBomb ||
                        s.id == systems::SkillType::Shoot;
    if (spawns && !s.template_) t.Error(label, "template", "missing: " + Name(s.id) + " spawns it");
    if (const engine::Template* spawned = s.template_.Get()) {
      if (const std::string problem = CheckItemTemplate(*spawned); !problem.empty()) t.Error(label, "template", problem);
    }
  }
  if (skills.levelUpCoinRequire.size() < skills.levelDesign.size()) {
    t.RootError("levelUpCoinRequire", "must be at least as long as levelDesign (" + std::to_string(skills.levelDesign.size()) +
                                          "), found " + std::to_string(skills.levelUpCoinRequire.size()));
  }
}

void CheckChests(const Table& t) {
  const auto& chests = t.content.chests;
  // Equal ends are refused too: (5, 5) is an error and (5, 6) passes.
  if (chests.fallbackAmount.x >= chests.fallbackAmount.y) {
    t.RootError("fallbackAmount", "x must be below y, found " + Pair(chests.fallbackAmount.x, chests.fallbackAmount.y));
  }
  const std::set<systems::CurrencyType> defined = DefinedCurrencies(t.content);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < chests.chestSettings.size(); ++i) {
    const systems::ChestSetting& chest = chests.chestSettings[i];
    ids.push_back(chest.Id);
    const std::string label = ContentValidator::Label("chestSettings", i, chest.Id);
    for (std::size_t k = 0; k < chest.chestPrizes.size(); ++k) {
      const systems::ChestPrize& prize = chest.chestPrizes[k];
      // The label joins both levels, as in chestSettings[1] "a".chestPrizes[0], because a prize
      // has no id of its own.
      const std::string prizeLabel = label + "." + ContentValidator::Label("chestPrizes", k);
      if (prize.range.x >= prize.range.y) t.Error(prizeLabel, "range", "x must be below y, found " + Pair(prize.range.x, prize.range.y));
      // Each rate is judged alone and the sum is not tested, so 60 and 70 in one chest both pass.
      if (prize.rate < 0 || prize.rate > 100) t.Error(prizeLabel, "rate", "must be 0 to 100, found " + std::to_string(prize.rate));
    }
    if (!t.content.Broken(kTypeCurrencies) && !defined.count(chest.consumeCurrency)) {
      t.Error(label, "consumeCurrency", Name(chest.consumeCurrency) + " is not a defined currency");
    }
  }
  // The chest's field is spelled "Id", so the default "id" would name a field that differs from
  // the content's member.
  CheckIds(t, "chestSettings", ids, "Id");
}

void CheckPrizes(const Table& t) {
  const auto& p = t.content.prizes;
  if (p.prizePresets.size() < 9) {
    t.RootError("prizePresets", "at least 9 presets are needed, found " + std::to_string(p.prizePresets.size()));
  }
  const std::set<systems::CurrencyType> defined = DefinedCurrencies(t.content);
  for (std::size_t i = 0; i < p.prizePresets.size(); ++i) {
    const std::string label = ContentValidator::Label("prizePresets", i);
    if (!t.content.Broken(kTypeCurrencies) && !defined.count(p.prizePresets[i].type)) {
      t.Error(label, "type", Name(p.prizePresets[i].type) + " is not a defined currency");
    }
    if (p.prizePresets[i].amount <= 0) t.Error(label, "amount", "must be above 0, found " + std::to_string(p.prizePresets[i].amount));
  }
  if (p.bigPrizeWeight.empty()) t.RootError("bigPrizeWeight", "at least 1 weight is needed");
  // Each negative weight gets its own line; a weight of 0 passes.
  for (std::int32_t w : p.bigPrizeWeight) {
    if (w < 0) t.RootError("bigPrizeWeight", "weights must be at least 0, found " + std::to_string(w));
  }
  // The values are paired with their member names so that one loop can test them all and name the
  // right field.
  const std::pair<const char*, std::int32_t> prices[] = {{"coinDrawPrice", p.coinDrawPrice},
                                                         {"iapDrawPrice", p.iapDrawPrice},
                                                         {"finalBigPrizeAmount", p.finalBigPrizeAmount}};
  for (const auto& [field, value] : prices) {
    if (value <= 0) t.RootError(field, "must be above 0, found " + std::to_string(value));
  }
}

void CheckSongs(const Table& t) {
  const systems::BackgroundMusicSetting* setting = t.content.songs.setting.Get();
  if (setting == nullptr) return;
  const auto& songs = setting->backgroundMusics;
  if (songs.empty()) t.RootError("backgroundMusics", "at least 1 song is needed");
  bool anyDirect = false;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    const systems::BackgroundMusic& song = songs[i];
    ids.push_back(song.id);
    anyDirect = anyDirect || song.directUnlock;
    const std::string label = ContentValidator::Label("backgroundMusics", i, song.id);
    // The bpm is a divisor further down, so a song without a positive one is reported and skips
    // the timing tests. Written as "above 0", the test also turns down a NaN.
    const bool bpmOk = song.bpm > 0.0f;
    if (!bpmOk) t.Error(label, "bpm", "must be above 0, found " + systems::FormatFloat(song.bpm));
    if (song.requireCoin < 0) t.Error(label, "requireCoin", "must be at least 0, found " + std::to_string(song.requireCoin));
    if (!(song.endingTimeCode > 0.0f)) t.Error(label, "endingTimeCode", "must be above 0, found " + systems::FormatFloat(song.endingTimeCode));
    const audio::AudioClip* clip = song.song.Get();
    if (clip == nullptr) {
      // When the bpm is bad, its error stands alone and the absent clip is not reported on top.
      if (bpmOk) t.Error(label, "song", "no clip");
    } else if (!(clip->Length() > song.endingTimeCode)) {
      // Equal lengths fail as well: a 120 s clip with an endingTimeCode of 120 is an error.
      t.Error(label, "song", "clip length " + ContentValidator::Seconds(clip->Length()) +
                                 " s must exceed endingTimeCode " + ContentValidator::Seconds(song.endingTimeCode) + " s");
    }
    if (!bpmOk) continue;
    // The host starts a clean-up 3 beats + 1 s before its time code and it runs 5.25 s; slow songs are
    // timed in half beats.
    double secondsPerBeat = 60.0 / song.bpm;
    // At 120 bpm a beat is 0.5 s. At 80 bpm it is 0.75 s and is halved to 0.375 s; exactly 90 bpm
    // is not halved.
    if (song.bpm < 90.0f) secondsPerBeat *= 0.5;
    const std::pair<const char*, float> codes[] = {{"cleanUpTiming1", song.cleanUpTiming1},
                                                   {"cleanUpTiming2", song.cleanUpTiming2},
                                                   {"bridgeEndTimeCode", song.bridgeEndTimeCode}};
    for (const auto& [field, code] : codes) {
      const double lead = 3.0 * secondsPerBeat + 1.0;
      // The start is code - 3 beats - 1 and the run adds 5.25, which leaves + 4.25. At 120 bpm a
      // code of 60 starts at 57.5 and ends at 60 - 1.5 + 4.25 = 62.75, so endingTimeCode must be
      // at least 62.75.
      const double end = code - 3.0 * secondsPerBeat + 4.25;
      // A code equal to lead fails too, and so does one left at 0. The end is tested only for
      // codes that pass this, so each code gives at most one error.
      if (!(code > lead)) {
        t.Error(label, field, "clean-up at " + ContentValidator::Seconds(code) + " s comes too early: it must be after 3 beats + 1 s (" +
                                  ContentValidator::Seconds(lead) + " s)");
      } else if (end > song.endingTimeCode) {
        t.Error(label, field, "clean-up at " + ContentValidator::Seconds(code) + " s runs until " + ContentValidator::Seconds(end) +
                                  " s, past endingTimeCode " + ContentValidator::Seconds(song.endingTimeCode) + " s");
      }
    }
  }
  // An empty list has its own error above, so this one is kept for lists that have songs.
  if (!songs.empty() && !anyDirect) t.RootError("backgroundMusics", "at least 1 song must have directUnlock");
  CheckIds(t, "backgroundMusics", ids);
}

void CheckTips(const Table& t) {
  if (t.content.tips && t.content.tips->itemTips.empty()) t.RootError("itemTips", "at least 1 item tip is needed");
}

void CheckTutorials(const Table& t) {
  // The tutorials sit in the same object as the tips, although they have a file and a step of
  // their own.
  if (!t.content.tips) return;
  std::set<std::string> modes;
  for (const auto& m : t.content.player.playMode) modes.insert(m.id);
  const auto& tutorials = t.content.tips->tutorialData;
  std::map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < tutorials.size(); ++i) {
    const std::string label = ContentValidator::Label("tutorialData", i, tutorials[i].id);
    // With a broken modes file the set of ids may be incomplete, and good tutorials would be
    // reported.
    if (!t.content.Broken(kTypeModes) && !modes.count(tutorials[i].id)) {
      t.Error(label, "id", "\"" + tutorials[i].id + "\" names no play mode");
    }
    // A mode may have at most one tutorial; a mode that has none is not reported.
    auto [it, inserted] = first.emplace(tutorials[i].id, i);
    if (!inserted) t.Error(label, "id", "repeats the tutorial of " + ContentValidator::Label("tutorialData", it->second, tutorials[i].id));
  }
}

void CheckTextEffects(const Table& t) {
  const auto& effects = t.content.textEffects.textEffect;
  const auto& names = systems::EnumNames<systems::TextEffect>::kEntries;
  if (effects.size() != names.size()) {
    t.RootError("textEffect", "exactly 3 templates are needed (Splash, Pow, Ouch), found " + std::to_string(effects.size()));
    // The loop below indexes effects by the positions of the enum's names, so a list of another
    // length must stop here.
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string want(names[i].name);
    const std::string have = effects[i] ? effects[i]->Name() : "";
    // Only the part after the last slash is compared, so "Effects/Pow" counts as "Pow"; a name
    // without a slash is compared whole. Position counts too: the right templates in another order
    // fail.
    const std::size_t slash = have.rfind('/');
    if (!effects[i] || have.substr(slash == std::string::npos ? 0 : slash + 1) != want) {
      t.RootError("textEffect", "item " + std::to_string(i) + " must be the " + want + " template, found " +
                                    (effects[i] ? "template:" + have : std::string("null")));
    }
  }
}

// Energy items need a shape to be laid out in, and a bonus type names one template.
void CheckBonus(const Table& t) {
  const gameplay::BonusObjectSetting* bonus = t.content.bonus.Get();
  if (bonus == nullptr) return;
  bool anyPattern = false;
  for (const auto& e : bonus->energySettings) anyPattern = anyPattern || !e.pattern.empty();
  if (!anyPattern) t.RootError("energySettings", "at least one entry needs a non-empty pattern");
  for (const std::string& problem : CheckArenaTemplates()) t.RootError("templates", problem);
  std::map<systems::BonusType, std::size_t> first;
  for (std::size_t i = 0; i < bonus->bonusObjects.size(); ++i) {
    const auto& detail = bonus->bonusObjects[i];
    if (const engine::Template* item = detail.template_.Get()) {
      if (const std::string problem = CheckItemTemplate(*item) + CheckTriggerables(*item); !problem.empty()) {
        t.Error(ContentValidator::Label("bonusObjects", i), "template", problem);
      }
    }
    auto [it, inserted] = first.emplace(detail.type, i);
    if (!inserted) {
      t.Error(ContentValidator::Label("bonusObjects", i), "type",
              "repeats the type " + Name(detail.type) + " of " + ContentValidator::Label("bonusObjects", it->second));
    }
  }
}

// Every term the records imply must be in the default language.
void CheckTerms(const GameContent& c, ContentErrors& errors) {
  // The translations may be absent, and then each term would look unknown.
  if (!c.hasTranslations) return;
  auto need = [&](const std::string& type, const std::string& record, const std::string& field, const std::string& term) {
    // Three cases pass: the record's file is broken, the term is empty, or the term is known. The
    // empty case serves keys used as they stand, such as timeDesKey; a term built with a prefix,
    // such as "Chest/" + nameKey, is not empty even if its key is.
    if (c.Broken(type) || term.empty() || c.terms.count(term)) return;
    errors.Add(c.FileOf(type), record, field, "the term \"" + term + "\" is not in the default language of translations.json");
  };
  for (std::size_t i = 0; i < c.player.playMode.size(); ++i) {
    const auto& m = c.player.playMode[i];
    const std::string label = ContentValidator::Label("playMode", i, m.id);
    // A mode with id "X" needs both "Mode/X" and "Mode/Des_X".
    need(kTypeModes, label, "id", "Mode/" + m.id);
    need(kTypeModes, label, "id", "Mode/Des_" + m.id);
  }
  for (std::size_t i = 0; i < c.currencies.datas.size(); ++i) {
    need(kTypeCurrencies, ContentValidator::Label("datas", i), "type", c.currencies.datas[i].DisplayNameTerm());
  }
  for (std::size_t i = 0; i < c.skills.skillDatas.size(); ++i) {
    const auto& s = c.skills.skillDatas[i];
    const std::string label = ContentValidator::Label("skillDatas", i, Name(s.id));
    // The names are built from the enum's text, so Bomb needs "Skill/Bomb_Title" and
    // "Skill/Bomb_Des". Renaming an enum entry changes the terms that are asked for. NoSkill needs
    // its pair as well.
    need(kTypeSkills, label, "id", "Skill/" + Name(s.id) + "_Title");
    need(kTypeSkills, label, "id", "Skill/" + Name(s.id) + "_Des");
    need(kTypeSkills, label, "timeDesKey", s.timeDesKey);
    need(kTypeSkills, label, "intensityDesKey", s.intensityDesKey);
  }
  for (std::size_t i = 0; i < c.chests.chestSettings.size(); ++i) {
    const auto& chest = c.chests.chestSettings[i];
    const std::string label = ContentValidator::Label("chestSettings", i, chest.Id);
    need(kTypeChests, label, "nameKey", "Chest/" + chest.nameKey);
    need(kTypeChests, label, "descriptionKey", "Chest/" + chest.descriptionKey);
  }
  if (c.tips) {
    for (std::size_t i = 0; i < c.tips->itemTips.size(); ++i) {
      need(kTypeTips, ContentValidator::Label("itemTips", i), "term", c.tips->itemTips[i].term);
    }
    // These terms are charged to the tutorials' type, not the tips', so the errors name the right
    // file and a broken tutorials file does not silence the tips above.
    for (std::size_t i = 0; i < c.tips->tutorialData.size(); ++i) {
      const auto& tutorial = c.tips->tutorialData[i];
      for (std::size_t k = 0; k < tutorial.itemTips.size(); ++k) {
        need(kTypeTutorials, ContentValidator::Label("tutorialData", i, tutorial.id) + "." + ContentValidator::Label("itemTips", k),
             "term", tutorial.itemTips[k].term);
      }
    }
  }
}

// The texts that code fills: "Param" shows only its parameter, and the count-down's "{[time]}" is there.
void CheckFilledTerms(const GameContent& c, ContentErrors& errors) {
  const ui::Translations* translations = c.translations.Get();
  if (c.Broken(kTypeTranslations) || translations == nullptr) return;
  const std::string file = c.FileOf(kTypeTranslations);
  const std::string& language = translations->defaultLanguage;
  auto text = [&](const char* term) { return translations->Term(language, term); };
  const std::string* param = text("Param");
  if (param == nullptr || *param != "{[Param]}") {
    errors.Add(file, "languages." + language, "Param", "the term \"Param\" must translate to exactly \"{[Param]}\"");
  }
  const std::string* autoClose = text("AutoClose");
  if (autoClose == nullptr || autoClose->find("{[time]}") == std::string::npos) {
    errors.Add(file, "languages." + language, "AutoClose", "the term \"AutoClose\" must hold \"{[time]}\"");
  }
}

}  // namespace

// A check added again under the same name replaces the earlier one, so registering it twice does
// not run it twice.
void ContentValidator::AddCheck(const std::string& name, Check check) { Checks()[name] = std::move(check); }

// Label("playMode", 2, "x") gives playMode[2] "x"; with an empty id it gives just playMode[2]. The
// index keeps records apart even when their ids repeat.
std::string ContentValidator::Label(const std::string& member, std::size_t index, const std::string& id) {
  std::string label = member + "[" + std::to_string(index) + "]";
  if (!id.empty()) label += " \"" + id + "\"";
  return label;
}

// Rounds to whole milliseconds for messages, so 1.23456 becomes 1.235. The song checks compare the
// unrounded values, so two times that print alike can still differ.
std::string ContentValidator::Seconds(double seconds) {
  return systems::FormatFloat(static_cast<float>(std::round(seconds * 1000.0) / 1000.0));
}

void ContentValidator::Validate(const GameContent& content, ContentErrors& errors) {
  struct Step {
    const char* type;
    void (*check)(const Table&);
  };
  static const Step kSteps[] = {
      {kTypeAi, CheckAi},           {kTypeModes, CheckModes},         {kTypePlayer, CheckPlayer},
      {kTypeSkins, CheckSkins},     {kTypeCurrencies, CheckCurrencies}, {kTypeSkills, CheckSkills},
      {kTypeChests, CheckChests},   {kTypePrizes, CheckPrizes},       {kTypeSongs, CheckSongs},
      {kTypeTips, CheckTips},       {kTypeTutorials, CheckTutorials}, {kTypeTextEffects, CheckTextEffects},
      {kTypeBonus, CheckBonus},
  };
  for (const Step& step : kSteps) {
    if (content.Broken(step.type)) continue;
    step.check(Table{content, errors, content.FileOf(step.type), step.type});
  }
  CheckTerms(content, errors);
  CheckFilledTerms(content, errors);
  PageAssetValidator::Check(content, errors);
  SimpleAudioMixerAsset::Check(errors);
  for (const auto& [name, check] : Checks()) check(content, errors);
}

}  // namespace content
