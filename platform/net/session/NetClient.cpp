#include "platform/net/session/NetClient.h"

#include <cstdio>
#include <exception>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/sync/PositionSample.h"
#include "platform/net/sync/PositionSync.h"

namespace net {
namespace {

// Pads to four digits, so 0x2a gives "0x002a"; the six characters and the terminator fit the
// buffer.
std::string Hex16(std::uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(id));
  return text;
}

}  // namespace

NetClient::NetClient(NetWorld& world) : world_(world) {}
NetClient::~NetClient() = default;

void NetClient::RegisterLayerHandlers() {
  handlers_.Set(NetSpawnObject::kId, NetSpawnObject::kName,
                NetHandlerTable::Typed<NetSpawnObject>([this](NetConnection&, const NetSpawnObject& m) { OnSpawn(m); }),
                true);
  handlers_.Set(
      NetRemoveObject::kId, NetRemoveObject::kName,
      NetHandlerTable::Typed<NetRemoveObject>([this](NetConnection&, const NetRemoveObject& m) { OnRemove(m); }), true);
  handlers_.Set(NetObjectState::kId, NetObjectState::kName,
                NetHandlerTable::Typed<NetObjectState>([this](NetConnection&, const NetObjectState& m) { OnState(m); }),
                true);
  handlers_.Set(
      NetInvokeRemote::kId, NetInvokeRemote::kName,
      NetHandlerTable::Typed<NetInvokeRemote>([this](NetConnection&, const NetInvokeRemote& m) { OnRemote(m); }), true);
  handlers_.Set(NetPoseBatch::kId, NetPoseBatch::kName,
                NetHandlerTable::Typed<NetPoseBatch>([this](NetConnection&, const NetPoseBatch& m) { OnPoseBatch(m); }),
                true);
}

void NetClient::SetHandler(std::uint16_t id, std::u16string_view name, NetHandlerTable::Handler handler) {
  // Ids of the layer's own messages are refused, so a caller cannot replace the handlers set in
  // RegisterLayerHandlers.
  if (IsReservedMessageId(id)) throw engine::Error("Message id " + Hex16(id) + " belongs to the network layer");
  world_.Messages().Register(id, name);
  handlers_.Set(id, name, std::move(handler), true);
}

// Starts a fresh connection with id 0 and clears ready_, so Ready has to be called again in each
// session.
void NetClient::Begin(bool local) {
  state_ = State::Connecting;
  local_ = local;
  ready_ = false;
  connection_ = std::make_unique<NetConnection>(0, &world_, NetConnection::Side::Client, local);
}

void NetClient::MarkConnected() {
  state_ = State::Connected;
  if (connection_) connection_->isAuthenticated = true;
}

void NetClient::Ready() {
  if (!Connected()) {
    engine::Log::Warning("Ready: the client is not connected");
    return;
  }
  // A repeated call sends nothing: the ready message goes out once per session.
  if (ready_) return;
  ready_ = true;
  connection_->isReady = true;
  Send(NetClientReady{});
}

// Ends the session's state but leaves the objects alone; CleanUpObjects deals with those.
void NetClient::ClearFlags(DisconnectReason reason) {
  state_ = State::Idle;
  ready_ = false;
  lastReason_ = reason;
  if (connection_) {
    connection_->retired_ = true;
    connection_->isReady = false;
    // The connection is moved, not destroyed, so a reference held by a handler that is still
    // running stays valid while retired_ keeps it.
    retired_.push_back(std::move(connection_));
  }
}

// The registration is looked up now, not at spawn: once an asset id is unregistered, its objects
// are destroyed instead of going to the unspawn handler.
void NetClient::GiveBack(engine::Node& node, std::uint32_t assetId) {
  auto it = templates_.find(assetId);
  if (it != templates_.end() && it->second.unspawn) {
    try {
      it->second.unspawn(node);
    } catch (...) {
      engine::Log::Error("Exception in the unspawn handler of asset id " + std::to_string(assetId) + ": " +
                         engine::FullText(std::current_exception()));
    }
    return;
  }
  engine::Destroy(&node);
}

void NetClient::CleanUpObjects() {
  // The map is emptied before the loop because unspawn handlers and destruction can call back into
  // this client, and OnIdentityDestroyed erases from objects_. Iterating a local map keeps the
  // loop valid.
  auto objects = std::move(objects_);
  objects_.clear();
  for (auto& [networkId, ref] : objects) {
    NetIdentity* object = ref.Get();
    // The object was already destroyed, so there is nothing to give back.
    if (object == nullptr) continue;
    if (local_) {
      // The host's objects are the server's: its client only lets go of them.
      object->onClient = false;
      object->isOwnedHere = false;
      object->isLocalPlayerObject = false;
      continue;
    }
    const std::uint32_t assetId = object->assetId;
    object->ClearNetworkState();
    GiveBack(object->GetNode(), assetId);
  }
}

