/*
 * Moves a set of transforms along x or y and leaves their other coordinates alone. The two public
 * methods differ only in the axis and in the table that turns their enum into a Mode; Align does
 * the work for both. It measures the bounds before it writes, so they come from the starting
 * positions.
 */
#include "utility/effects/BriselAlignUtility.h"

#include <algorithm>

#include "platform/engine/core/Error.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Transform.h"

namespace utility {
namespace {

enum class Mode { Smallest, Middle, Largest, Average };

void Align(std::vector<engine::Transform*> transforms, int axis, Mode mode) {
  // The list is a copy, so erasing and sorting leave the caller's vector alone. Nulls go before
  // the count is checked: one transform plus one null still throws for Average.
  std::erase(transforms, nullptr);
  if (mode == Mode::Average && transforms.size() < 2) throw engine::Error("You have to select more than 1 object.");
  if (transforms.empty()) return;
  auto get = [axis](const engine::Transform* t) { return axis == 0 ? t->Position().x : t->Position().y; };
  auto set = [axis](engine::Transform* t, float v) {
    engine::Vec3 p = t->Position();
    (axis == 0 ? p.x : p.y) = v;
    t->SetPosition(p);
  };
  float lo = get(transforms.front()), hi = lo;
  for (const engine::Transform* t : transforms) {
    lo = std::min(lo, get(t));
    hi = std::max(hi, get(t));
  }
  switch (mode) {
    case Mode::Smallest:
      for (engine::Transform* t : transforms) set(t, lo);
      break;
    case Mode::Largest:
      for (engine::Transform* t : transforms) set(t, hi);
      break;
    case Mode::Middle:
      for (engine::Transform* t : transforms) set(t, (lo + hi) / 2.0f);
      break;
    case Mode::Average: {
      // Positions 0, 10 and 2 sort to 0, 2, 10 and become 0, 5, 10; ties keep their list order.
      // The size check above keeps last at 1 or more.
      std::stable_sort(transforms.begin(), transforms.end(),
                       [&](const engine::Transform* a, const engine::Transform* b) { return get(a) < get(b); });
      const float last = static_cast<float>(transforms.size() - 1);
      for (std::size_t i = 0; i < transforms.size(); ++i) {
        set(transforms[i], engine::Mathf::LerpUnclamped(lo, hi, static_cast<float>(i) / last));
      }
      break;
    }
  }
}

}  // namespace

void BriselAlignUtility::SetHorizontalAlign(const std::vector<engine::Transform*>& transforms, AlignHorizontal alignment) {
  static constexpr Mode kModes[] = {Mode::Smallest, Mode::Middle, Mode::Largest, Mode::Average};
  Align(transforms, 0, kModes[static_cast<int>(alignment)]);
}

void BriselAlignUtility::SetVerticalAlign(const std::vector<engine::Transform*>& transforms, AlignVertical alignment) {
  // Indexed by the enum's number, so the order must match AlignVertical; Top is the largest y.
  static constexpr Mode kModes[] = {Mode::Largest, Mode::Middle, Mode::Smallest, Mode::Average};
  Align(transforms, 1, kModes[static_cast<int>(alignment)]);
}

}  // namespace utility
