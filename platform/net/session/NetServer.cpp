#include "platform/net/session/NetServer.h"

#include <cstdio>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/Transport.h"
#include "platform/net/sync/PositionSample.h"
#include "platform/net/sync/PositionSync.h"

namespace net {
namespace {

std::string Hex16(std::uint16_t id) {
  // Six characters and the terminator fit in the eight bytes: id 26 gives 0x001a.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(id));
  return text;
}

}  // namespace

NetServer::NetServer(NetWorld& world) : world_(world) {}
NetServer::~NetServer() = default;

void NetServer::RegisterLayerHandlers() {
  handlers_.Set(NetClientReady::kId, NetClientReady::kName,
                NetHandlerTable::Typed<NetClientReady>([this](NetConnection& c, const NetClientReady&) { OnReady(c); }),
                true);
  handlers_.Set(
      NetInvokeCommand::kId, NetInvokeCommand::kName,
      NetHandlerTable::Typed<NetInvokeCommand>([this](NetConnection& c, const NetInvokeCommand& m) { OnCommand(c, m); }),
      true);
  handlers_.Set(
      NetPoseBatch::kId, NetPoseBatch::kName,
      NetHandlerTable::Typed<NetPoseBatch>([this](NetConnection& c, const NetPoseBatch& m) { OnPoseBatch(c, m); }), true);
}

void NetServer::SetHandler(std::uint16_t id, std::u16string_view name, NetHandlerTable::Handler handler,
                           bool requireAuthentication) {
  // Checked before the registry and the table are touched, so a refused id changes neither.
  if (IsReservedMessageId(id)) throw engine::Error("Message id " + Hex16(id) + " belongs to the network layer");
  world_.Messages().Register(id, name);
  handlers_.Set(id, name, std::move(handler), requireAuthentication);
}

NetConnection* NetServer::FindConnection(int id) const {
  auto it = connections_.find(id);
  return it != connections_.end() ? it->second.get() : nullptr;
}

NetConnection* NetServer::AddConnection(int id, bool local) {
  auto connection = std::make_unique<NetConnection>(id, &world_, NetConnection::Side::Server, local);
  NetConnection* raw = connection.get();
  // The id must be free: assigning over an entry would destroy the old connection at once instead
  // of retiring it.
  connections_[id] = std::move(connection);
  return raw;
}

void NetServer::Begin() {
  RetireAll();
  spawned_.clear();
  relayed_.clear();
  nextNetworkId_ = 1;
  active_ = true;
}

void NetServer::End() {
  active_ = false;
  RetireAll();
  relayed_.clear();
  auto spawned = std::move(spawned_);
  spawned_.clear();
  for (auto& [id, ref] : spawned) {
    if (NetIdentity* object = ref.Get()) world_.Client().ReleaseServerObject(*object);
  }
}

void NetServer::RetireAll() {
  for (auto& [id, connection] : connections_) {
    for (const auto& ref : connection->owned_) {
      // The object must not keep a pointer to a retired connection. The comparison leaves alone an
      // object that has since passed to another owner.
      if (NetIdentity* object = ref.Get(); object != nullptr && object->owner == connection.get()) object->owner = nullptr;
    }
    connection->retired_ = true;
    // Retired connections are kept rather than freed, so pointers still held elsewhere stay valid
    // for now, and the flag lets SpawnWith refuse them as owners.
    retired_.push_back(std::move(connection));
  }
  connections_.clear();
}

void NetServer::Disconnect(NetConnection& connection) {
  if (connection.IsLocal()) {
    engine::Log::Warning("NetServer.Disconnect: the host's own connection is ended by stopping the host");
    return;
  }
  if (connection.retired_ || connection.closing_) return;
  connection.closing_ = true;
  connection.isReady = false;
  if (Transport* transport = world_.ActiveTransport()) transport->ServerDisconnect(connection.connectionId);
  world_.QueueServerDisconnected(connection.connectionId);
}

void NetServer::ForgetConnection(int connectionId) {
  auto it = connections_.find(connectionId);
  // An unknown id is ignored, so forgetting the same connection twice does no harm.
  if (it == connections_.end()) return;
  NetConnection* connection = it->second.get();
  for (const auto& ref : connection->owned_) {
    if (NetIdentity* object = ref.Get(); object != nullptr && object->owner == connection) object->owner = nullptr;
  }
  connection->retired_ = true;
  // Only the unique_ptr moves; the connection stays at its address, and the erase below removes an
  // empty slot.
  retired_.push_back(std::move(it->second));
  connections_.erase(it);
  world_.Drops().Forget(connectionId);
}

// Sending

NetWriter* NetServer::BeginBroadcast(std::uint16_t id) {
  NetWriter& writer = world_.EntryScratch();
  writer.Clear();
  writer.WriteU16(id);
  return &writer;
}

bool NetServer::Unwritable(std::u16string_view name) {
  engine::Log::Error("Message " + NameText(name) + " cannot be written (a refused string or block)");
  return false;
}

bool NetServer::Broadcast(std::span<const std::uint8_t> entry, int channel, std::u16string_view name,
                          Audience audience) {
  // An entry that cannot be framed fails on every connection alike: one log line is enough.
  if (!world_.CheckFrame(entry, channel, name)) return false;
  bool ok = true;
  for (auto& [id, connection] : connections_) {
    if (audience.readyOnly && !connection->isReady) continue;
    if (!audience.includeLocal && connection->IsLocal()) continue;
    if (connection.get() == audience.except) continue;
    // The send stands left of the && so that it runs for every chosen connection. With ok first,
    // one failure would skip all the connections after it.
    ok = world_.SendEntry(*connection, entry, channel, name) && ok;
  }
  return ok;
}

// Objects

bool NetServer::Spawn(engine::Node& object) { return SpawnWith(object, nullptr); }
bool NetServer::Spawn(engine::Node& object, NetConnection& owner) { return SpawnWith(object, &owner); }

bool NetServer::SpawnWith(engine::Node& object, NetConnection* owner) {
  if (!active_) {
    engine::Log::Error("Spawn: the server is not active", &object);
    return false;
  }
  NetIdentity* identity = object.GetComponent<NetIdentity>();
  if (identity == nullptr) {
    engine::Log::Error("Spawn: " + object.Name() + " has no NetIdentity", &object);
    return false;
  }
  if (owner != nullptr && owner->retired_) {
    engine::Log::Error("Spawn: the owner connection is gone", &object);
    return false;
  }
  // Spawning an object that is already spawned keeps its network id, moves it to the given owner
  // (null takes it from its present one) and sends the spawn again, which carries the new
  // ownership flags.
  if (identity->onServer && identity->networkId != 0) {
    if (identity->owner != owner) {
      if (identity->owner != nullptr) identity->owner->RemoveOwned(*identity);
      identity->owner = owner;
      if (owner != nullptr) owner->AddOwned(*identity);
    }
    SendSpawnToReady(*identity);
    return true;
  }
  if (identity->assetId == 0) {
    engine::Log::Error("Spawn: " + object.Name() + " has no asset id", &object);
    return false;
  }
  identity->RefreshBehaviours();
  // A component index is passed as one byte in SendInvoke; with 255 behaviours the highest index
  // is 254.
  if (identity->BehaviourCount() > 255) {
    engine::Log::Error("Spawn: " + object.Name() + " has more than 255 networked behaviours", &object);
    return false;
  }
  // The checks all stand above this line, so a refused spawn uses up no id and leaves the id,
  // owner and server flag as they were.
  identity->networkId = nextNetworkId_++;
  identity->onServer = true;
  identity->owner = owner;
  if (owner != nullptr) owner->AddOwned(*identity);
  for (const auto& b : identity->Behaviours()) {
    // The spawn carries the full initial state, so changes made before it need no separate state
    // message.
    if (b) b->ClearPendingState();
  }
  spawned_[identity->networkId] = identity;
  if (PositionSync* sync = identity->GetPositionSync()) sync->ResetForSpawn(world_.Now());
  SendSpawnToReady(*identity);
  return true;
}

void NetServer::SendSpawnToReady(NetIdentity& object) {
  for (auto& [id, connection] : connections_) {
    if (connection->isReady) SendSpawn(*connection, object);
  }
}

std::uint8_t NetServer::SpawnFlags(const NetConnection& connection, const NetIdentity& object) {
  return static_cast<std::uint8_t>((object.owner == &connection ? NetSpawnObject::kOwnedByReceiver : 0) |
                                   (connection.identity.Get() == &object ? NetSpawnObject::kReceiversPlayer : 0));
}

bool NetServer::SendSpawn(NetConnection& connection, NetIdentity& object) {
  if (connection.IsLocal()) {
    // The host's client shares this object: it is owned there within this call, as a guest's is when
    // the spawn arrives.
    NetClient& client = world_.Client();
    if (!client.Active() || !client.IsLocal()) return false;
    client.TakeHostObject(object, SpawnFlags(connection, object));
    return true;
  }
  const auto& behaviours = object.Behaviours();
  std::vector<NetWriter> blocks(behaviours.size());
  NetSpawnObject m;
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    NetBehaviour* b = behaviours[i].Get();
    if (b == nullptr || !b->WriteState(blocks[i], true)) {
      engine::Log::Error("The initial state of " + (b != nullptr ? engine::TypeName(*b) : std::string("a behaviour")) +
                             " cannot be written",
                         &object);
      blocks[i].Clear();
    }
  }
  for (const NetWriter& w : blocks) m.states.push_back(w.Data());
  m.networkId = object.networkId;
  m.assetId = object.assetId;
  m.flags = SpawnFlags(connection, object);
  const engine::Transform& t = object.GetTransform();
  m.position = t.Position();
  m.rotation = t.Rotation();
  m.scale = t.LocalScale();
  return connection.Send(m, 0);
}

