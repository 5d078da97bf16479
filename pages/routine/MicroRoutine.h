#pragma once
// The page framework's light routine runner: an added routine runs its first step at once, and each
// pass (after every frame) resumes every listed routine once. Whatever a routine waits for means "the
// next pass"; an awaited child runs at once, as everywhere. Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/routine/Task.h"

namespace pages {

class MicroRoutine {
 public:
  struct Routine {
    engine::Routine ie;
    engine::RoutineContext context;
    bool cancelled = false;
  };
  using Handle = std::shared_ptr<Routine>;
  using FailureCallback = std::function<void(std::exception_ptr)>;

  explicit MicroRoutine(FailureCallback unhandledExceptionCallback);
  MicroRoutine(const MicroRoutine&) = delete;
  MicroRoutine& operator=(const MicroRoutine&) = delete;

  // Null when the first step already finished (or failed) the routine.
  Handle AddRoutine(engine::Routine routine);
  // Cancels at once; the slot goes at the end of a running pass, or now outside one. Unknown handles
  // change nothing.
  void RemoveRoutine(const Handle& handle);
  // One pass: resumes each listed routine once, those added meanwhile included.
  void Update();

  bool running() const { return running_; }
  std::size_t Count() const;

 private:
  // True when the routine is over (finished, failed or cancelled during its step).
  bool Step(Routine& routine);
  void RemoveFirst(const Handle& handle);

  std::vector<Handle> routines;
  std::vector<Handle> removeQueue;
  std::vector<Handle> spares_;
  FailureCallback unhandledExceptionCallback;
  bool running_ = false;
};

}  // namespace pages
