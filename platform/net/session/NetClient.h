#pragma once
// The client side of one world: the link to the server (the host's own client uses connection 0),
// client message handlers, spawn templates and handlers, and the objects spawned here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/message/NetHandlerTable.h"
#include "platform/net/message/NetMessage.h"
#include "platform/net/message/ReservedMessageIds.h"
#include "platform/net/session/DisconnectReason.h"
#include "platform/net/session/NetConnection.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace net {

class NetIdentity;
class NetWorld;
struct NetSpawnObject;
struct NetRemoveObject;
struct NetObjectState;
struct NetInvokeRemote;
struct NetPoseBatch;
struct NetPositionSync;

class NetClient {
 public:
  // Gives the object for a spawn (from a pool, say), or none.
  using SpawnHandler = std::function<engine::Node*(std::uint32_t assetId, engine::Vec3 position, engine::Quat rotation)>;
  // Takes back an object the server removed.
  using UnspawnHandler = std::function<void(engine::Node& object)>;

  explicit NetClient(NetWorld& world);
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Connecting or connected.
  bool Active() const { return state_ != State::Idle; }
  bool Connecting() const { return state_ == State::Connecting; }
  bool Connected() const { return state_ == State::Connected; }
  // The host's own client.
  bool IsLocal() const { return local_; }
  // Sends NetClientReady once per session.
  void Ready();
  bool IsReady() const { return ready_; }
  DisconnectReason LastDisconnectReason() const { return lastReason_; }
  // Present from the start of the client to its end.
  NetConnection* Connection() const { return connection_.get(); }

  template <NetMessage T>
  bool Send(const T& message, int channel = 0) {
    if (!connection_) return false;
    return connection_->Send(message, channel);
  }

  // fn(const T&). Registering again replaces the handler; registrations survive stops.
  template <NetMessage T, class Fn>
  void RegisterHandler(Fn fn) {
    static_assert(!IsReservedMessageId(T::kId), "the layer's message ids cannot be registered");
    SetHandler(T::kId, T::kName,
               NetHandlerTable::Typed<T>([fn = std::move(fn)](NetConnection&, const T& m) { fn(m); }));
  }
  template <NetMessage T>
  void UnregisterHandler() {
    static_assert(!IsReservedMessageId(T::kId), "the layer's message ids cannot be unregistered");
    handlers_.Remove(T::kId);
  }

  // Keyed by the template's asset id; a new registration replaces the old one and they persist
  // across stops. Without a spawn handler the template is instantiated at the spawn's pose; without an
  // unspawn handler a removed object is destroyed.
  void RegisterSpawnTemplate(const engine::Template& objectTemplate, SpawnHandler spawn = {},
                             UnspawnHandler unspawn = {});
  void RegisterPlayerTemplate(const engine::Template& objectTemplate);
  void UnregisterSpawnTemplate(std::uint32_t assetId);
  bool HasSpawnTemplate(std::uint32_t assetId) const { return templates_.count(assetId) != 0; }

  NetIdentity* FindObject(std::uint32_t networkId) const;
  const std::map<std::uint32_t, engine::Ref<NetIdentity>>& SpawnedObjects() const { return objects_; }

 private:
  friend class NetWorld;
  friend class NetServer;

  enum class State { Idle, Connecting, Connected };
  struct Registration {
    engine::Ref<engine::Template> objectTemplate;
    SpawnHandler spawn;
    UnspawnHandler unspawn;
    std::size_t behaviourCount = 0;
  };

  void SetHandler(std::uint16_t id, std::u16string_view name, NetHandlerTable::Handler handler);
  void RegisterLayerHandlers();

  void Begin(bool local);
  void MarkConnected();
  // Clears the flags; the world runs the slots and the clean-up around it.
  void ClearFlags(DisconnectReason reason);
  void CleanUpObjects();
  // The server stopped: its spawned objects go to their unspawn handlers or are destroyed.
  void ReleaseServerObject(NetIdentity& object);

  void OnSpawn(const NetSpawnObject& message);
  // The host's client takes a server object at once, inside the server's spawn call.
  void TakeHostObject(NetIdentity& object, std::uint8_t flags);
  void OnRemove(const NetRemoveObject& message);
  void OnState(const NetObjectState& message);
  void OnRemote(const NetInvokeRemote& message);
  void OnPoseBatch(const NetPoseBatch& message);
  void OnPositionSample(const NetPositionSync& sample);
  void OnIdentityDestroyed(NetIdentity& object);
  void ApplyFlags(NetIdentity& object, std::uint8_t flags);
  void ReadInitialStates(NetIdentity& object, const NetSpawnObject& message);
  void GiveBack(engine::Node& node, std::uint32_t assetId);
  void Drop(std::string_view reason, std::string_view detail);

  NetWorld& world_;
  State state_ = State::Idle;
  bool local_ = false;
  bool ready_ = false;
  DisconnectReason lastReason_ = DisconnectReason::None;
  std::unique_ptr<NetConnection> connection_;
  std::vector<std::unique_ptr<NetConnection>> retired_;
  NetHandlerTable handlers_;
  std::map<std::uint32_t, Registration> templates_;
  std::map<std::uint32_t, engine::Ref<NetIdentity>> objects_;
};

}  // namespace net
