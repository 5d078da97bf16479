/*
 * Estimates the current time from one stored pair, a wall clock stamp and the engine second at
 * which it was read. Later requests add the engine seconds elapsed since then, so the clock is
 * read again only on an explicit refresh.
 */
#include "utility/time/TimeStampHelper.h"

#include <cmath>

#include "platform/engine/core/Error.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Time.h"
#include "utility/misc/Utility.h"

namespace utility {
namespace {

struct Reference {
  std::int64_t firstTimeStamp = 0;  // 0: never read
  std::int64_t firstEngineTime = 0;
};

const engine::EngineLocal<Reference> reference;

std::int64_t EngineSeconds() { return static_cast<std::int64_t>(std::floor(engine::Time::GetTime())); }

// Rounds down for a positive divisor: -1 / 60 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); }

}  // namespace

bool TimeStampHelper::isEverTimeStamped() { return reference.Get().firstTimeStamp != 0; }

void TimeStampHelper::RefreshTimeStampReference() {
  Reference& r = reference.Get();
  r.firstTimeStamp = Utility::GetTimeStamp();
  r.firstEngineTime = EngineSeconds();
}

std::int64_t TimeStampHelper::RoughTimeStamp() {
  if (!isEverTimeStamped()) RefreshTimeStampReference();
  const Reference& r = reference.Get();
  // With stamp 1000 read at engine second 5, a call at engine time 12.9 returns 1000 + 12 - 5 =
  // 1007.
  return r.firstTimeStamp + EngineSeconds() - r.firstEngineTime;
}

std::int64_t TimeStampHelper::GetRoughTimeStamp(TimeStampUnit unit) {
  const std::int64_t seconds = RoughTimeStamp();
  switch (unit) {
    case TimeStampUnit::Second:
      return seconds;
    case TimeStampUnit::Minute:
      return FloorDiv(seconds, 60);
    case TimeStampUnit::Hour:
      return FloorDiv(seconds, 3600);
    case TimeStampUnit::Day:
      return FloorDiv(seconds, 86400);
  }
  // Reached only by a value cast from outside the enum.
  throw engine::Error("Invalid TimeStampUnit");
}

}  // namespace utility
