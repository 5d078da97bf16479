#include "pages/routine/MicroRoutine.h"

#include <algorithm>

namespace pages {
namespace {
// Routines that finish in their first step may add others that do (a change that leaves at once).
constexpr std::size_t kSpares = 8;
}  // namespace

MicroRoutine::MicroRoutine(FailureCallback callback) : unhandledExceptionCallback(std::move(callback)) {
  routines.reserve(64);
  removeQueue.reserve(16);
  spares_.reserve(kSpares);
}

bool MicroRoutine::Step(Routine& routine) {
  routine.context.wait = {};
  routine.context.leaf.resume();
  if (!routine.ie.Done()) return false;
  std::exception_ptr failure = routine.ie.Exception();
  if (failure && unhandledExceptionCallback) {
    try {
      unhandledExceptionCallback(failure);
    } catch (...) {
      // A failing report must not stop the other routines.
    }
  }
  return true;
}

MicroRoutine::Handle MicroRoutine::AddRoutine(engine::Routine routine) {
  if (!routine.Valid()) return nullptr;
  // Most routines finish in their first step: the handles they ran in serve the next ones.
  Handle handle;
  if (!spares_.empty()) {
    handle = std::move(spares_.back());
    spares_.pop_back();
  }
  if (!handle || handle.use_count() != 1) handle = std::make_shared<Routine>();
  handle->cancelled = false;
  handle->ie = std::move(routine);
  handle->ie.Bind(&handle->context);
  if (Step(*handle)) {
    handle->ie.Reset();
    if (spares_.size() < kSpares) spares_.push_back(std::move(handle));
    return nullptr;
  }
  routines.push_back(handle);
  return handle;
}

void MicroRoutine::RemoveFirst(const Handle& handle) {
  auto it = std::find(routines.begin(), routines.end(), handle);
  if (it != routines.end()) routines.erase(it);
}

void MicroRoutine::RemoveRoutine(const Handle& handle) {
  if (!handle) return;
  if (std::find(routines.begin(), routines.end(), handle) == routines.end()) return;
  handle->cancelled = true;
  if (running_) {
    removeQueue.push_back(handle);
  } else {
    RemoveFirst(handle);
  }
}

void MicroRoutine::Update() {
  running_ = true;
  for (std::size_t i = 0; i < routines.size(); ++i) {
    Routine* routine = routines[i].get();
    if (routine == nullptr || routine->cancelled || !routine->ie.Valid()) continue;
    // The list holds the handle until the compaction below, so the frame outlives its own step.
    if (Step(*routine)) routines[i] = nullptr;
  }
  running_ = false;
  for (const Handle& handle : removeQueue) RemoveFirst(handle);
  removeQueue.clear();
  routines.erase(std::remove(routines.begin(), routines.end(), nullptr), routines.end());
}

std::size_t MicroRoutine::Count() const {
  return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(), [](const Handle& h) {
    return h && !h->cancelled;
  }));
}

}  // namespace pages
