/*
 * Builds, edits and samples keyed curves. The constructor, AddKey and MoveKey keep keys_ strictly
 * ascending in time, which lets Evaluate and the edits find their place by binary search. Evaluate
 * settles the ends and exact hits first, then blends the two keys around the time.
 */
#include "platform/engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A NaN time would break the ordering that sorting and every lookup rely on.
  std::erase_if(keys_, [](const Keyframe& key) { return std::isnan(key.time); });
  // The sort must be stable: among keys of equal time the first one given stays in front, and that
  // is the one unique keeps.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_.erase(std::unique(keys_.begin(), keys_.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
              keys_.end());
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Used as the tangent on both sides of the segment, the slope reduces the cubic to a line; from
  // (0, 0) to (2, 6) it is 3.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  // Equal times collapse to one key in the constructor.
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (keys_.size() == 1 || time <= first.time) return first.value;
  // NaN compares false everywhere and so lands here, on the last value.
  if (!(time < last.time)) return last.value;
  // Here time lies strictly between the first and last key, so right is neither begin() nor end()
  // and right - 1 exists.
  const auto right = std::lower_bound(keys_.begin(), keys_.end(), time, EarlierThan);
  if (right->time == time) return right->value;
  const Keyframe& b = *right;
  const Keyframe& a = *(right - 1);
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt on both tangent
  // terms. For keys (0, 0) and (2, 10) with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625
  // and a result of 1.5625.
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= Length()) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
  // The moved key may keep its own time. A time held by another key is refused before the erase,
  // so the curve stays as it was.
  if (at != keys_.end() && at->time == key.time && at - keys_.begin() != index) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
