#pragma once
// Connection: a copyable handle to one subscription of a Signal. It may outlive the signal; then it
// reads as disconnected and Disconnect does nothing.
#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace signal_detail {

// One subscription. The signal's list and every raise snapshot keep it alive; Connections only watch.
struct SlotBase {
  virtual ~SlotBase() = default;
  bool connected = true;
};

// The subscriptions of one signal, shared so that Connections can leave it without the Signal type.
struct SlotList {
  std::vector<std::shared_ptr<SlotBase>> slots;

  void Remove(const SlotBase* slot) {
    auto it = std::find_if(slots.begin(), slots.end(),
                           [slot](const std::shared_ptr<SlotBase>& s) { return s.get() == slot; });
    if (it != slots.end()) slots.erase(it);
  }
};

}  // namespace signal_detail

class Connection {
 public:
  Connection() = default;

  // Idempotent; does nothing once the signal is gone.
  void Disconnect() {
    std::shared_ptr<signal_detail::SlotBase> slot = slot_.lock();
    if (slot == nullptr || !slot->connected) return;
    slot->connected = false;
    // A raise in progress holds its own reference, so the handler stays alive until it returns.
    if (std::shared_ptr<signal_detail::SlotList> list = list_.lock()) list->Remove(slot.get());
  }

  bool Connected() const {
    std::shared_ptr<signal_detail::SlotBase> slot = slot_.lock();
    return slot != nullptr && slot->connected && !list_.expired();
  }

  // Same subscription (two empty Connections are equal).
  friend bool operator==(const Connection& a, const Connection& b) {
    return !a.slot_.owner_before(b.slot_) && !b.slot_.owner_before(a.slot_);
  }

 private:
  template <class... A>
  friend class Signal;

  Connection(std::weak_ptr<signal_detail::SlotList> list, std::weak_ptr<signal_detail::SlotBase> slot)
      : list_(std::move(list)), slot_(std::move(slot)) {}

  bool BelongsTo(const signal_detail::SlotList* list) const {
    std::shared_ptr<signal_detail::SlotList> own = list_.lock();
    return own != nullptr && own.get() == list;
  }

  std::weak_ptr<signal_detail::SlotList> list_;
  std::weak_ptr<signal_detail::SlotBase> slot_;
};

}  // namespace engine