// Takes the same way out as a client's removal, unspawn handler included, but does not erase the
// object's entry from objects_.
void NetClient::ReleaseServerObject(NetIdentity& object) {
  const std::uint32_t assetId = object.assetId;
  object.ClearNetworkState();
  GiveBack(object.GetNode(), assetId);
}

void NetClient::RegisterSpawnTemplate(const engine::Template& objectTemplate, SpawnHandler spawn,
                                      UnspawnHandler unspawn) {
  // The asset id is the map key and 0 means unset, so a template without one cannot be registered.
  // Registering the same id again replaces the earlier entry.
  const NetIdentity* identity = objectTemplate.Root().GetComponent<NetIdentity>();
  if (identity == nullptr || identity->assetId == 0) {
    engine::Log::Error("Template " + objectTemplate.Name() + " has no NetIdentity with an asset id");
    return;
  }
  Registration r;
  r.objectTemplate = const_cast<engine::Template*>(&objectTemplate);
  r.spawn = std::move(spawn);
  r.unspawn = std::move(unspawn);
  // Counted on the template so that OnSpawn can refuse a message with the wrong number of states
  // before it makes an object.
  r.behaviourCount = NetIdentity::CollectBehaviours(objectTemplate.Root()).size();
  templates_[identity->assetId] = std::move(r);
}

void NetClient::RegisterPlayerTemplate(const engine::Template& objectTemplate) {
  RegisterSpawnTemplate(objectTemplate, {}, {});
}

void NetClient::UnregisterSpawnTemplate(std::uint32_t assetId) { templates_.erase(assetId); }

// Gives null both for an unknown id and for an entry whose object has since been destroyed.
NetIdentity* NetClient::FindObject(std::uint32_t networkId) const {
  auto it = objects_.find(networkId);
  return it != objects_.end() ? it->second.Get() : nullptr;
}

void NetClient::Drop(std::string_view reason, std::string_view detail) { world_.Drops().Report(0, reason, detail); }

void NetClient::ApplyFlags(NetIdentity& object, std::uint8_t flags) {
  object.onClient = true;
  object.isOwnedHere = (flags & NetSpawnObject::kOwnedByReceiver) != 0;
  object.isLocalPlayerObject = (flags & NetSpawnObject::kReceiversPlayer) != 0;
}

// States are matched to behaviours by component index. Each has its own reader, so a refused one
// is reported and the rest are still applied.
void NetClient::ReadInitialStates(NetIdentity& object, const NetSpawnObject& m) {
  for (std::size_t i = 0; i < m.states.size(); ++i) {
    NetBehaviour* b = object.BehaviourAt(i);
    if (b == nullptr) continue;
    NetReader reader(m.states[i]);
    if (!b->ReadState(reader, true)) Drop("Rejected initial state", engine::TypeName(*b));
  }
}

void NetClient::OnSpawn(const NetSpawnObject& m) {
  if (local_) {
    // The server hands its objects to the host's client directly.
    Drop("Spawn message for the host's own client", std::to_string(m.networkId));
    return;
  }
  if (m.networkId == 0) {
    Drop("Spawn without a network id", "");
    return;
  }
  if (NetIdentity* known = FindObject(m.networkId)) {
    // Sent again when its owner or player changed.
    if (m.states.size() != known->BehaviourCount()) {
      Drop("Spawn with a wrong behaviour count", std::to_string(m.networkId));
      return;
    }
    ApplyFlags(*known, m.flags);
    ReadInitialStates(*known, m);
    return;
  }
  // Set once and never corrected: a pose that cannot be a transform's refuses the whole spawn.
  const std::optional<engine::Quat> rotation = PositionSample::CheckedSpawnRotation(m);
  if (!rotation) {
    Drop("Implausible spawn pose", std::to_string(m.networkId));
    return;
  }
  auto it = templates_.find(m.assetId);
  if (it == templates_.end() || !it->second.objectTemplate) {
    Drop("Spawn of an unknown asset id", std::to_string(m.assetId));
    return;
  }
  const Registration& r = it->second;
  if (m.states.size() != r.behaviourCount) {
    Drop("Spawn with a wrong behaviour count", std::to_string(m.assetId));
    return;
  }
  engine::Node* node = nullptr;
  if (r.spawn) {
    try {
      node = r.spawn(m.assetId, m.position, *rotation);
    } catch (...) {
      engine::Log::Error("Exception in the spawn handler of asset id " + std::to_string(m.assetId) + ": " +
                         engine::FullText(std::current_exception()));
      node = nullptr;
    }
  } else {
    node = engine::Instantiate(r.objectTemplate->Root(), m.position, *rotation);
  }
  if (node == nullptr) {
    Drop("The spawn handler gave no object", "asset id " + std::to_string(m.assetId));
    return;
  }
  NetIdentity* object = node->GetComponent<NetIdentity>();
  if (object == nullptr) {
    engine::Log::Error("The object made for asset id " + std::to_string(m.assetId) + " has no NetIdentity");
    engine::Destroy(node);
    return;
  }
  object->RefreshBehaviours();
  if (object->BehaviourCount() != m.states.size()) {
    engine::Log::Error("The object made for asset id " + std::to_string(m.assetId) +
                       " has another number of networked behaviours than its template");
    GiveBack(*node, m.assetId);
    return;
  }
  node->GetTransform().SetLocalScale(m.scale);
  object->networkId = m.networkId;
  ApplyFlags(*object, m.flags);
  objects_[m.networkId] = object;
  if (PositionSync* sync = object->GetPositionSync()) sync->ResetForSpawn(world_.Now());
  ReadInitialStates(*object, m);
}

