#pragma once
// A UI event (onClick, onValueChanged…): persistent listeners first, in order, then run-time listeners
// in order, with the snapshot and exception rules of the engine's Signal (a listener's exception ends
// the call). AddListener's token removes a run-time listener; RemoveAllListeners removes only those.
// Content binds it by name as an event property.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/EventAccess.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Value.h"
#include "platform/ui/controls/PersistentListener.h"

namespace ui {

template <class... A>
class UiEvent : public engine::EventAccess {
 public:
  using Listener = std::function<void(A...)>;

  UiEvent() = default;
  // A copy keeps the persistent listeners, not the run-time ones.
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    return *this;
  }

  int AddListener(Listener listener) {
    const int token = nextToken_++;
    tokens_[token] = signal_.Connect(std::move(listener));
    return token;
  }
  void RemoveListener(int token) {
    auto it = tokens_.find(token);
    if (it == tokens_.end()) return;
    signal_.Disconnect(it->second);
    tokens_.erase(it);
  }
  void RemoveAllListeners() {
    signal_.DisconnectAll();
    tokens_.clear();
  }
  int ListenerCount() const { return static_cast<int>(tokens_.size()); }

  void AddPersistentListener(engine::Object* target, std::string method,
                             std::optional<engine::Value> argument = std::nullopt) {
    persistent_.push_back({engine::Ref<engine::Object>(target), std::move(method), std::move(argument)});
  }
  void RemovePersistentListeners() { persistent_.clear(); }
  const std::vector<PersistentListener>& PersistentListeners() const { return persistent_; }

  void Invoke(A... args) {
    if (!persistent_.empty()) {
      const std::vector<engine::Value> values = ToValues(args...);
      const std::vector<PersistentListener> snapshot = persistent_;
      for (const PersistentListener& p : snapshot) p.Invoke(values);
    }
    signal_.Raise(args...);
  }

  // EventAccess
  std::vector<engine::ValueKind> ArgumentKinds() const override { return {engine::Value::KindOf<std::decay_t<A>>()...}; }
  int AddValueListener(std::function<void(const std::vector<engine::Value>&)> listener) override {
    return AddListener([listener = std::move(listener)](A... args) { listener(ToValues(args...)); });
  }
  void RemoveValueListener(int token) override { RemoveListener(token); }
  bool InvokeValues(const std::vector<engine::Value>& arguments) override {
    if (arguments.size() != sizeof...(A)) return false;
    return InvokeFrom(arguments, std::index_sequence_for<A...>());
  }

 private:
  static std::vector<engine::Value> ToValues(const A&... args) { return {engine::Value(args)...}; }

  template <std::size_t... I>
  bool InvokeFrom(const std::vector<engine::Value>& arguments, std::index_sequence<I...>) {
    (void)arguments;
    if (!(arguments[I].template Is<std::decay_t<A>>() && ...)) return false;
    Invoke(arguments[I].template As<std::decay_t<A>>()...);
    return true;
  }

  std::vector<PersistentListener> persistent_;
  engine::Signal<A...> signal_;
  std::map<int, engine::Connection> tokens_;
  int nextToken_ = 1;
};

}  // namespace ui