bool NetServer::SetConnectionPlayer(NetConnection& connection, engine::Node& object) {
  NetIdentity* identity = object.GetComponent<NetIdentity>();
  if (identity == nullptr) {
    engine::Log::Error("SetConnectionPlayer: " + object.Name() + " has no NetIdentity", &object);
    return false;
  }
  engine::Ref<NetIdentity> previous = connection.identity;
  // Set before the spawn because SendSpawn compares this field to choose the player flag. A failed
  // spawn puts the previous player back.
  connection.identity = identity;
  if (SpawnWith(object, &connection)) return true;
  connection.identity = previous;
  return false;
}

void NetServer::UnSpawn(engine::Node& object) {
  NetIdentity* identity = object.GetComponent<NetIdentity>();
  // An object that is not spawned is left alone, so a second call does nothing.
  if (identity == nullptr || !identity->onServer || identity->networkId == 0) return;
  const std::uint32_t networkId = identity->networkId;
  SendToReady(NetRemoveObject{networkId}, 0, true);
  spawned_.erase(networkId);
  if (NetConnection* owner = identity->owner) {
    owner->RemoveOwned(*identity);
    // A connection must not go on naming a removed object as its player.
    if (owner->identity.Get() == identity) owner->identity = nullptr;
  }
  for (const auto& b : identity->Behaviours()) {
    if (b) b->ClearPendingState();
  }
  // These are reset last, since the steps above still need the id and the owner. The zero id also
  // keeps OnIdentityDestroyed from removing the object again.
  identity->networkId = 0;
  identity->onServer = false;
  identity->owner = nullptr;
}

