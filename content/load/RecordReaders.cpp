/*
 * Fills the content record structs from JSON, with one function per record that pulls its members
 * by key from a JsonRecord. Nested records are read by passing the inner reader to ReadRecord or
 * ReadRecords, as a chest does for its prizes. The record readers ignore the result of each read
 * and go on to the next member. ReadClip and ReadBackgroundMusic do more than copy: the first may
 * synthesise and register an audio clip, the second derives a sorted list from members it has just
 * read.
 */
#include "content/load/RecordReaders.h"

#include <algorithm>
#include <cmath>

#include "content/audio/BeatTrack.h"

namespace content {

void ReadBallSetting(JsonRecord& r, systems::BallSetting& out) {
  r.Required("timing", out.timing);
  r.Required("amount", out.amount);
  r.Required("range", out.range);
  r.Required("randomPosition", out.randomPosition);
}

void ReadPlayModeData(JsonRecord& r, systems::PlayModeData& out) {
  r.Required("id", out.id);
  r.Required("needWall", out.needWall);
  r.Optional("needStamp", out.needStamp);
  r.Required("needCleanUp", out.needCleanUp);
  r.Required("teams", out.teams);
  r.Required("players", out.players);
  r.Required("starStep", out.starStep);
  r.Optional("icon", out.icon);
  r.Optional("bigIcon", out.bigIcon);
  r.Required("fieldRange", out.fieldRange);
  r.Optional("forceCPUGiantTimeRange", out.forceCPUGiantTimeRange);
  r.Required("rankCurve", out.rankCurve);
  r.Required("dyeLayer", out.dyeLayer);
  r.Optional("ai", out.ai);
  r.Required("pureScore", out.pureScore);
  r.Required("rankBarSnapSide", out.rankBarSnapSide);
  ReadRecords(r, "ballSettings", out.ballSettings, false, ReadBallSetting);
  r.Optional("bonus", out.bonus);
}

// The sprites are all optional, and isNoColor does not change which of them are read.
void ReadColorSpriteData(JsonRecord& r, systems::ColorSpriteData& out) {
  r.Required("isNoColor", out.isNoColor);
  r.Optional("noColor", out.noColor);
  r.Optional("yellow", out.yellow);
  r.Optional("blue", out.blue);
  r.Optional("green", out.green);
  r.Optional("pink", out.pink);
  r.Optional("purple", out.purple);
}

void ReadFaceSpriteFixVectors(JsonRecord& r, systems::FaceSpriteFixVectors& out) {
  r.Required("bodyType", out.bodyType);
  r.Required("offset", out.offset);
  r.Required("tile", out.tile);
}

void ReadFaceSpriteData(JsonRecord& r, systems::FaceSpriteData& out) {
  r.Required("id", out.id);
  r.Required("unlockMethod", out.unlockMethod);
  r.Required("requireCoin", out.requireCoin);
  ReadRecord(r, "sprite", out.sprite, true, ReadColorSpriteData);
  ReadRecords(r, "fixVectors", out.fixVectors, false, ReadFaceSpriteFixVectors);
}

void ReadBodyData(JsonRecord& r, systems::BodyData& out) {
  r.Required("body", out.body);
  r.Optional("loopEffectsYellow", out.loopEffectsYellow);
  r.Optional("loopEffectsBlue", out.loopEffectsBlue);
  r.Optional("loopEffectsGreen", out.loopEffectsGreen);
  r.Optional("loopEffectsPink", out.loopEffectsPink);
  r.Optional("loopEffectsPurple", out.loopEffectsPurple);
}

void ReadGradientColor(JsonRecord& r, systems::GradientColor& out) {
  r.Required("vertex1", out.vertex1);
  // JSON keys are case-sensitive, and this one has the capital V of its field, unlike vertex1
  // beside it.
  r.Required("Vertex2", out.Vertex2);
}

void ReadCurrency(JsonRecord& r, systems::Currency& out) {
  r.Required("type", out.type);
  r.Optional("Icon", out.Icon);
  r.Optional("BigIcon", out.BigIcon);
  r.Required("textSpriteIndex", out.textSpriteIndex);
}

void ReadSkillLevel(JsonRecord& r, systems::SkillLevel& out) {
  r.Required("skillIntensity", out.skillIntensity);
  r.Required("consume", out.consume);
  r.Required("time", out.time);
}

void ReadSkillData(JsonRecord& r, systems::SkillData& out) {
  // The field ends in an underscore because template is a C++ keyword; the key in the file does
  // not.
  r.Optional("template", out.template_);
  r.Required("id", out.id);
  r.Required("currency", out.currency);
  r.Optional("icon", out.icon);
  r.Required("timeDesKey", out.timeDesKey);
  r.Required("intensityDesKey", out.intensityDesKey);
  ReadRecords(r, "skillLevels", out.skillLevels, true, ReadSkillLevel);
}

void ReadChestPrize(JsonRecord& r, systems::ChestPrize& out) {
  r.Required("prize", out.prize);
  r.Required("range", out.range);
  r.Required("rate", out.rate);
}

void ReadChestSetting(JsonRecord& r, systems::ChestSetting& out) {
  r.Required("Id", out.Id);
  r.Required("chestSpriteIndex", out.chestSpriteIndex);
  r.Required("nameKey", out.nameKey);
  r.Required("descriptionKey", out.descriptionKey);
  r.Optional("subNameKey", out.subNameKey);
  r.Optional("Icon", out.Icon);
  r.Optional("BigIcon", out.BigIcon);
  r.Required("spineSkinName", out.spineSkinName);
  ReadRecords(r, "chestPrizes", out.chestPrizes, false, ReadChestPrize);
  r.Required("price", out.price);
  r.Required("consumeCurrency", out.consumeCurrency);
}

void ReadPrizePreset(JsonRecord& r, systems::PrizePreset& out) {
  r.Required("amount", out.amount);
  r.Required("type", out.type);
}

void ReadItemTips(JsonRecord& r, systems::ItemTips& out) {
  r.Optional("Icon", out.Icon);
  // No video layer exists: the clip must be null.
  if (const Json* video = r.Take("videoClip"); video != nullptr && !video->is_null()) {
    r.Error("videoClip", "must be null: there is no video layer");
  }
  r.Required("term", out.term);
}

void ReadTutorialData(JsonRecord& r, systems::TutorialData& out) {
  r.Required("id", out.id);
  ReadRecords(r, "itemTips", out.itemTips, false, ReadItemTips);
}

// Answers true when `out` was set, which includes a null reference setting it to nullptr. `bpmOut`
// is written just for a synthesised clip; after a reference it keeps its old value, so the caller
// must give it one beforehand.
bool ReadClip(JsonRecord& r, const char* member, systems::AudioClipRef& out, const SynthDefaults* nameAndBpm,
              float* bpmOut) {
  const Json* value = r.Take(member);
  if (value == nullptr) {
    r.Error(member, "missing");
    return false;
  }
  // Strings and null take the reference path. Other kinds, such as a number, fail inside ReadJson,
  // and its text is reported under this member.
  if (!value->is_object()) {
    std::string error;
    if (ReadJson(*value, out, error, r.Context())) return true;
    r.Error(member, error);
    return false;
  }
  JsonRecord synth(*value, r.ChildLabel(member), r.Context());
  std::string kind;
  float seconds = 0.0f;
  std::int32_t seed = 0;
  // With `nameAndBpm` given, name and bpm are the caller's and the record is not asked for them.
  // Otherwise they start empty and zero and are read below.
  SynthDefaults given = nameAndBpm != nullptr ? *nameAndBpm : SynthDefaults{};
  bool ok = synth.Required("synth", kind);
  // The call stands left of && so that it runs even after an earlier failure. Swapped, the first
  // bad member would keep the later ones from being read.
  ok = synth.Required("seconds", seconds) && ok;
  ok = synth.Required("seed", seed) && ok;
  if (nameAndBpm == nullptr) {
    ok = synth.Required("name", given.name) && ok;
    ok = synth.Required("bpm", given.bpm) && ok;
  }
  // Comes before the early return, so it also runs for a record with bad members.
  synth.Finish();
  if (!ok) return false;
  if (kind != "beat") {
    r.Error(member, "unknown synth \"" + kind + "\" (only \"beat\")");
    return false;
  }
  // The form !(seconds > 0) refuses NaN as well, which seconds <= 0 would let through. A length of
  // exactly kMaxSeconds is allowed.
  if (!(seconds > 0.0f) || seconds > BeatTrack::kMaxSeconds) {
    r.Error(member, "seconds must be above 0 and at most " + std::to_string(static_cast<int>(BeatTrack::kMaxSeconds)));
    return false;
  }
  if (!(given.bpm > 0.0f) || given.bpm > BeatTrack::kMaxBpm) {
    // A song's own bpm check reports its bpm.
    if (nameAndBpm == nullptr) r.Error(member, "bpm must be above 0 and at most " + std::to_string(static_cast<int>(BeatTrack::kMaxBpm)));
    return false;
  }
  if (given.name.empty()) return false;
  // The cast wraps modulo 2^32, so a seed of -1 becomes 4294967295 and different seeds stay
  // different.
  audio::AudioClip* clip = BeatTrack::CreateClip(given.name, given.bpm, seconds, static_cast<std::uint32_t>(seed));
  if (clip == nullptr) {
    r.Error(member, "the clip could not be made");
    return false;
  }
  // Takes the clip by reference, so it has to follow the null test.
  ContentRefs::RegisterClip(*clip);
  out = clip;
  if (bpmOut != nullptr) *bpmOut = given.bpm;
  return true;
}

void ReadBackgroundMusic(JsonRecord& r, systems::BackgroundMusic& out) {
  r.Required("id", out.id);
  r.Optional("cover", out.cover);
  r.Required("binFileName", out.binFileName);
  r.Required("author", out.author);
  r.Required("title", out.title);
  r.Required("bpm", out.bpm);
  r.Required("requireCoin", out.requireCoin);
  r.Required("directUnlock", out.directUnlock);
  r.Required("endingTimeCode", out.endingTimeCode);
  r.Required("bridgeEndTimeCode", out.bridgeEndTimeCode);
  r.Required("cleanUpTiming1", out.cleanUpTiming1);
  r.Required("cleanUpTiming2", out.cleanUpTiming2);
  // Unlike videoClip in ReadItemTips, the value itself is not looked at: being there is the error,
  // since the list is overwritten below.
  if (r.Take("cleanUpTiming") != nullptr) {
    r.Error("cleanUpTiming", "is derived at load; leave it out");
  }
  // Copies id and bpm, so it must stand after both were read. Built earlier, it would give a
  // synthesised song the wrong name and tempo.
  const SynthDefaults defaults{out.id, out.bpm};
  // The result is not used: whatever became of the song, the time codes below are still derived.
  ReadClip(r, "song", out.song, &defaults);
  // As the editor does: the three clean-up time codes, ascending.
  out.cleanUpTiming = {out.cleanUpTiming1, out.cleanUpTiming2, out.bridgeEndTimeCode};
  // The bridge end need not be the last of the three: 90, 120 and a bridge end of 60 become 60, 90
  // and 120.
  std::sort(out.cleanUpTiming.begin(), out.cleanUpTiming.end());
}

}  // namespace content
