#pragma once
// A small pooled page request with fluent setters: take one from the controller, set the page and the
// options, then show (or leave). With its default completion it goes back to its queue when the
// request completes; one whose completion was replaced, or whose request was refused, is released
// with its last reference.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/routine/RoutineHandle.h"
#include "utility/time/WaitForStandardYieldInstruction.h"

namespace pages {

class ViewControllerBase;

class PageChanger : public std::enable_shared_from_this<PageChanger> {
 public:
  using Callback = std::function<void()>;

  virtual ~PageChanger() = default;

  // The controller every changer uses: the current engine's.
  static ViewControllerBase* _viewController();

  Callback _OnStart;
  Callback _OnChanged;
  Callback _OnComplete;
  std::string _targetPage;
  bool _ignoreTimeScale = true;
  bool _waitPreviousPageFinish = false;

  virtual PageChanger& Reset();
  // The request's routine, or an invalid handle when it was refused.
  virtual engine::RoutineHandle _Show() { return {}; }

  engine::RoutineHandle Show() { return _Show(); }
  // A wait hosted by the controller that holds while the request's routine runs.
  utility::WaitForStandardYieldInstruction Show(bool wait);
  // The completion callback to hand to the controller: the default one keeps this changer alive until
  // it has gone back to its queue.
  Callback CompletionForRequest();
  bool HasDefaultCompletion() const { return defaultCompletion_; }

 protected:
  PageChanger() = default;
  static utility::WaitForStandardYieldInstruction WaitFor(const engine::RoutineHandle& handle);
  virtual void ReturnToPool() = 0;
  void SetCompletion(Callback callback) {
    _OnComplete = std::move(callback);
    defaultCompletion_ = false;
  }

 private:
  bool defaultCompletion_ = true;
};

// The fluent setters, returning the typed changer.
template <class Derived>
class TypedPageChanger : public PageChanger {
 public:
  Derived& SetPage(std::string name) {
    _targetPage = std::move(name);
    return self();
  }
  Derived& OnStart(Callback callback) {
    _OnStart = std::move(callback);
    return self();
  }
  Derived& OnComplete(Callback callback) {
    SetCompletion(std::move(callback));
    return self();
  }
  Derived& SetWaitPreviousPageFinish(bool wait) {
    _waitPreviousPageFinish = wait;
    return self();
  }
  Derived& SetIgnoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return self();
  }

 protected:
  Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace pages
