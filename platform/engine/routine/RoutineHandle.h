#pragma once
// Handle of an engine routine: whether it runs, stopping it, and a routine that waits for its end.
#include <functional>
#include <memory>

#include "platform/engine/routine/Task.h"

namespace engine {

struct HostedRoutine;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<HostedRoutine> routine) : routine_(std::move(routine)) {}

  bool Running() const;
  void Stop();
  // Polls at once, then every frame; does not suspend when the routine has already ended.
  Routine Join() const;
  bool Valid() const { return static_cast<bool>(routine_); }

 private:
  std::shared_ptr<HostedRoutine> routine_;
};

// Polls at once, then every frame over NextFrame, so they work in executor routines too.
Routine WaitWhile(std::function<bool()> predicate);
Routine WaitUntil(std::function<bool()> predicate);

}  // namespace engine
