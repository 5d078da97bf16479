/*
 * Fills the current engine's preferences with a fixed, repeatable player profile and reads the
 * same records back. Writing and loading walk the same constants and id helpers, so each load
 * looks for a record that the writer has stored. The key list for the save benchmark is built from
 * them as well. WriteTypicalProfile has to run first on a store, and both it and the loader need
 * an engine in scope.
 */
#include "tools/bench/prefs/TypicalProfile.h"

#include "services/SettingManager.h"
#include "systems/currency/CurrencyStatus.h"
#include "systems/keyprize/KeyPrizeStatus.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/PrefsProvider.h"
#include "systems/player/EyeStatus.h"
#include "systems/player/MouthStatus.h"
#include "systems/player/PlayerStatus.h"
#include "systems/skill/SkillStatus.h"
#include "systems/song/SongScore.h"
#include "systems/song/SongStatus.h"

namespace benchprefs {
namespace {

using systems::PrefsMapper;

constexpr int kSkinsEach = 20;
// Times the six modes below, this gives 300 scores next to the 50 song records, the bulk of the
// profile.
constexpr int kSongs = 50;
const char* const kModes[] = {"TwoTeams", "ThreeTeams", "FreeForAll", "CoOp", "ModeE", "ModeF"};
const char* const kSkills[] = {"NoSkill", "Giant", "Acc", "Bomb", "TimeBomb", "Shoot"};

// Pads to two digits, so 3 gives "03" and 12 gives "12".
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
std::string Song(int i) { return "Song" + std::to_string(i) + "_Author" + std::to_string(i); }

}  // namespace

void WriteTypicalProfile() {
  PrefsMapper::Save(systems::PlayerStatus());
  for (int i = 0; i < kSkinsEach; ++i) {
    systems::EyeStatus eye;
    eye.Id = "E_" + Two(i);
    // Unlocks 0, 3, 6 and so on up to 18, seven of the 20 eyes, so both states occur.
    eye.isUnlock = i % 3 == 0;
    PrefsMapper::Save(eye);
    systems::MouthStatus mouth;
    mouth.Id = "M_" + Two(i);
    PrefsMapper::Save(mouth);
  }
  for (const auto& entry : systems::EnumNames<systems::CurrencyType>::kEntries) {
    systems::CurrencyStatus currency;
    // Set before the save because the type tells one currency's record from another; the loader
    // sets it for the same reason.
    currency.currencyData.type = entry.value;
    currency.SetAmount(1234);
    PrefsMapper::Save(currency);
  }
  for (const char* skill : kSkills) {
    systems::SkillStatus status;
    status.id = skill;
    status.level = 2;
    PrefsMapper::Save(status);
  }
  systems::KeyPrizeStatus keyPrize;
  // One of the eye ids saved above, so the prize points to an existing record.
  keyPrize.currentBigPrizeId = "E_03";
  keyPrize.alreadyOpenedPrize = {8, 0, 4};
  PrefsMapper::Save(keyPrize);
  for (int s = 0; s < kSongs; ++s) {
    systems::SongStatus song;
    song.id = Song(s);
    PrefsMapper::Save(song);
    for (const char* mode : kModes) {
      systems::SongScore score;
      // Song 7 in the first mode becomes "Song7_Author7_TwoTeams". LoadTypicalProfile and
      // ScoreKeys build the same id, so a change here must be made there too.
      score.id = Song(s) + "_" + mode;
      PrefsMapper::Save(score);
    }
  }
  PrefsMapper::Save(services::SettingManager());
  // These keys are set directly through the provider, next to the entities that go through the
  // mapper.
  for (const char* plain : {"IsMusicMute", "PP_IsSfxMute", "PP_PERMISSION_REQUEST_TIME", "ip"}) {
    systems::PrefsProvider::SetInt(plain, 0);
  }
  // Comes last so that the plain keys set just above are saved too.
  systems::PrefsProvider::Save();
}

// Reads every entity in the order of writing and drops the results; the loading itself is what the
// start-up benchmark times.
void LoadTypicalProfile() {
  auto player = PrefsMapper::Load<systems::PlayerStatus>();
  (void)player;
  for (int i = 0; i < kSkinsEach; ++i) {
    PrefsMapper::Load<systems::EyeStatus>("E_" + Two(i));
    PrefsMapper::Load<systems::MouthStatus>("M_" + Two(i));
  }
  for (const auto& entry : systems::EnumNames<systems::CurrencyType>::kEntries) {
    systems::CurrencyStatus currency;
    currency.currencyData.type = entry.value;
    // Loads into an existing object, since the type set above is needed to find the record.
    PrefsMapper::Load(currency);
  }
  for (const char* skill : kSkills) PrefsMapper::Load<systems::SkillStatus>(skill);
  PrefsMapper::Load<systems::KeyPrizeStatus>();
  for (int s = 0; s < kSongs; ++s) {
    PrefsMapper::Load<systems::SongStatus>(Song(s));
    for (const char* mode : kModes) PrefsMapper::Load<systems::SongScore>(Song(s) + "_" + mode);
  }
  PrefsMapper::Load<services::SettingManager>();
}

// Lists one key per score, song by song, so the first 50 cover songs 0 to 7 in all six modes and
// song 8 in two.
std::vector<std::string> ScoreKeys() {
  std::vector<std::string> keys;
  for (int s = 0; s < kSongs; ++s) {
    // Spells out the stored key by hand, as in "__entity.SongScore.Song0_Author0_TwoTeams.rank".
    // It must follow the mapper's naming, or the save benchmark would add new keys instead of
    // changing stored ones.
    for (const char* mode : kModes) keys.push_back("__entity.SongScore." + Song(s) + "_" + mode + ".rank");
  }
  return keys;
}

}  // namespace benchprefs
