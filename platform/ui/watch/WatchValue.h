#pragma once
// Watches a value each frame: the current value is delivered at once, then each change (by ==) after the
// frame's pass, while the owner lives, active or not.
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/core/Object.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/watch/WatchList.h"
#include "platform/ui/watch/WatchSubscription.h"

namespace ui {

template <class T>
WatchSubscription WatchValue(engine::Object& owner, std::function<T()> getter, std::function<void(const T&)> onChanged) {
  auto last = std::make_shared<T>(getter());
  onChanged(*last);
  auto poll = [getter = std::move(getter), onChanged = std::move(onChanged), last] {
    T now = getter();
    if (now == *last) return;
    *last = now;
    onChanged(*last);
  };
  return WatchSubscription(UiSystem::For(owner).Watches().Add(owner, std::move(poll)));
}

}  // namespace ui
