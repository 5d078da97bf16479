#pragma once
// Short synthesised sound effects of the arena, owned by the current engine and made once per name.
#include <string>

namespace audio {
class AudioClip;
}

namespace content {

// A decaying tone sliding from `fromHz` to `toHz` over `seconds`.
audio::AudioClip* ArenaTone(const std::string& name, float fromHz, float toHz, float seconds);

}  // namespace content
