#pragma once
// Scalar curve over time: cubic Hermite segments between keys kept sorted by time, held at the first and
// last values outside the keys.
#include <initializer_list>
#include <vector>

#include "platform/engine/math/Keyframe.h"

namespace engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; of keys sharing a time only the first is kept, and NaN times are dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key if the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at value between the two times.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Flat tangents at both ends: starts and stops smoothly.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // No keys: 0. One key: its value. Otherwise Hermite between the neighbouring keys, using the left key's
  // outTangent and the right key's inTangent; a step (the left value) if either of them is infinite.
  float Evaluate(float time) const;

  // Index of the new key, or -1 (and no change) if a key already has this time or the time is NaN.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces the key at index (re-sorting); the new index, or -1 if out of range or the time is taken.
  int MoveKey(int index, Keyframe key);
  // Out-of-range indexes are ignored.
  void RemoveKey(int index);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
