#pragma once
// Base of networked behaviours: synchronised state (Synced and SyncedList members), commands, remote
// and targeted calls. The default state hooks use this layout over the declared members:
//   initial state: each list in full, in declaration order, then every variable in bit order;
//   update: each list's changes, then the dirty mask as uint64 (written even when 0), then the marked
//   variables in bit order.
// A reader refuses the whole payload (and changes nothing) when it does not read exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/scene/Behaviour.h"
#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/object/NetFunctionTable.h"

namespace net {

class NetIdentity;
class NetWorld;
class SyncedVarBase;
class SyncedListBase;

class NetBehaviour : public engine::Behaviour {
 public:
  // Seconds of unscaled time between state flushes; 0 flushes at every late update.
  float stateInterval = 0.0f;

  NetIdentity* Identity() const;
  std::uint8_t ComponentIndex() const { return componentIndex_; }
  // This peer's world, none when the engine has no network module.
  NetWorld* World() const;

  // Spawned by this peer's active server.
  bool IsServerSpawned() const;
  bool IsServer() const;
  bool IsClient() const;
  bool IsOwnedHere() const;
  bool IsLocalPlayer() const;
  // The host's own client is active (hooks of host-side sets run at once then).
  bool HostClientActive() const;

  virtual bool WriteState(NetWriter& writer, bool initialState);
  virtual bool ReadState(NetReader& reader, bool initialState);
  virtual const NetFunctionTable* Functions() const { return nullptr; }

  bool HasPendingState() const;
  void ClearPendingState();
  // Layer use: whether the interval since the last flush has run out, and the time of this one.
  bool FlushDue(double now) const { return now - lastFlush_ + 1e-9 >= stateInterval; }
  void MarkFlushed(double now) { lastFlush_ = now; }
  std::uint64_t DirtyMask() const { return dirtyMask_; }
  void MarkDirty(int bit) { dirtyMask_ |= std::uint64_t{1} << bit; }
  void MarkListChanged() { listChanged_ = true; }

  // Side guards of the bodies: each logs "Command X called on client.", "RPC X called on server." or
  // "TargetRPC X called on server." and returns false when reached on the wrong side.
  bool GuardCommand(const std::string& name) const;
  bool GuardRpc(const std::string& name) const;
  bool GuardTargetRpc(const std::string& name) const;

  // Runs a listed function here with encoded arguments, guard included (the layer's receive path).
  // False when the id is not listed or the arguments do not read exactly.
  bool InvokeLocally(std::uint16_t functionId, std::span<const std::uint8_t> arguments);

  // Layer use: the identity numbers its behaviours.
  void AttachIdentity(NetIdentity* identity, std::uint8_t index);

 protected:
  NetBehaviour() = default;
  NetBehaviour(const NetBehaviour& other);

  // Stubs: a command goes from the owner's client to the server (refused, with a rate-limited warning,
  // unless connected and spawned and owned here); a remote call from the server to every ready peer; a
  // targeted call from the server to the owner's peer. The arguments must match the body's parameters.
  template <class... Args>
  bool SendCommand(std::uint16_t functionId, const Args&... args) {
    const NetFunction* f = FunctionFor(functionId, NetFunctionKind::Command, typeid(std::tuple<std::decay_t<Args>...>));
    if (f == nullptr || !CommandAllowed(*f)) return false;
    NetWriter* w = ArgumentWriter();
    if (w == nullptr || !(true && ... && NetCodec<std::decay_t<Args>>::Write(*w, args))) return ArgumentsRefused(*f);
    return SendCommandBytes(*f, w->Data());
  }
  template <class... Args>
  bool SendRpc(std::uint16_t functionId, const Args&... args) {
    const NetFunction* f = FunctionFor(functionId, NetFunctionKind::Remote, typeid(std::tuple<std::decay_t<Args>...>));
    if (f == nullptr || !RemoteAllowed(*f)) return false;
    NetWriter* w = ArgumentWriter();
    if (w == nullptr || !(true && ... && NetCodec<std::decay_t<Args>>::Write(*w, args))) return ArgumentsRefused(*f);
    return SendRemoteBytes(*f, w->Data());
  }
  template <class... Args>
  bool SendTargetRpc(std::uint16_t functionId, const Args&... args) {
    const NetFunction* f =
        FunctionFor(functionId, NetFunctionKind::Targeted, typeid(std::tuple<std::decay_t<Args>...>));
    if (f == nullptr || !RemoteAllowed(*f)) return false;
    NetWriter* w = ArgumentWriter();
    if (w == nullptr || !(true && ... && NetCodec<std::decay_t<Args>>::Write(*w, args))) return ArgumentsRefused(*f);
    return SendRemoteBytes(*f, w->Data());
  }

 private:
  friend class SyncedVarBase;
  friend class SyncedListBase;

  void RegisterVar(SyncedVarBase* var);
  void RegisterList(SyncedListBase* list);
  SyncedVarBase* VarAt(std::size_t i) const;
  SyncedListBase* ListAt(std::size_t i) const;

  // Throws engine::Error for an unlisted id, another kind, or arguments that differ from the body's.
  const NetFunction* FunctionFor(std::uint16_t id, NetFunctionKind kind, const std::type_info& args) const;
  bool CommandAllowed(const NetFunction& f) const;
  bool RemoteAllowed(const NetFunction& f) const;
  NetWriter* ArgumentWriter() const;
  bool ArgumentsRefused(const NetFunction& f) const;
  bool SendCommandBytes(const NetFunction& f, std::span<const std::uint8_t> arguments);
  bool SendRemoteBytes(const NetFunction& f, std::span<const std::uint8_t> arguments);
  void Refuse(const NetFunction& f, const char* reason) const;

  // Offsets of the members from this object, variables sorted by bit, lists in declaration order.
  std::vector<std::ptrdiff_t> varOffsets_;
  std::vector<std::ptrdiff_t> listOffsets_;
  std::uint64_t declaredMask_ = 0;

  std::uint64_t dirtyMask_ = 0;
  bool listChanged_ = false;
  double lastFlush_ = -1e300;
  NetIdentity* identity_ = nullptr;
  std::uint8_t componentIndex_ = 0;
};

}  // namespace net
