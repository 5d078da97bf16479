#pragma once
// Task<T>: the one lazy coroutine type of the engine; Routine = Task<void>.
// `co_await child` runs the child at once and the parent goes on in the same resume when it ends.
// The innermost suspended coroutine records what it waits for in the chain's RoutineContext, which the
// scheduler (an executor's RoutineRunner or an engine routine host) reads after each resume.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/core/Error.h"
#include "platform/engine/routine/RoutineFrames.h"
#include "platform/engine/routine/Wait.h"

namespace engine {

struct RoutineContext {
  std::coroutine_handle<> leaf;  // the coroutine to resume next
  WaitRequest wait;              // what the leaf waits for
};

template <class T>
class Task;
using Routine = Task<void>;

template <class W>
concept KeepWaitingObject = requires(W& w) {
  { w.KeepWaiting() } -> std::convertible_to<bool>;
};

template <class W>
concept WaitStruct = requires { W::kind; } && std::is_same_v<std::remove_cv_t<decltype(W::kind)>, WaitKind>;

namespace detail {

// Not a template: a coroutine instantiated in headers (an inline, comdat function) breaks clang 14's
// -fsanitize=function build ("Cannot represent a difference across sections").
Routine PollKeepWaiting(bool (*keepWaiting)(void*), void* waiter);

template <class U>
struct TaskAwaiter;

// Records the wait in the chain's context and hands control back to the scheduler.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> self) const noexcept {
    RoutineContext* ctx = self.promise().context;
    ctx->leaf = self;
    ctx->wait = request;
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  RoutineContext* context = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;

  static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }

  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      PromiseBase& p = self.promise();
      if (p.continuation) {
        if (p.context != nullptr) p.context->leaf = p.continuation;
        return p.continuation;
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  template <WaitStruct W>
  WaitAwaiter await_transform(W w) noexcept {
    WaitRequest request{W::kind, 0.0};
    if constexpr (requires { w.seconds; }) request.seconds = w.seconds;
    return WaitAwaiter{request};
  }

  // Tasks are awaited through a pointer-holding awaiter: g++ 12 copies an awaiter returned by reference.
  template <class U>
  TaskAwaiter<U> await_transform(Task<U>&& task) noexcept {
    return TaskAwaiter<U>{&task};
  }
  template <class U>
  TaskAwaiter<U> await_transform(Task<U>& task) noexcept {
    return TaskAwaiter<U>{&task};
  }

  template <KeepWaitingObject W>
    requires(!WaitStruct<W>)
  Routine await_transform(W& waiter);
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class V>
  void return_value(V&& v) {
    value.emplace(std::forward<V>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) noexcept : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // Destroying a task destroys its whole chain: the frames of awaited children live in it.
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle RawHandle() const { return handle_; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Starts this task as the root of a chain run by a scheduler.
  void Bind(RoutineContext* context) {
    handle_.promise().context = context;
    context->leaf = handle_;
    context->wait = {};
  }
  std::exception_ptr Exception() const { return handle_ ? handle_.promise().exception : nullptr; }

  // The value of a finished Task<T>.
  template <class U = T>
    requires(!std::is_void_v<U>)
  U& Value() {
    if (!handle_ || !handle_.promise().value) throw Error("Task has no value");
    return *handle_.promise().value;
  }

  // Awaiting from another task.
  bool await_ready() const noexcept { return handle_ && handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    promise_type& child = handle_.promise();
    child.context = parent.promise().context;
    child.continuation = parent;
    child.context->leaf = handle_;
    return handle_;
  }
  T await_resume() {
    if (!handle_) throw Error("Awaited an empty Task");
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    if constexpr (!std::is_void_v<T>) {
      return std::move(*handle_.promise().value);
    }
  }

 private:
  Handle handle_;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <class U>
struct TaskAwaiter {
  Task<U>* task;
  bool await_ready() const noexcept { return task->await_ready(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    return task->await_suspend(parent);
  }
  U await_resume() { return task->await_resume(); }
};

template <KeepWaitingObject W>
  requires(!WaitStruct<W>)
Routine PromiseBase::await_transform(W& waiter) {
  return PollKeepWaiting([](void* w) -> bool { return static_cast<W*>(w)->KeepWaiting(); }, &waiter);
}

}  // namespace detail

}  // namespace engine
