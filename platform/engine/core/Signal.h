#pragma once
// Signal<A...>: a list of handlers raised together, main thread only. A raise works over a snapshot:
// a handler disconnected during it is not called later in it, one connected during it waits for the
// next raise. A handler's exception leaves Raise and skips the handlers after it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Connection.h"
#include "platform/engine/core/ScopedConnection.h"

namespace engine {

template <class... A>
class Signal {
 public:
  using Handler = std::function<void(A...)>;

  Signal() = default;
  // Subscribers belong to one instance: a copy (as when an object is cloned) starts with none, and
  // assigning keeps this signal's own subscribers.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }
  // Moving carries the subscribers, and their Connections stay valid.
  Signal(Signal&& other) noexcept : list_(std::move(other.list_)) {}
  Signal& operator=(Signal&& other) noexcept {
    if (this != &other) {
      DisconnectAll();
      list_ = std::move(other.list_);
    }
    return *this;
  }
  // Also stops a raise in progress: a handler may destroy the signal's owner.
  ~Signal() { DisconnectAll(); }

  Connection Connect(Handler handler) {
    if (list_ == nullptr) list_ = std::make_shared<signal_detail::SlotList>();
    auto slot = std::make_shared<Slot>(std::move(handler));
    list_->slots.push_back(slot);
    return Connection(list_, slot);
  }

  // Ignores connections of other signals.
  void Disconnect(const Connection& connection) {
    if (list_ == nullptr || !connection.BelongsTo(list_.get())) return;
    Connection handle = connection;
    handle.Disconnect();
  }
  void Disconnect(const ScopedConnection& connection) { Disconnect(connection.Get()); }

  void DisconnectAll() {
    if (list_ == nullptr) return;
    for (const auto& slot : list_->slots) slot->connected = false;
    list_->slots.clear();
  }

  bool HasSubscribers() const { return list_ != nullptr && !list_->slots.empty(); }

  void Raise(A... args) {
    if (list_ == nullptr || list_->slots.empty()) return;
    // The snapshot keeps every handler alive, even one that disconnects itself while it runs. Nothing
    // below touches `this`, which a handler may have destroyed.
    std::vector<std::shared_ptr<signal_detail::SlotBase>> snapshot = list_->slots;
    for (const auto& slot : snapshot) {
      if (!slot->connected) continue;
      static_cast<Slot&>(*slot).handler(args...);
    }
  }

 private:
  struct Slot : signal_detail::SlotBase {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };

  std::shared_ptr<signal_detail::SlotList> list_;
};

}  // namespace engine
