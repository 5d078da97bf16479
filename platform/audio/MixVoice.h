#pragma once
// What the mix renderer needs of one sounding source for one block.
namespace audio {

class AudioClip;

struct MixVoice {
  const AudioClip* clip = nullptr;
  double start = 0.0;  // seconds into the clip at the block's first frame
  double pitch = 1.0;
  bool loop = false;
  float gain = 1.0f;  // source volume x group chain x listener
};

}  // namespace audio
