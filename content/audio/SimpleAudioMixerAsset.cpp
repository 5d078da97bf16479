/*
 * Builds the audio mixer from one list of group names and later tests a registered mixer against
 * that same list. Make creates the groups and exposes their volumes, Register puts the result in
 * the registry, and Check finds it again under the same asset name. Check only reads: it reports
 * what is wrong and repairs nothing.
 */
#include "content/audio/SimpleAudioMixerAsset.h"

#include <string>
#include <vector>

#include "platform/engine/asset/AssetRegistry.h"
#include "utility/audio/SimpleAudio.h"

namespace content {
namespace {

constexpr const char* kGroups[] = {"Music", "LobbyMusic", "Sfx", "Voice"};

}  // namespace

audio::AudioMixer* SimpleAudioMixerAsset::Make() {
  auto* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  mixer->SetName(utility::SimpleAudio::kMixerAsset);
  for (const char* name : kGroups) {
    // The parameter takes the group's own name, which is the name Check later passes to
    // ExposedGroup.
    mixer->ExposeParameter(name, mixer->AddGroup(name, nullptr, 0.0f));
  }
  return mixer;
}

audio::AudioMixer* SimpleAudioMixerAsset::Register() {
  audio::AudioMixer* mixer = Make();
  engine::AssetRegistry::Add(utility::SimpleAudio::kMixerAsset, mixer);
  return mixer;
}

void SimpleAudioMixerAsset::Check(ContentErrors& errors) {
  const std::string file = utility::SimpleAudio::kMixerAsset;
  engine::DataAsset* asset = engine::AssetRegistry::Find(file);
  if (asset == nullptr) {
    errors.Add(file, "AudioMixer", "-", "the mixer is not registered");
    return;
  }
  // The registry can hold another kind of data asset under this name, so the type is tested before
  // the groups are read.
  const auto* mixer = dynamic_cast<const audio::AudioMixer*>(asset);
  if (mixer == nullptr) {
    errors.Add(file, "AudioMixer", "-", "the asset of this name is not a mixer");
    return;
  }
  for (const char* name : kGroups) {
    const std::vector<audio::AudioMixerGroup*> groups = mixer->FindMatchingGroups(name);
    if (groups.empty()) {
      errors.Add(file, "Master", name, "no group of this name");
      // With no group there is no parent or parameter target to compare, so one error covers this
      // name.
      continue;
    }
    if (groups.size() > 1) errors.Add(file, "Master", name, "more than one group of this name");
    if (groups.front()->Parent() != mixer->Master()) errors.Add(file, "Master", name, "the group is not under the master");
    const audio::AudioMixerGroup* exposed = mixer->ExposedGroup(name);
    if (exposed == nullptr) {
      errors.Add(file, "parameters", name, "not exposed");
    } else if (exposed != groups.front()) {
      errors.Add(file, "parameters", name, "names another group than \"" + std::string(name) + "\"");
    }
  }
}

}  // namespace content
