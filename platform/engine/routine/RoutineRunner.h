#pragma once
// Runs one routine under an executor: each Resume(dt) steps it to its next NextFrame.
// An engine-only wait (seconds, end of frame, physics step) is an error here.
#include "platform/engine/routine/IResumable.h"
#include "platform/engine/routine/Task.h"

namespace engine {

class RoutineRunner : public IResumable {
 public:
  explicit RoutineRunner(Routine routine);
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  void Resume(double dt) override;
  bool Finished() const override { return finished_; }

 private:
  Routine routine_;
  RoutineContext context_;
  bool finished_ = false;
};

}  // namespace engine
