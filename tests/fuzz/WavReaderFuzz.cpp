// Feeds arbitrary bytes to the WAV reader: it must refuse with a reason or give well-formed samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto parsed = audio::WavReader::Parse(std::span<const std::uint8_t>(data, size), error);
  if (!parsed) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (parsed->channels < 1 || parsed->channels > 2 || parsed->frequency < 1) __builtin_trap();
  if (parsed->samples.size() % static_cast<std::size_t>(parsed->channels) != 0) __builtin_trap();
  // Never more samples than the bytes could hold (8-bit is one byte per sample).
  if (parsed->samples.size() > size) __builtin_trap();
  // Integer samples land in [-1, 1]; float ones are passed on, but never as NaN or infinity.
  for (float s : parsed->samples) {
    if (!std::isfinite(s)) __builtin_trap();
  }
  return 0;
}
