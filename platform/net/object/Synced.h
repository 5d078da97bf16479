#pragma once
// Synced<T, Bit>: a synchronised variable of a networked behaviour, with its dirty bit (0-63, one per
// variable of the behaviour), a default, an optional change hook (old, new) and an optional validator
// that receivers apply. Declared as a member: `Synced<bool, 11> ready{this};`.
//
// Set on an object spawned on the server marks the bit when the value changes; if the variable has a
// hook and the host's own client is active, the hook runs at once, guarded against re-entry. Before the
// spawn, and on a client's copy, only the local value changes.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/SyncedVarBase.h"

namespace net {

template <class T, int BitIndex>
class Synced final : public SyncedVarBase {
  static_assert(BitIndex >= 0 && BitIndex < 64, "a synchronised variable's bit is 0 to 63");

 public:
  using Hook = std::function<void(NetBehaviour& owner, const T& oldValue, const T& newValue)>;
  using Validator = std::function<bool(const T& value)>;
  static constexpr int kBit = BitIndex;

  explicit Synced(NetBehaviour* owner, T initial = T{}, Validator validator = {})
      : SyncedVarBase(owner, BitIndex), value_(std::move(initial)), validator_(std::move(validator)) {}

  template <class D>
    requires std::is_base_of_v<NetBehaviour, D>
  Synced(D* owner, T initial, void (D::*hook)(const T&, const T&), Validator validator = {})
      : SyncedVarBase(owner, BitIndex),
        value_(std::move(initial)),
        hook_([hook](NetBehaviour& b, const T& o, const T& n) { (static_cast<D&>(b).*hook)(o, n); }),
        validator_(std::move(validator)) {}

  Synced(const Synced& other)
      : SyncedVarBase(other), value_(other.value_), hook_(other.hook_), validator_(other.validator_) {}

  Synced& operator=(const T& value) {
    Set(value);
    return *this;
  }
  Synced& operator=(const Synced&) = delete;

  const T& Get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)

  void Set(const T& value) {
    if (SameWireValue(value_, value)) return;
    NetBehaviour& owner = Owner();
    T old = std::exchange(value_, value);
    if (!owner.IsServerSpawned()) return;
    owner.MarkDirty(BitIndex);
    if (hook_ && !inHook_ && owner.HostClientActive()) RunHook(owner, old);
  }

  bool WriteValue(NetWriter& writer) const override { return NetCodec<T>::Write(writer, value_); }
  bool ReadStaged(NetReader& reader) override {
    T value{};
    if (!NetCodec<T>::Read(reader, value)) return false;
    staged_ = std::move(value);
    return true;
  }
  bool StagedPassesValidator() const override { return !staged_ || !validator_ || validator_(*staged_); }
  void DropStaged() override { staged_.reset(); }
  bool CommitStaged() override {
    if (!staged_) return false;
    const bool changed = !SameWireValue(value_, *staged_);
    previous_ = std::exchange(value_, std::move(*staged_));
    staged_.reset();
    return changed;
  }
  bool HasHook() const override { return static_cast<bool>(hook_); }
  void RunHookAfterCommit() override {
    if (hook_ && !inHook_) RunHook(Owner(), previous_);
  }

 private:
  void RunHook(NetBehaviour& owner, const T& old) {
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{inHook_};
    inHook_ = true;
    hook_(owner, old, value_);
  }

  T value_;
  Hook hook_;
  Validator validator_;
  std::optional<T> staged_;
  T previous_{};
  bool inHook_ = false;
};

// For a behaviour's static_assert over its variables: true when no two of them share a bit.
template <class... Vars>
constexpr bool DistinctSyncedBits() {
  constexpr std::array<int, sizeof...(Vars)> bits{Vars::kBit...};
  for (std::size_t i = 0; i < bits.size(); ++i) {
    for (std::size_t j = i + 1; j < bits.size(); ++j) {
      if (bits[i] == bits[j]) return false;
    }
  }
  return true;
}

}  // namespace net
