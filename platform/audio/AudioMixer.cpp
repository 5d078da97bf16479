/*
 * Holds a mixer's groups in one owning vector, with the master at index 0 and parents ahead of
 * their children, because a group is added only under one already in the vector. Exposed
 * parameters are names paired with raw pointers to those groups, so GetFloat and SetFloat first
 * resolve a name to a group and then read or set its volume. The copy constructor relies on the
 * same order to rebuild the tree.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace audio {

AudioMixer::AudioMixer() { groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr)); }

AudioMixer::AudioMixer(const AudioMixer& other) : Cloneable(other) {
  auto indexOf = [&other](const AudioMixerGroup* g) {
    for (std::size_t i = 0; i < other.groups_.size(); ++i) {
      if (other.groups_[i].get() == g) return i;
    }
    return std::size_t{0};
  };
  for (const auto& g : other.groups_) {
    // An index means the same group in both vectors, so it carries a pointer over to the copy.
    // With Master, A and B, where B is under A, B's parent gives index 1, which is already copied
    // when B is reached.
    AudioMixerGroup* parent = g->Parent() != nullptr ? groups_[indexOf(g->Parent())].get() : nullptr;
    groups_.push_back(std::make_unique<AudioMixerGroup>(g->Name(), parent));
    groups_.back()->SetVolumeDb(g->VolumeDb());
  }
  for (const auto& [name, group] : other.parameters_) parameters_.emplace_back(name, groups_[indexOf(group)].get());
}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::Owns(const AudioMixerGroup* group) const {
  return std::any_of(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb) {
  if (parent == nullptr || !Owns(parent)) parent = Master();
  groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent));
  groups_.back()->SetVolumeDb(volumeDb);
  return groups_.back().get();
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroup* group) {
  if (group == nullptr || !Owns(group)) return;
  // Replacing in place keeps the names unique, so ExposedGroup can stop at its first match.
  for (auto& entry : parameters_) {
    if (entry.first == name) {
      entry.second = group;
      return;
    }
  }
  parameters_.emplace_back(std::move(name), group);
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view name) const {
  std::vector<AudioMixerGroup*> out;
  for (const auto& g : groups_) {
    if (g->Name() == name) out.push_back(g.get());
  }
  return out;
}

AudioMixerGroup* AudioMixer::ExposedGroup(std::string_view name) const {
  for (const auto& entry : parameters_) {
    if (entry.first == name) return entry.second;
  }
  return nullptr;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
  AudioMixerGroup* group = ExposedGroup(name);
  if (group == nullptr) return false;
  valueDb = group->VolumeDb();
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
  AudioMixerGroup* group = ExposedGroup(name);
  if (group == nullptr) return false;
  group->SetVolumeDb(valueDb);
  return true;
}

}  // namespace audio
