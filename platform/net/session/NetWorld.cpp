#include "platform/net/session/NetWorld.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetConnection.h"
#include "platform/net/session/NetManager.h"
#include "platform/net/session/NetModule.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/Transport.h"

namespace net {

NetWorld::NetWorld(engine::Engine& engine)
    : engine_(engine),
      drops_([this] { return Now(); }),
      server_(std::make_unique<NetServer>(*this)),
      client_(std::make_unique<NetClient>(*this)) {
  // Registration waits for the constructor body, when both the server and the client exist.
  server_->RegisterLayerHandlers();
  client_->RegisterLayerHandlers();
}

// The transport is shared and may outlive the world, while its callbacks capture this; they have
// to be cleared first.
NetWorld::~NetWorld() { UnbindTransport(); }

// Null when the engine has no network module, for callers that can do without one. Of throws in
// the same case.
NetWorld* NetWorld::Find(engine::Engine& engine) {
  auto* module = engine.GetModule<NetModule>();
  return module != nullptr ? module->World() : nullptr;
}

NetWorld& NetWorld::Of(engine::Engine& engine) {
  NetWorld* world = Find(engine);
  if (world == nullptr) throw engine::Error("The network module is not registered on engine " + engine.Name());
  return *world;
}

NetWorld& NetWorld::Current() { return Of(engine::CurrentEngine()); }

// Unscaled time, so drop reports and position samples keep their pace when game time is slowed or
// paused.
double NetWorld::Now() const { return engine_.unscaledTime; }

// Without a manager the limit is 0, which makes HandleServerConnected turn away every remote peer.
int NetWorld::MaxConnections() const { return manager_ != nullptr ? manager_->maxConnections : 0; }

// Runs one manager callback. An exception is logged and swallowed here, so a failing override
// cannot cut short the start, stop or disconnect sequence around it. Without a manager nothing is
// called.
template <class Fn>
void NetWorld::CallSlot(const char* name, Fn&& fn) {
  if (manager_ == nullptr) return;
  try {
    fn(*manager_);
  } catch (...) {
    engine::Log::Error(std::string("Exception in NetManager.") + name + ": " +
                       engine::FullText(std::current_exception()));
  }
}

// Manager and transport

void NetWorld::AttachManager(NetManager& manager) {
  // Attaching the same manager again passes this test and only binds again; a different one is
  // refused and stays unattached.
  if (manager_ != nullptr && manager_ != &manager) {
    engine::Log::Error("A second NetManager in one world; only the first one is used", &manager);
    return;
  }
  manager_ = &manager;
  manager.attached_ = true;
  BindTransport();
}

void NetWorld::DetachManager(NetManager& manager) {
  if (manager_ != &manager) return;
  // The stop comes before manager_ is cleared, because CallSlot needs it to deliver the stop
  // callbacks to this manager.
  StopHost();
  UnbindTransport();
  manager.attached_ = false;
  manager_ = nullptr;
}

// Makes transport_ match the manager's choice. EarlyUpdate repeats this while no session runs, so
// a transport swapped during a session takes effect once it has ended.
void NetWorld::BindTransport() {
  std::shared_ptr<Transport> wanted = manager_ != nullptr ? manager_->transport : nullptr;
  if (wanted == transport_) return;
  if (server_->Active() || client_->Active()) return;  // a running session keeps its transport
  UnbindTransport();
  transport_ = std::move(wanted);
  if (!transport_) return;
  Transport& t = *transport_;
  // Each callback below follows one rule: inside a pump it runs its handler directly, outside one
  // it stores a HeldEvent. A transport that reports from within ClientConnect or ServerStart thus
  // cannot re-enter a start or stop that is half done.
  t.OnClientConnected = [this] {
    if (inTransportUpdate_) {
      HandleClientConnected();
    } else {
      held_.push_back(HeldEvent{HeldEvent::Kind::ClientConnected});
    }
  };
  t.OnClientDataReceived = [this](std::span<const std::uint8_t> data, int channel) {
    if (inTransportUpdate_) {
      HandleClientData(data, channel);
    } else {
      HeldEvent e{HeldEvent::Kind::ClientData};
      e.channel = channel;
      // The span does not own its bytes, so an event that waits for a later frame needs its own
      // copy. The error texts are copied for the same reason.
      e.bytes.assign(data.begin(), data.end());
      held_.push_back(std::move(e));
    }
  };
  t.OnClientDisconnected = [this] {
    // Read when the event arrives, not on replay, since by then the transport may hold the cause
    // of a later end.
    const ClientEndCause cause = transport_ ? transport_->LastClientEndCause() : ClientEndCause::Unknown;
    if (inTransportUpdate_) {
      HandleClientDisconnected(cause);
    } else {
      HeldEvent e{HeldEvent::Kind::ClientDisconnected};
      e.cause = cause;
      held_.push_back(std::move(e));
    }
  };
  t.OnClientError = [this](std::string_view text) {
    if (inTransportUpdate_) {
      HandleClientError(text);
    } else {
      HeldEvent e{HeldEvent::Kind::ClientError};
      e.text = std::string(text);
      held_.push_back(std::move(e));
    }
  };
  t.OnServerConnected = [this](int id) {
    if (inTransportUpdate_) {
      HandleServerConnected(id);
    } else {
      HeldEvent e{HeldEvent::Kind::ServerConnected};
      e.connectionId = id;
      held_.push_back(std::move(e));
    }
  };
  t.OnServerDataReceived = [this](int id, std::span<const std::uint8_t> data, int channel) {
    if (inTransportUpdate_) {
      HandleServerData(id, data, channel);
    } else {
      HeldEvent e{HeldEvent::Kind::ServerData};
      e.connectionId = id;
      e.channel = channel;
      e.bytes.assign(data.begin(), data.end());
      held_.push_back(std::move(e));
    }
  };
  t.OnServerDisconnected = [this](int id) {
    if (inTransportUpdate_) {
      HandleServerDisconnected(id);
    } else {
      HeldEvent e{HeldEvent::Kind::ServerDisconnected};
      e.connectionId = id;
      held_.push_back(std::move(e));
    }
  };
  t.OnServerError = [this](int id, std::string_view text) {
    if (inTransportUpdate_) {
      HandleServerError(id, text);
    } else {
      HeldEvent e{HeldEvent::Kind::ServerError};
      e.connectionId = id;
      e.text = std::string(text);
      held_.push_back(std::move(e));
    }
  };
}

void NetWorld::ForgetTransport(const Transport& gone) {
  const bool bound = transport_.get() == &gone;
  const bool held = manager_ != nullptr && manager_->transport.get() == &gone;
  if (!bound && !held) return;
  engine::Log::Warning("The transport " + gone.TypeName() + " was destroyed while the network manager used it");
  if (bound) {
    StopHost();
    UnbindTransport();
  }
  if (held) manager_->transport.reset();
}

void NetWorld::UnbindTransport() {
  if (!transport_) return;
  Transport& t = *transport_;
  t.OnClientConnected = nullptr;
  t.OnClientDataReceived = nullptr;
  t.OnClientDisconnected = nullptr;
  t.OnClientError = nullptr;
  t.OnServerConnected = nullptr;
  t.OnServerDataReceived = nullptr;
  t.OnServerDisconnected = nullptr;
  t.OnServerError = nullptr;
  transport_.reset();
  // Events of the old transport must not be replayed against the next one, where the same
  // connection ids would mean other peers.
  held_.clear();
}

// Session operations

void NetWorld::StartHost() {
  if (manager_ == nullptr) {
    engine::Log::Error("StartHost needs a NetManager");
    return;
  }
  if (server_->Active() || client_->Active()) {
    engine::Log::Warning("StartHost: a session is already running");
    return;
  }
  BindTransport();
  server_->Begin();
  // Bytes left from an earlier session must not reach the handlers of this one.
  localToServer_.clear();
  localToClient_.clear();
  if (transport_) {
    // A transport that fails to listen is only logged. The server stays active and the host can
    // still play locally.
    try {
      transport_->ServerStart();
    } catch (...) {
      engine::Log::Error("Exception in " + transport_->TypeName() + ".ServerStart: " +
                         engine::FullText(std::current_exception()));
    }
  }
  CallSlot("OnStartServer", [](NetManager& m) { m.OnStartServer(); });
  // OnStartServer may have stopped the server again; a local client must not start without it.
  if (!server_->Active()) return;
  client_->Begin(true);
  CallSlot("OnStartClient", [](NetManager& m) { m.OnStartClient(); });
  // False if OnStartClient stopped the client, in which case no local connection is made.
  pendingLocalConnect_ = client_->Active();
}

void NetWorld::StartClient(const std::string& address) {
  if (manager_ == nullptr) {
    engine::Log::Error("StartClient needs a NetManager");
    return;
  }
  if (server_->Active() || client_->Active()) {
    engine::Log::Warning("StartClient: a session is already running");
    return;
  }
  BindTransport();
  client_->Begin(false);
  CallSlot("OnStartClient", [](NetManager& m) { m.OnStartClient(); });
  if (!client_->Active()) return;
  if (!transport_) {
    engine::Log::Error("StartClient: the NetManager has no transport");
    // The failure is queued instead of handled here, so the caller gets the same sequence as for a
    // failed transport connect: HandleClientDisconnected in the next EarlyUpdate, which gives
    // ConnectFailed while the client is still connecting.
    held_.push_back(HeldEvent{HeldEvent::Kind::ClientDisconnected});
    return;
  }
  try {
    // An address that parses as a URI is passed on as one; anything else, such as a bare host
    // name, goes to the transport as plain text.
    if (std::optional<Uri> uri = Uri::Parse(address)) {
      transport_->ClientConnect(*uri);
    } else {
      transport_->ClientConnect(address);
    }
  } catch (...) {
    engine::Log::Error("Exception in " + transport_->TypeName() + ".ClientConnect: " +
                       engine::FullText(std::current_exception()));
    held_.push_back(HeldEvent{HeldEvent::Kind::ClientDisconnected});
  }
}

void NetWorld::StopClient() {
  if (!client_->Active()) return;
  // The host's own client has no transport link to close.
  if (!client_->IsLocal() && transport_) {
    try {
      transport_->ClientDisconnect();
    } catch (...) {
      engine::Log::Error("Exception in " + transport_->TypeName() + ".ClientDisconnect: " +
                         engine::FullText(std::current_exception()));
    }
  }
  EndClient(DisconnectReason::LocalStop);
}

// Common end of the client for a local stop, a lost link and a stopping server. Once the client is
// inactive, further calls do nothing.
void NetWorld::EndClient(DisconnectReason reason) {
  if (!client_->Active()) return;
  // Both values are taken before ClearFlags, because the steps below need them as they were while
  // the session ran.
  NetConnection* connection = client_->Connection();
  const bool local = client_->IsLocal();
  client_->ClearFlags(reason);
  if (local) {
    localToClient_.clear();
    // Connection 0 outlives the local client on the server. Clearing isReady keeps it out of
    // ready-only broadcasts from now on.
    if (NetConnection* zero = server_->LocalConnection()) zero->isReady = false;
  }
  if (connection != nullptr) {
    CallSlot("OnClientDisconnect", [&](NetManager& m) { m.OnClientDisconnect(*connection); });
  }
  // Objects are cleaned up after OnClientDisconnect, so that callback still runs before the
  // cleanup, and OnStopClient after it.
  client_->CleanUpObjects();
  CallSlot("OnStopClient", [](NetManager& m) { m.OnStopClient(); });
}

void NetWorld::StopServer() {
  if (!server_->Active()) return;
  // The local client goes first, while the server is still active and connection 0 can still be
  // found.
  if (client_->Active() && client_->IsLocal()) EndClient(DisconnectReason::LocalStop);
  // Cleared before ServerStop, so that disconnects reported during the stop find an inactive
  // server and are ignored instead of being handled one by one.
  server_->active_ = false;
  pendingLocalConnect_ = false;
  if (transport_) {
    try {
      transport_->ServerStop();
    } catch (...) {
      engine::Log::Error("Exception in " + transport_->TypeName() + ".ServerStop: " +
                         engine::FullText(std::current_exception()));
    }
  }
  server_->End();
  localToServer_.clear();
  localToClient_.clear();
  CallSlot("OnStopServer", [](NetManager& m) { m.OnStopServer(); });
}

// Also ends a plain client session: StopClient covers both kinds of client, and StopServer returns
// at once when no server runs.
void NetWorld::StopHost() {
  StopClient();
  StopServer();
}

// Frame

void NetWorld::EarlyUpdate() {
  if (!server_->Active() && !client_->Active()) BindTransport();
  RunDeferredLocalConnect();
  std::deque<HeldEvent> held;
  // The swap lets handlers queue new events during the loop without changing the list being
  // walked; those wait for the next frame.
  held.swap(held_);
  for (const HeldEvent& e : held) RunHeld(e);
  PumpTransport(true);
  DeliverLocal();
  ApplyPositionSync();
  EndRetired();
}

// Sending half of the frame. State and position samples must be queued before FlushBatches, and
// that must precede the pump, or this frame's changes would leave a frame late.
void NetWorld::LateUpdate() {
  if (server_->Active()) server_->FlushState();
  SendPositionSync();
  FlushBatches();
  PumpTransport(false);
  EndRetired();
}

// Stops the session and tells the transport the application is quitting, but leaves it bound.
// Shutdown is the step that unbinds it.
void NetWorld::Quit() {
  StopHost();
  if (transport_) {
    try {
      transport_->OnQuit();
    } catch (...) {
      engine::Log::Error("Exception in " + transport_->TypeName() + ".OnQuit: " +
                         engine::FullText(std::current_exception()));
    }
  }
}

void NetWorld::Shutdown() {
  StopHost();
  if (transport_) {
    try {
      transport_->Shutdown();
    } catch (...) {
      engine::Log::Error("Exception in " + transport_->TypeName() + ".Shutdown: " +
                         engine::FullText(std::current_exception()));
    }
  }
  UnbindTransport();
  EndRetired();
}

void NetWorld::PumpTransport(bool early) {
  // A handler run by the pump may detach the manager and reset transport_. This copy keeps the
  // transport alive until its own update has returned.
  std::shared_ptr<Transport> t = transport_;
  if (!t) return;
  // Both calls sit in the try block, so the flag is reset below even after an exception. If the
  // client update throws, the server update is skipped for this frame.
  inTransportUpdate_ = true;
  try {
    if (early) {
      t->ClientEarlyUpdate();
      t->ServerEarlyUpdate();
    } else {
      t->ClientLateUpdate();
      t->ServerLateUpdate();
    }
  } catch (...) {
    engine::Log::Error("Exception in the updates of " + t->TypeName() + ": " +
                       engine::FullText(std::current_exception()));
  }
  inTransportUpdate_ = false;
}

void NetWorld::RunDeferredLocalConnect() {
  if (!pendingLocalConnect_) return;
  // Cleared before the slots run, so a host restarted from inside one can set it again for its own
  // connect.
  pendingLocalConnect_ = false;
  if (server_->Active()) {
    NetConnection* zero = server_->AddConnection(0, true);
    // The local connection needs no login, so handlers that require authentication accept it from
    // the start.
    zero->isAuthenticated = true;
    zero->address = "localhost";
    CallSlot("OnServerConnect", [&](NetManager& m) { m.OnServerConnect(*zero); });
  }
  // Tested afresh because OnServerConnect may have stopped the session. The server side goes
  // first, so connection 0 is in place when OnClientConnect starts sending.
  if (client_->Active() && client_->IsLocal() && client_->Connecting()) {
    client_->MarkConnected();
    NetConnection* connection = client_->Connection();
    CallSlot("OnClientConnect", [&](NetManager& m) { m.OnClientConnect(*connection); });
  }
}

void NetWorld::RunHeld(const HeldEvent& e) {
  switch (e.kind) {
    case HeldEvent::Kind::ClientConnected:
      HandleClientConnected();
      break;
    case HeldEvent::Kind::ClientData:
      HandleClientData(e.bytes, e.channel);
      break;
    case HeldEvent::Kind::ClientDisconnected:
      HandleClientDisconnected(e.cause);
      break;
    case HeldEvent::Kind::ClientError:
      HandleClientError(e.text);
      break;
    case HeldEvent::Kind::ServerConnected:
      HandleServerConnected(e.connectionId);
      break;
    case HeldEvent::Kind::ServerData:
      HandleServerData(e.connectionId, e.bytes, e.channel);
      break;
    case HeldEvent::Kind::ServerDisconnected:
      HandleServerDisconnected(e.connectionId);
      break;
    case HeldEvent::Kind::ServerError:
      HandleServerError(e.connectionId, e.text);
      break;
  }
}

// Carries the host's traffic between its two sides. A message the local client sends in frame 10
// reaches the server in the early update of frame 11, and the server's reply reaches the client in
// frame 12. Bytes whose receiving side is no longer active are dropped.
void NetWorld::DeliverLocal() {
  // Both queues are taken first: whatever the handlers queue now waits for the next early update.
  std::vector<std::uint8_t> toServer;
  std::vector<std::uint8_t> toClient;
  toServer.swap(localToServer_);
  toClient.swap(localToClient_);
  if (!toServer.empty() && server_->Active()) {
    if (NetConnection* zero = server_->LocalConnection()) ProcessPacket(*zero, toServer);
  }
  if (!toClient.empty() && client_->Connected() && client_->IsLocal()) {
    ProcessPacket(*client_->Connection(), toClient);
  }
}

// Destroys the connections set aside earlier. It runs after the handlers of a phase have returned,
// since ProcessPacket and the slots hold references to a connection that a handler may have
// dropped.
void NetWorld::EndRetired() {
  server_->retired_.clear();
  client_->retired_.clear();
}

// Checks one entry before anything is queued. Entries for the local connection are held to the
// same limits, so an oversized message fails on a host as it would for a remote peer.
bool NetWorld::CheckFrame(std::span<const std::uint8_t> entry, int channel, std::u16string_view name) const {
  // The channel indexes batches_, which the flush walks for 0 and 1 only.
  if (channel != 0 && channel != 1) {
    engine::Log::Error("Message " + NameText(name) + " sent on channel " + std::to_string(channel) +
                       "; there are channels 0 and 1");
    return false;
  }
  if (entry.size() > 65535) {
    engine::Log::Error("Message " + NameText(name) + " is too long to frame (" + std::to_string(entry.size()) +
                       " bytes)");
    return false;
  }
  if (transport_) {
    const int maxPacket = transport_->GetMaxPacketSize(channel);
    // The entry and two more bytes must fit one packet: with a limit of 1200, an entry of 1198
    // bytes passes and one of 1199 fails. The signed type keeps the comparison right even for a
    // negative limit.
    if (static_cast<long long>(entry.size()) + 2 > maxPacket) {
      engine::Log::Error("Message " + NameText(name) + " (" + std::to_string(entry.size()) +
                         " bytes) is over the packet size of channel " + std::to_string(channel) + " (" +
                         std::to_string(maxPacket) + ")");
      return false;
    }
  }
  return true;
}

bool NetWorld::SendEntry(NetConnection& connection, std::span<const std::uint8_t> entry, int channel,
                         std::u16string_view name) {
  if (!CheckFrame(entry, channel, name)) return false;
  if (connection.retired_ || connection.closing_) return false;
  if (connection.IsLocal()) {
    if (connection.GetSide() == NetConnection::Side::Server) {
      if (client_->Active() && client_->IsLocal()) NetBatcher::AppendEntry(localToClient_, entry);
    } else if (server_->Active()) {
      NetBatcher::AppendEntry(localToServer_, entry);
    }
    return true;
  }
  if (!transport_) return false;
  if (connection.GetSide() == NetConnection::Side::Client && !client_->Connected()) {
    engine::Log::Warning("Message " + NameText(name) + " not sent: the client is not connected");
    return false;
  }
  std::shared_ptr<Transport> t = transport_;
  const std::size_t maxBatch = static_cast<std::size_t>(
      std::max(1, std::min(t->GetMaxBatchSize(channel), t->GetMaxPacketSize(channel))));
  const int id = connection.connectionId;
  if (connection.GetSide() == NetConnection::Side::Server) {
    connection.batches_[channel].Add(entry, maxBatch, [&](std::span<const std::uint8_t> packet) {
      t->ServerSend(id, packet, channel);
    });
  } else {
    connection.batches_[channel].Add(entry, maxBatch, [&](std::span<const std::uint8_t> packet) {
      t->ClientSend(packet, channel);
    });
  }
  return true;
}

void NetWorld::FlushBatches() {
  std::shared_ptr<Transport> t = transport_;
  if (!t) return;
  for (auto& [id, connection] : server_->connections_) {
    // Local entries went straight to the byte buffers, so there is no batch to send.
    if (connection->IsLocal()) continue;
    for (int channel = 0; channel < 2; ++channel) {
      const int connectionId = id;
      connection->batches_[channel].Flush(
          [&](std::span<const std::uint8_t> packet) { t->ServerSend(connectionId, packet, channel); });
    }
  }
  NetConnection* link = client_->Connection();
  if (link != nullptr && !link->IsLocal() && client_->Connected()) {
    for (int channel = 0; channel < 2; ++channel) {
      link->batches_[channel].Flush([&](std::span<const std::uint8_t> packet) { t->ClientSend(packet, channel); });
    }
  }
}

// Transport events

void NetWorld::HandleClientConnected() {
  // A late report, for example after StopClient, must not revive a client that is no longer
  // connecting.
  if (!client_->Active() || client_->IsLocal() || !client_->Connecting()) {
    engine::Log::Warning("The transport reported a client connection that was not asked for");
    return;
  }
  client_->MarkConnected();
  NetConnection* connection = client_->Connection();
  CallSlot("OnClientConnect", [&](NetManager& m) { m.OnClientConnect(*connection); });
}

void NetWorld::HandleClientData(std::span<const std::uint8_t> data, int /*channel*/) {
  if (!client_->Connected() || client_->IsLocal()) return;
  ProcessPacket(*client_->Connection(), data);
}

void NetWorld::HandleClientDisconnected(ClientEndCause cause) {
  if (!client_->Active() || client_->IsLocal()) return;
  // The connecting state outranks the cause: a peer that closes during the attempt gives
  // ConnectFailed, and only an established link closed by the peer gives ClosedByServer.
  // Everything else counts as Lost.
  DisconnectReason reason = DisconnectReason::Lost;
  if (client_->Connecting()) {
    reason = DisconnectReason::ConnectFailed;
  } else if (cause == ClientEndCause::ClosedByPeer) {
    reason = DisconnectReason::ClosedByServer;
  }
  EndClient(reason);
}

void NetWorld::HandleClientError(std::string_view text) {
  engine::Log::Warning("Transport (client): " + std::string(text));
}

void NetWorld::HandleServerConnected(int connectionId) {
  if (!server_->Active()) {
    if (transport_) transport_->ServerDisconnect(connectionId);
    return;
  }
  // Id 0 belongs to the host's own client, and a repeated id would clash with the connection
  // already stored under it.
  if (connectionId <= 0 || server_->FindConnection(connectionId) != nullptr) {
    engine::Log::Error("Transport connection id " + std::to_string(connectionId) +
                       " refused: ids are 1 or more and unique");
    return;
  }
  // The count includes connection 0. With maxConnections at 4 and the host connected, three remote
  // peers fit and the next is refused.
  if (server_->ConnectionCount() >= MaxConnections()) {
    if (transport_) transport_->ServerDisconnect(connectionId);
    engine::Log::Info("Connection " + std::to_string(connectionId) + " refused: the server is full (" +
                      std::to_string(server_->ConnectionCount()) + " connections)");
    return;
  }
  NetConnection* connection = server_->AddConnection(connectionId, false);
  connection->isAuthenticated = true;
  if (transport_) connection->address = transport_->ServerGetClientAddress(connectionId);
  CallSlot("OnServerConnect", [&](NetManager& m) { m.OnServerConnect(*connection); });
}

void NetWorld::HandleServerData(int connectionId, std::span<const std::uint8_t> data, int /*channel*/) {
  if (!server_->Active()) return;
  NetConnection* connection = server_->FindConnection(connectionId);
  if (connection == nullptr || connection->IsLocal()) {
    drops_.Report(connectionId, "Data from an unknown connection", "");
    return;
  }
  ProcessPacket(*connection, data);
}

void NetWorld::QueueServerDisconnected(int connectionId) {
  HeldEvent e{HeldEvent::Kind::ServerDisconnected};
  e.connectionId = connectionId;
  held_.push_back(std::move(e));
}

void NetWorld::HandleServerDisconnected(int connectionId) {
  if (!server_->Active()) return;
  NetConnection* connection = server_->FindConnection(connectionId);
  if (connection == nullptr || connection->IsLocal()) return;
  // Cleared before the slot, so that ready-only broadcasts sent from OnServerDisconnect skip the
  // peer that has left.
  connection->isReady = false;
  CallSlot("OnServerDisconnect", [&](NetManager& m) { m.OnServerDisconnect(*connection); });
  // Called here as well as in the manager's base step, so the connection is dropped even when an
  // override leaves that step out or throws.
  server_->ForgetConnection(connectionId);
}

void NetWorld::HandleServerError(int connectionId, std::string_view text) {
  // A negative id marks an error that belongs to no single connection, logged more severely than
  // trouble with one peer.
  if (connectionId < 0) {
    engine::Log::Error("Transport (server): " + std::string(text));
  } else {
    engine::Log::Warning("Transport (server, connection " + std::to_string(connectionId) + "): " + std::string(text));
  }
}

// Receiving

void NetWorld::ProcessPacket(NetConnection& from, std::span<const std::uint8_t> packet) {
  const NetFraming framing = NetBatchReader::ForEachEntry(packet, [&](std::span<const std::uint8_t> entry) {
    if (!from.retired_ && !from.closing_) DispatchEntry(from, entry);
  });
  if (framing == NetFraming::Broken && !from.retired_) {
    drops_.Report(from.connectionId, "Broken batch framing", "the rest of the packet was dropped");
  }
}

// Picks the handler table by the side that holds the connection, so on a host the same message id
// can have one handler on the server and another on the client. Entries that are not handled are
// reported and the packet goes on.
void NetWorld::DispatchEntry(NetConnection& from, std::span<const std::uint8_t> entry) {
  const NetHandlerTable& table =
      from.GetSide() == NetConnection::Side::Server ? server_->handlers_ : client_->handlers_;
  const std::uint16_t id = NetBatchReader::EntryId(entry);
  switch (table.Dispatch(from, entry)) {
    case NetDispatch::Handled:
      return;
    case NetDispatch::Unknown:
      drops_.Report(from.connectionId, "Unknown message", messages_.Describe(id));
      return;
    case NetDispatch::Rejected:
      drops_.Report(from.connectionId, "Rejected message", messages_.Describe(id) + " did not read exactly");
      return;
    case NetDispatch::Unauthenticated:
      drops_.Report(from.connectionId, "Message from an unauthenticated connection", messages_.Describe(id));
      return;
  }
}

void NetWorld::OnIdentityDestroyed(NetIdentity& object) {
  server_->OnIdentityDestroyed(object);
  client_->OnIdentityDestroyed(object);
}

// Position sync

void NetWorld::ApplyPositionSync() {
  const double now = Now();
  // On a host the server's list is used alone, so an object known to both sides is not posed
  // twice.
  const auto& objects = server_->Active() ? server_->SpawnedObjects() : client_->SpawnedObjects();
  for (const auto& [id, ref] : objects) {
    NetIdentity* identity = ref.Get();
    if (identity == nullptr) continue;
    PositionSync* sync = identity->GetPositionSync();
    // A peer with authority is the source of the pose, so received samples are applied only where
    // it has none.
    if (sync != nullptr && !sync->HasAuthority()) sync->ApplyPose(now);
  }
}

template <class Send>
void NetWorld::SendPoseBatches(const std::vector<NetPositionSync>& samples, Send&& send) {
  const int maxPacket = transport_ ? transport_->GetMaxPacketSize(1) : 0;
  // Room after the entry's framing and id and the batch header, counted at the largest sample.
  const long long room = static_cast<long long>(maxPacket) - 4 - static_cast<long long>(NetPoseBatch::kHeaderSize);
  const auto perBatch = static_cast<std::size_t>(std::clamp<long long>(
      room / static_cast<long long>(NetPoseBatch::kMaxSampleSize), 1, static_cast<long long>(NetPoseBatch::kMaxSamples)));
  NetPoseBatch batch;
  batch.baseMs = PositionSync::WireMs(Now());
  batch.bounds = poseBounds_;
  for (std::size_t at = 0; at < samples.size(); at += perBatch) {
    const std::size_t end = std::min(samples.size(), at + perBatch);
    batch.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(at), samples.begin() + static_cast<std::ptrdiff_t>(end));
    send(batch);
  }
}

