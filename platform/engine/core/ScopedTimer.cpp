#include "platform/engine/core/ScopedTimer.h"

#include <map>
#include <memory>

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<TimerSlot>>& Slots() {
  static std::map<std::string, std::unique_ptr<TimerSlot>> slots;
  return slots;
}

ScopedTimer*& Innermost() {
  static ScopedTimer* innermost = nullptr;
  return innermost;
}

}  // namespace

TimerSlot& TimerSlot::Named(const std::string& name) {
  std::unique_ptr<TimerSlot>& slot = Slots()[name];
  if (!slot) {
    slot = std::make_unique<TimerSlot>();
    slot->name = name;
  }
  return *slot;
}

std::vector<TimerSlot*> TimerSlot::All() {
  std::vector<TimerSlot*> all;
  for (auto& [name, slot] : Slots()) all.push_back(slot.get());
  return all;
}

void TimerSlot::ResetAll() {
  for (auto& [name, slot] : Slots()) {
    slot->totalSeconds = 0.0;
    slot->selfSeconds = 0.0;
    slot->count = 0;
  }
}

void ScopedTimer::Begin(TimerSlot& slot) {
  slot_ = &slot;
  parent_ = Innermost();
  Innermost() = this;
  start_ = std::chrono::steady_clock::now();
}

void ScopedTimer::End() {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  slot_->totalSeconds += elapsed;
  slot_->selfSeconds += elapsed - nested_;
  ++slot_->count;
  if (parent_ != nullptr) parent_->nested_ += elapsed;
  Innermost() = parent_;
}

}  // namespace engine