void NetServer::Destroy(engine::Node& object) {
  // Comes before the engine's destroy so that the removal is sent while the object is still whole.
  UnSpawn(object);
  engine::Destroy(&object);
}

void NetServer::DestroyConnectionPlayer(NetConnection& connection) {
  if (NetIdentity* player = connection.identity.Get()) Destroy(player->GetNode());
  connection.identity = nullptr;
}

void NetServer::DestroyOwnedObjects(NetConnection& connection) {
  DestroyConnectionPlayer(connection);
  // A copy, because each Destroy reaches UnSpawn, which erases from connection.owned_ and would
  // invalidate the loop.
  const auto owned = connection.owned_;
  for (const auto& ref : owned) {
    if (NetIdentity* object = ref.Get()) Destroy(object->GetNode());
  }
  connection.owned_.clear();
}

NetIdentity* NetServer::FindObject(std::uint32_t networkId) const {
  auto it = spawned_.find(networkId);
  return it != spawned_.end() ? it->second.Get() : nullptr;
}

void NetServer::FlushState(bool force) {
  // A different buffer from the entry scratch, which BeginBroadcast clears; the state bytes must
  // survive while the message around them is written.
  NetWriter& writer = world_.StateScratch();
  const double now = world_.Now();
  for (const auto& [networkId, ref] : spawned_) {
    NetIdentity* object = ref.Get();
    if (object == nullptr) continue;
    for (const auto& bref : object->Behaviours()) {
      NetBehaviour* b = bref.Get();
      // Behaviours without changes are passed over, and those not yet due keep their changes for a
      // later flush unless force is set.
      if (b == nullptr || !b->HasPendingState() || (!force && !b->FlushDue(now))) continue;
      b->MarkFlushed(now);
      writer.Clear();
      if (b->WriteState(writer, false)) {
        NetObjectState m;
        m.networkId = networkId;
        m.component = b->ComponentIndex();
        m.state = writer.Data();
        SendToReady(m, 0, false);
      } else {
        engine::Log::Error("The state of " + engine::TypeName(*b) + " cannot be written", b);
      }
      // Cleared after a failed write too, so the error is not logged again at each flush for the
      // same change.
      b->ClearPendingState();
    }
  }
}