void NetWorld::SendPositionSync() {
  const double now = Now();
  ownSamples_.clear();
  if (server_->Active()) {
    for (const auto& [id, ref] : server_->SpawnedObjects()) {
      NetIdentity* identity = ref.Get();
      PositionSync* sync = identity != nullptr ? identity->GetPositionSync() : nullptr;
      if (sync != nullptr && sync->HasAuthority()) sync->CollectSamples(now, poseBounds_, ownSamples_);
    }
    const std::vector<NetServer::RelayedSample> relayed = server_->TakeRelayedSamples();
    if (ownSamples_.empty() && relayed.empty()) return;
    for (auto& [id, entry] : server_->connections_) {
      NetConnection& connection = *entry;
      if (!connection.isReady || connection.IsLocal()) continue;
      batchSamples_ = ownSamples_;
      for (const NetServer::RelayedSample& r : relayed) {
        // Not back to its owner, and not for an object removed since it came.
        if (r.from != connection.connectionId && server_->FindObject(r.sample.networkId) != nullptr) {
          batchSamples_.push_back(r.sample);
        }
      }
      SendPoseBatches(batchSamples_, [&connection](const NetPoseBatch& batch) { connection.Send(batch, 1); });
    }
    return;
  }
  if (!client_->Connected() || client_->IsLocal()) return;
  for (const auto& [id, ref] : client_->SpawnedObjects()) {
    NetIdentity* identity = ref.Get();
    PositionSync* sync = identity != nullptr ? identity->GetPositionSync() : nullptr;
    if (sync != nullptr && sync->HasAuthority()) sync->CollectSamples(now, poseBounds_, ownSamples_);
  }
  SendPoseBatches(ownSamples_, [&](const NetPoseBatch& batch) { client_->Send(batch, 1); });
}

}  // namespace net
