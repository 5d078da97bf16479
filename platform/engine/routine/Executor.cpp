/*
 * Steps a changing list of resumables while letting them edit that list from inside their own
 * step. Ownership sits in items_, and members_ mirrors its addresses, so both must change
 * together. Resume walks a copy of the list, asks members_ whether each entry still belongs, and
 * leaves releasing to DropFinished.
 */
#include "platform/engine/routine/Executor.h"

#include <algorithm>

#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/routine/RoutineRunner.h"

namespace engine {

std::shared_ptr<IResumable> Executor::Add(Routine routine) {
  auto runner = std::make_shared<RoutineRunner>(std::move(routine));
  members_.insert(runner.get());
  items_.push_back(runner);
  return runner;
}

void Executor::Add(std::shared_ptr<IResumable> item) {
  if (!item) return;
  members_.insert(item.get());
  items_.push_back(std::move(item));
}

void Executor::Remove(const std::shared_ptr<IResumable>& item) { Remove(item.get()); }

void Executor::Remove(const IResumable* item) {
  if (members_.erase(item) == 0) return;
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
  if (it != items_.end()) {
    // Holding the pointer here delays a possible destructor until the function returns, when list
    // and set agree again.
    std::shared_ptr<IResumable> removed = std::move(*it);
    items_.erase(it);
    // An item added twice stays a member while a copy is left.
    if (std::any_of(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; })) {
      members_.insert(item);
    }
  }
}

bool Executor::Contains(const IResumable* item) const { return members_.count(item) != 0; }

// Called during a pass, this makes the remaining snapshot entries fail the Contains check, so they
// are not stepped.
void Executor::Clear() {
  // Move out first: destroying a routine may touch this executor.
  auto items = std::move(items_);
  items_.clear();
  members_.clear();
  items.clear();
}

void Executor::Resume(double dt) {
  // The copy shares ownership, so an item that removes itself stays alive until the pass ends.
  const std::vector<std::shared_ptr<IResumable>> snapshot = items_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const std::shared_ptr<IResumable>& item = *it;
    if (!Contains(item.get())) continue;
    try {
      item->Resume(dt);
    } catch (...) {
      // The rethrow skips DropFinished, so items that finished earlier in this pass stay listed
      // until a later pass completes.
      Remove(item.get());
      throw;
    }
  }
  DropFinished();
}

void Executor::DropFinished() {
  // Finished items are released after the list is settled: their destructors may touch this executor.
  std::vector<std::shared_ptr<IResumable>> finished;
  std::vector<std::shared_ptr<IResumable>> kept;
  kept.reserve(items_.size());
  for (auto& item : items_) {
    if (item->Finished()) {
      members_.erase(item.get());
      finished.push_back(std::move(item));
    } else {
      kept.push_back(std::move(item));
    }
  }
  items_.swap(kept);
}

// The time is read after each wake-up, so the first step adds nothing. With 0.05 seconds and steps
// of 0.02, the sum goes 0.02, 0.04, 0.06 and the routine ends on the fourth Resume.
Routine Sleep(double seconds) {
  double accumulated = 0.0;
  while (accumulated < seconds) {
    co_await NextFrame{};
    accumulated += RoutineDeltaTime();
  }
}

}  // namespace engine
