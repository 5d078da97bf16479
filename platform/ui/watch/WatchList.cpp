/*
 * Holds polled callbacks tied to an owner object and runs them in passes, dropping the disposed
 * and ownerless ones first.
 */
#include "platform/ui/watch/WatchList.h"

#include <algorithm>

#include "platform/engine/core/Log.h"

namespace ui {

std::shared_ptr<WatchList::Watch> WatchList::Add(engine::Object& owner, std::function<void()> poll) {
  auto watch = std::make_shared<Watch>();
  watch->owner = &owner;
  watch->poll = std::move(poll);
  watches_.push_back(watch);
  return watch;
}

void WatchList::Poll() {
  std::erase_if(watches_, [](const std::shared_ptr<Watch>& w) { return w->disposed || w->owner.Get() == nullptr; });
  // A callback may add watches, which would invalidate iteration over watches_; those wait for the
  // next pass.
  const std::vector<std::shared_ptr<Watch>> snapshot = watches_;
  for (const auto& w : snapshot) {
    // An earlier callback in this pass may have disposed this watch or ended its owner.
    if (w->disposed || w->owner.Get() == nullptr) continue;
    try {
      w->poll();
    } catch (...) {
      engine::Log::Exception(std::current_exception(), w->owner.Get());
    }
  }
}

}  // namespace ui
