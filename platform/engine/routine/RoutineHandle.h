#pragma once
// Handle of an engine routine: whether it runs, stopping it, and a routine that waits for its end.
#include <functional>
#include <memory>
#include <type_traits>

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

// A lambda written inside a co_await expression is destroyed twice by g++ 12: its captures (a Ref, a
// shared_ptr, a string) are freed twice, silently in the release build. A predicate that owns such state
// is therefore refused as a temporary; name it first and pass the name. Predicates that capture only
// pointers and references have nothing to free and may stay inline.
template <class F>
concept PredicateOwningTemporary = !std::is_lvalue_reference_v<F> &&
                                   !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
                                   !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;
template <PredicateOwningTemporary F>
Routine WaitWhile(F&&) = delete;
template <PredicateOwningTemporary F>
Routine WaitUntil(F&&) = delete;

}  // namespace engine
