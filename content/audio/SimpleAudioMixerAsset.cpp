#include "content/audio/SimpleAudioMixerAsset.h"

#include "platform/engine/asset/AssetRegistry.h"
#include "utility/audio/SimpleAudio.h"

namespace content {

audio::AudioMixer* SimpleAudioMixerAsset::Make() {
  auto* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  mixer->SetName(utility::SimpleAudio::kMixerAsset);
  for (const char* name : {"Music", "LobbyMusic", "Sfx", "Voice"}) {
    mixer->ExposeParameter(name, mixer->AddGroup(name, nullptr, 0.0f));
  }
  return mixer;
}

audio::AudioMixer* SimpleAudioMixerAsset::Register() {
  audio::AudioMixer* mixer = Make();
  engine::AssetRegistry::Add(utility::SimpleAudio::kMixerAsset, mixer);
  return mixer;
}

}  // namespace content
