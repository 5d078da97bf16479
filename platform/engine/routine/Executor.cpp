#include "platform/engine/routine/Executor.h"

#include <algorithm>

#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/routine/RoutineRunner.h"

namespace engine {

std::shared_ptr<IResumable> Executor::Add(Routine routine) {
  auto runner = std::make_shared<RoutineRunner>(std::move(routine));
  items_.push_back(runner);
  return runner;
}

void Executor::Add(std::shared_ptr<IResumable> item) {
  if (item) items_.push_back(std::move(item));
}

void Executor::Remove(const std::shared_ptr<IResumable>& item) { Remove(item.get()); }

void Executor::Remove(const IResumable* item) {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
  if (it != items_.end()) items_.erase(it);
}

bool Executor::Contains(const IResumable* item) const {
  return std::any_of(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
}

void Executor::Clear() {
  // Move out first: destroying a routine may touch this executor.
  auto items = std::move(items_);
  items_.clear();
  items.clear();
}

void Executor::Resume(double dt) {
  const std::vector<std::shared_ptr<IResumable>> snapshot = items_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const std::shared_ptr<IResumable>& item = *it;
    if (!Contains(item.get())) continue;
    try {
      item->Resume(dt);
    } catch (...) {
      Remove(item.get());
      throw;
    }
  }
  DropFinished();
}

void Executor::DropFinished() {
  // Finished items are released after the list is settled: their destructors may touch this executor.
  std::vector<std::shared_ptr<IResumable>> finished;
  for (auto it = items_.begin(); it != items_.end();) {
    if ((*it)->Finished()) {
      finished.push_back(std::move(*it));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
}

Routine Sleep(double seconds) {
  double accumulated = 0.0;
  while (accumulated < seconds) {
    co_await NextFrame{};
    accumulated += RoutineDeltaTime();
  }
}

}  // namespace engine
