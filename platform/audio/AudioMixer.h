#pragma once
// A mixer asset, loaded by name: groups in a tree under a master, and exposed parameters that each
// name one group's volume.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/asset/DataAsset.h"

namespace audio {

class AudioMixer : public engine::Cloneable<AudioMixer, engine::DataAsset> {
 public:
  // A master group named "Master".
  AudioMixer();
  // A deep copy: new groups with the same tree, volumes and parameters.
  AudioMixer(const AudioMixer& other);
  ~AudioMixer() override;

  AudioMixerGroup* Master() const { return groups_.front().get(); }
  // Under `parent`, or under the master when it is null (or not of this mixer).
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr, float volumeDb = 0.0f);
  // Names `group`'s volume; a second exposure of a name replaces the first.
  void ExposeParameter(std::string name, AudioMixerGroup* group);

  // The groups with exactly this name, in the order they were added.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view name) const;
  // False for an unknown name. Values are clamped to [-80, 20] dB.
  bool GetFloat(std::string_view name, float& valueDb) const;
  bool SetFloat(std::string_view name, float valueDb);
  // The group a parameter names; null for an unknown name.
  AudioMixerGroup* ExposedGroup(std::string_view name) const;

  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

 private:
  bool Owns(const AudioMixerGroup* group) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::pair<std::string, AudioMixerGroup*>> parameters_;
};

}  // namespace audio
