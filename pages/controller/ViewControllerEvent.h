#pragma once
// One of the controller's events: raised with the controller and an argument record. Each subscriber
// is guarded: a failing one is logged and the others still run, so a subscriber never stops a change
// halfway.
#include <exception>
#include <functional>

#include "pages/controller/PageSystemLog.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Signal.h"

namespace pages {

class ViewControllerBase;

template <class Args>
class ViewControllerEvent {
 public:
  using Handler = std::function<void(ViewControllerBase& sender, const Args& args)>;

  engine::Connection Connect(Handler handler) {
    return signal_.Connect([handler = std::move(handler)](ViewControllerBase& sender, const Args& args) {
      try {
        handler(sender, args);
      } catch (...) {
        PageSystemLog::LogError(engine::FullText(std::current_exception()));
      }
    });
  }
  void Disconnect(const engine::Connection& connection) { signal_.Disconnect(connection); }
  bool HasSubscribers() const { return signal_.HasSubscribers(); }
  void Raise(ViewControllerBase& sender, const Args& args) { signal_.Raise(sender, args); }

 private:
  engine::Signal<ViewControllerBase&, const Args&> signal_;
};

}  // namespace pages