void NetClient::TakeHostObject(NetIdentity& object, std::uint8_t flags) {
  // The host's client shares the server's objects: it only takes its flags.
  ApplyFlags(object, flags);
  objects_[object.networkId] = &object;
}

void NetClient::OnRemove(const NetRemoveObject& m) {
  auto it = objects_.find(m.networkId);
  if (it == objects_.end()) {
    if (!local_) Drop("Removal of an unknown object", std::to_string(m.networkId));
    return;
  }
  engine::Ref<NetIdentity> ref = it->second;
  objects_.erase(it);
  NetIdentity* object = ref.Get();
  if (object == nullptr) return;
  if (local_) {
    // Spawned again under a new id since: the flags are the new spawn's.
    if (object->networkId != 0 && object->networkId != m.networkId) return;
    object->onClient = false;
    object->isOwnedHere = false;
    object->isLocalPlayerObject = false;
    return;
  }
  const std::uint32_t assetId = object->assetId;
  object->ClearNetworkState();
  GiveBack(object->GetNode(), assetId);
}

// Applies an update, not a full state; the host's client takes none because its objects already
// hold the server's values.
void NetClient::OnState(const NetObjectState& m) {
  if (local_) {
    Drop("State for the host's own client", std::to_string(m.networkId));
    return;
  }
  NetIdentity* object = FindObject(m.networkId);
  if (object == nullptr) {
    Drop("State for an unknown object", std::to_string(m.networkId));
    return;
  }
  NetBehaviour* b = object->BehaviourAt(m.component);
  if (b == nullptr) {
    Drop("State for an unknown component", std::to_string(m.component));
    return;
  }
  NetReader reader(m.state);
  if (!b->ReadState(reader, false)) Drop("Rejected state", engine::TypeName(*b));
}

// Has no early return for a host: the call runs on the shared object through the host's own
// client.
void NetClient::OnRemote(const NetInvokeRemote& m) {
  NetIdentity* object = FindObject(m.networkId);
  if (object == nullptr) {
    Drop("Remote call for an unknown object", std::to_string(m.networkId));
    return;
  }
  NetBehaviour* b = object->BehaviourAt(m.component);
  if (b == nullptr) {
    Drop("Remote call for an unknown component", std::to_string(m.component));
    return;
  }
  const NetFunctionTable* table = b->Functions();
  const NetFunction* f = table != nullptr ? table->Find(m.functionId) : nullptr;
  // Commands run on the server only, so one arriving here is reported just like an unlisted id.
  if (f == nullptr || f->kind == NetFunctionKind::Command) {
    Drop("Unknown remote call", engine::TypeName(*b) + " " + Hex16(m.functionId));
    return;
  }
  if (f->kind == NetFunctionKind::Targeted && !object->isOwnedHere) {
    Drop("Targeted call for an object not owned here", f->nameText);
    return;
  }
  NetReader reader(m.arguments);
  // False means only that the arguments did not read exactly. A call stopped by the side guard
  // returns true and is not reported here.
  if (!f->invoke(*b, reader)) Drop("Rejected call arguments", f->nameText);
}

void NetClient::OnPoseBatch(const NetPoseBatch& m) {
  if (local_) {
    Drop("Position sample for the host's own client", std::to_string(m.samples.front().networkId));
    return;
  }
  for (const NetPositionSync& sample : m.samples) OnPositionSample(sample);
}

void NetClient::OnPositionSample(const NetPositionSync& m) {
  NetIdentity* object = FindObject(m.networkId);
  if (object == nullptr) {
    Drop("Position sample for an unknown object", std::to_string(m.networkId));
    return;
  }
  PositionSync* sync = object->GetPositionSync();
  if (sync == nullptr) {
    Drop("Position sample for an object without position sync", std::to_string(m.networkId));
    return;
  }
  if (sync->HasAuthority()) return;
  std::optional<NetPositionSync> checked = PositionSample::Checked(m);
  if (!checked) {
    Drop("Implausible position sample", std::to_string(m.networkId));
    return;
  }
  sync->ReceiveSample(*checked, world_.Now());
}

// Matches by object, not by network id, because the id may already have been cleared to 0 before
// destruction. Entries whose objects are gone are removed in the same pass.
void NetClient::OnIdentityDestroyed(NetIdentity& object) {
  std::erase_if(objects_, [&](const auto& entry) {
    const NetIdentity* held = entry.second.Get();
    return held == nullptr || held == &object;
  });
}

}  // namespace net