bool NetServer::SendInvoke(NetIdentity& object, std::uint8_t component, const NetFunction& function,
                           std::span<const std::uint8_t> arguments) {
  NetInvokeRemote m;
  m.networkId = object.networkId;
  m.component = component;
  m.functionId = function.id;
  m.arguments = arguments;
  // A targeted call goes to the object's owner alone and returns false, without a log line, when
  // there is no owner or it is not ready.
  if (function.kind == NetFunctionKind::Targeted) {
    NetConnection* owner = object.owner;
    if (owner == nullptr || !owner->isReady) return false;
    return owner->Send(m, 0);
  }
  return SendToReady(m, 0, true);
}

// Receiving

void NetServer::OnReady(NetConnection& from) {
  // A repeated ready message is ignored; otherwise the connection would get every spawn a second
  // time.
  if (from.isReady) return;
  // Pending changes go to the old observers first: the new one gets them inside its spawns.
  FlushState(true);
  from.isReady = true;
  for (const auto& [networkId, ref] : spawned_) {
    if (NetIdentity* object = ref.Get()) SendSpawn(from, *object);
  }
}

void NetServer::OnCommand(NetConnection& from, const NetInvokeCommand& m) {
  NetDropLog& drops = world_.Drops();
  // The lookup narrows from object to component to function, then checks the owner. Each failure
  // is reported and ends the call, so nothing is invoked until all of them pass.
  NetIdentity* object = FindObject(m.networkId);
  if (object == nullptr) {
    drops.Report(from.connectionId, "Command for an unknown object", "network id " + std::to_string(m.networkId));
    return;
  }
  NetBehaviour* b = object->BehaviourAt(m.component);
  if (b == nullptr) {
    drops.Report(from.connectionId, "Command for an unknown component", std::to_string(m.component));
    return;
  }
  const NetFunctionTable* table = b->Functions();
  const NetFunction* f = table != nullptr ? table->Find(m.functionId) : nullptr;
  // The kind is compared as well as the id, so a client cannot call a targeted function by sending
  // its id as a command.
  if (f == nullptr || f->kind != NetFunctionKind::Command) {
    drops.Report(from.connectionId, "Unknown command", engine::TypeName(*b) + " " + Hex16(m.functionId));
    return;
  }
  // An object with no owner refuses commands from every connection.
  if (object->owner != &from) {
    drops.Report(from.connectionId, "Command refused",
                 f->nameText + " from a connection that does not own the object");
    return;
  }
  NetReader reader(m.arguments);
  if (!f->invoke(*b, reader)) drops.Report(from.connectionId, "Rejected command arguments", f->nameText);
}

void NetServer::OnPoseBatch(NetConnection& from, const NetPoseBatch& m) {
  for (const NetPositionSync& sample : m.samples) {
    if (from.retired_ || from.closing_) return;
    OnPositionSample(from, sample);
  }
}

void NetServer::OnPositionSample(NetConnection& from, const NetPositionSync& m) {
  NetDropLog& drops = world_.Drops();
  NetIdentity* object = FindObject(m.networkId);
  if (object == nullptr) {
    drops.Report(from.connectionId, "Position sample for an unknown object", std::to_string(m.networkId));
    return;
  }
  PositionSync* sync = object->GetPositionSync();
  if (sync == nullptr) {
    drops.Report(from.connectionId, "Position sample for an object without position sync",
                 std::to_string(m.networkId));
    return;
  }
  if (from.IsLocal() || object->owner != &from) {
    drops.Report(from.connectionId, "Position sample from a non-owner", std::to_string(m.networkId));
    return;
  }
  std::optional<NetPositionSync> checked = PositionSample::Checked(m);
  if (!checked) {
    drops.Report(from.connectionId, "Implausible position sample", std::to_string(m.networkId));
    return;
  }
  if (!sync->FilterSample(*checked)) {
    drops.Report(from.connectionId, "Position sample refused by its filter", std::to_string(m.networkId));
    return;
  }
  if (!sync->ReceiveSample(*checked, world_.Now())) return;
  // The owner's clock moved onto the host's by a shift fixed at its first sample, so that the other
  // guests see every relayed timeline near the host's and the batch's base time.
  const std::uint32_t hostMs = PositionSync::WireMs(world_.Now());
  if (!from.relayClockShift_) from.relayClockShift_ = hostMs - checked->timeMs;
  checked->timeMs += *from.relayClockShift_;
  relayed_.push_back(RelayedSample{from.connectionId, *checked});
}

void NetServer::OnIdentityDestroyed(NetIdentity& object) {
  // Covers objects destroyed without NetServer::Destroy, so clients still get the removal. After
  // that method the id is already 0 and nothing more is sent.
  if (active_ && object.onServer && object.networkId != 0) UnSpawn(object.GetNode());
}

}  // namespace net
