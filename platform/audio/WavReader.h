#pragma once
// Reads RIFF/WAVE bytes: PCM of 8 (unsigned), 16, 24 or 32 bits, or 32-bit float, also under the
// extensible tag, in mono or stereo. Unknown chunks are skipped with their pad byte. The bytes are
// outside input: nothing is allocated from a declared size before it is checked against the bytes
// that are present.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audio {

class AudioClip;

class WavReader {
 public:
  struct Data {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
  };

  // None with the reason in `error`.
  static std::optional<Data> Parse(std::span<const std::uint8_t> bytes, std::string& error);
  // A clip on the current engine, or null with a logged error naming the clip.
  static AudioClip* Load(const std::string& name, std::span<const std::uint8_t> bytes);
};

}  // namespace audio
