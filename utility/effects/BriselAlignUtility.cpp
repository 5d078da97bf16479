#include "utility/effects/BriselAlignUtility.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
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

// The mode of an alignment's value; none, with a warning, for a value outside the enumeration.
std::optional<Mode> ModeOf(const std::array<Mode, 4>& modes, int alignment, const char* operation) {
  if (alignment < 0 || alignment >= static_cast<int>(modes.size())) {
    engine::Log::Warning(std::string("BriselAlignUtility.") + operation + ": alignment " + std::to_string(alignment) +
                         " is not one of 0..3; nothing moved");
    return std::nullopt;
  }
  return modes[static_cast<std::size_t>(alignment)];
}

}  // namespace

void BriselAlignUtility::SetHorizontalAlign(const std::vector<engine::Transform*>& transforms, AlignHorizontal alignment) {
  static constexpr std::array<Mode, 4> kModes = {Mode::Smallest, Mode::Middle, Mode::Largest, Mode::Average};
  if (const auto mode = ModeOf(kModes, static_cast<int>(alignment), "SetHorizontalAlign")) Align(transforms, 0, *mode);
}

void BriselAlignUtility::SetVerticalAlign(const std::vector<engine::Transform*>& transforms, AlignVertical alignment) {
  static constexpr std::array<Mode, 4> kModes = {Mode::Largest, Mode::Middle, Mode::Smallest, Mode::Average};
  if (const auto mode = ModeOf(kModes, static_cast<int>(alignment), "SetVerticalAlign")) Align(transforms, 1, *mode);
}

}  // namespace utility
