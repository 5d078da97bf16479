#pragma once
// The handle of a value watch: Dispose stops it. Dropping the handle does not.
#include <memory>

#include "platform/ui/watch/WatchList.h"

namespace ui {

class WatchSubscription {
 public:
  WatchSubscription() = default;
  explicit WatchSubscription(std::shared_ptr<WatchList::Watch> watch) : watch_(std::move(watch)) {}

  void Dispose() {
    if (auto w = watch_.lock()) w->disposed = true;
  }
  bool Active() const {
    auto w = watch_.lock();
    return w != nullptr && !w->disposed && w->owner.Get() != nullptr;
  }

 private:
  std::weak_ptr<WatchList::Watch> watch_;
};

}  // namespace ui
