#pragma once
// An ordered list of resumables stepped from last to first over the items present when the pass began.
// Removed items are skipped, added ones first run in the next pass, finished ones are dropped at the end
// of the pass. An item that throws is dropped and the exception leaves Resume at once.
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/routine/IResumable.h"
#include "platform/engine/routine/Task.h"

namespace engine {

class Executor : public IResumable {
 public:
  Executor() = default;
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  // Wraps the routine in a RoutineRunner; the returned pointer identifies it for Remove/Contains.
  std::shared_ptr<IResumable> Add(Routine routine);
  void Add(std::shared_ptr<IResumable> item);
  void Remove(const std::shared_ptr<IResumable>& item);
  void Remove(const IResumable* item);
  bool Contains(const IResumable* item) const;
  bool Contains(const std::shared_ptr<IResumable>& item) const { return Contains(item.get()); }
  void Clear();
  std::size_t Count() const { return items_.size(); }

  void Resume(double dt) override;
  bool Finished() const override { return items_.empty(); }

 private:
  void DropFinished();

  std::vector<std::shared_ptr<IResumable>> items_;
  std::unordered_set<const IResumable*> members_;  // for O(1) Contains during a pass
};

// acc = 0; while (acc < s) { co_await NextFrame{}; acc += RoutineDeltaTime(); }
Routine Sleep(double seconds);

}  // namespace engine
