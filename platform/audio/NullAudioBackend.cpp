/*
 * Records source events in memory and logs each one, with a cap on how many are kept.
 */
#include "platform/audio/NullAudioBackend.h"

#include <charconv>

#include "platform/engine/core/Log.h"

namespace audio {
namespace {

// Plenty for any test; a long headless run keeps only the newest.
constexpr std::size_t kMaxEvents = 1 << 16;

}  // namespace

void NullAudioBackend::OnSourceEvent(const AudioEvent& event) {
  // At 65,536 events the oldest 32,768 are dropped together, so the costly shift to the front
  // happens once per 32,768 events rather than on each new one.
  if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
  events_.push_back(event);
  char time[48];
  const auto written = std::to_chars(time, time + sizeof time, event.time, std::chars_format::fixed, 6);
  engine::Log::Debug(std::string("[Audio] ") + AudioEventKindName(event.kind) + " frame " +
                     std::to_string(event.frame) + " source " + event.source + " clip '" + event.clip + "' group " +
                     event.group + " at " + std::string(time, written.ptr) + " s");
}

}  // namespace audio
