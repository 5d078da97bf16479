#include "relay/VantorTransport.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/HostResolver.h"
#include "platform/net/transport/PortSetting.h"
#include "platform/net/web/WebRequestWorker.h"
#include "relay/EngineTimeClock.h"
#include "relay/LocalAddress.h"
#include "relay/NatPuncher.h"
#include "relay/RelayAddressCheck.h"
#include "relay/VTRDirectConnectModule.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/VTRWriter.h"

namespace relay {

namespace {

using engine::Log;

// Both ends are included, so there are 1000 possible ports. The generator is seeded once per
// thread, so threads share no state.
std::uint16_t UniformNatPort() {
  static thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(16000, 16999);
  return static_cast<std::uint16_t>(pick(engine));
}

}  // namespace

VantorTransport::VantorTransport() = default;

// Copies settings, events and the replaceable parts such as the clock. The Transport base is built
// afresh, and connection flags, member maps and the room code are not taken over, so a clone does
// not start in the middle of the original's session.
VantorTransport::VantorTransport(const VantorTransport& other)
    : Cloneable(other),
      net::Transport(),
      clientToServerTransport(other.clientToServerTransport),
      serverIP(other.serverIP),
      serverPort(other.serverPort),
      endpointServerPort(other.endpointServerPort),
      heartBeatInterval(other.heartBeatInterval),
      connectOnCreation(other.connectOnCreation),
      authenticationKey(other.authenticationKey),
      diconnectedFromRelay(other.diconnectedFromRelay),
      useNATPunch(other.useNATPunch),
      NATPunchtroughPort(other.NATPunchtroughPort),
      useLoadBalancer(other.useLoadBalancer),
      loadBalancerPort(other.loadBalancerPort),
      loadBalancerAddress(other.loadBalancerAddress),
      serverName(other.serverName),
      extraServerData(other.extraServerData),
      maxServerPlayers(other.maxServerPlayers),
      isPublicServer(other.isPublicServer),
      serverListUpdated(other.serverListUpdated),
      region(other.region),
      localAddress(other.localAddress),
      joinTimeout(other.joinTimeout),
      httpConnectTimeout(other.httpConnectTimeout),
      httpReadTimeout(other.httpReadTimeout),
      httpTimeout(other.httpTimeout),
      directConnectTimeout(other.directConnectTimeout),
      relayAllowList(other.relayAllowList),
      natPortChooser(other.natPortChooser),
      clock(other.clock),
      natSocketFactory(other.natSocketFactory) {}

VantorTransport::~VantorTransport() {
  // The inner transport is shared and may live on, so callbacks that capture `this` have to go. If
  // this object never installed them, they are left alone.
  if (clientToServerTransport && callbacksInitialized_) {
    net::Transport& inner = *clientToServerTransport;
    inner.OnClientConnected = nullptr;
    inner.OnClientDataReceived = nullptr;
    inner.OnClientDisconnected = nullptr;
    inner.OnClientError = nullptr;
  }
}

std::shared_ptr<net::Transport> VantorTransport::Share() {
  // The deleter does nothing, because self_ does not own the object; it just lets it be handed out
  // as a shared_ptr. A holder must not use it after the component is gone. Keeping it in self_
  // gives later callers the same control block.
  if (!self_) self_ = std::shared_ptr<VantorTransport>(this, [](VantorTransport*) {});
  return self_;
}

double VantorTransport::Now() const { return clock ? clock->Now() : 0.0; }

VTRDirectConnectModule* VantorTransport::Module() const {
  VTRDirectConnectModule* module = module_.Get();
  // A module becomes usable only with a non-null direct transport, which is why callers use
  // directConnectTransport without a test of their own.
  return module != nullptr && module->Usable() ? module : nullptr;
}
// --- creation ------------------------------------------------------------------------------------

void VantorTransport::OnCreate() {
  // A non-empty environment variable wins over the key set on the component.
  if (const char* key = std::getenv("MURLO_RELAY_KEY"); key != nullptr && *key != '\0') authenticationKey = key;
  if (!clock) clock = std::make_shared<EngineTimeClock>();
  clock->Store(engine::Time::UnscaledTime());
  if (!natPortChooser) natPortChooser = UniformNatPort;
  nat_ = std::make_unique<NatPuncher>(isServer_, isClient_, clock);
  if (natSocketFactory) nat_->SetSocketFactory(natSocketFactory);
  localIPv4_ = LocalAddress::Find(localAddress);
  created_ = true;

  module_ = GetComponent<VTRDirectConnectModule>();
  if (dynamic_cast<VantorTransport*>(clientToServerTransport.get()) != nullptr) {
    throw engine::Error("Haha real funny... Use a different transport.");
  }
  // Asks module_ directly instead of Module(), so the test does not depend on whether the module's
  // own creation has already run.
  if (auto* module = module_.Get(); module != nullptr && useNATPunch && module->directConnectTransport &&
                                    !module->SupportsNATPunch()) {
    Log::Warning("VTR | NATPunch is turned on but the transport used does not support it. It will be disabled.",
                 this);
    useNATPunch = false;
  }
  InstallInnerCallbacks();
  if (connectOnCreation) ConnectToRelay();
  heartbeat_ = InvokeRepeating([this] { Heartbeat(); }, heartBeatInterval, heartBeatInterval);
}

void VantorTransport::OnDestroyed() {
  // The handles from Share() do not own this component: the world lets go of it while it still works.
  if (engine::Engine* owner = OwnerEngine()) {
    if (net::NetWorld* world = net::NetWorld::Find(*owner)) world->ForgetTransport(*this);
  }
  Shutdown();
  nat_.reset();
  web_.reset();
}

void VantorTransport::InstallInnerCallbacks() {
  // Installs once per object. ConnectTo calls this again, which covers an inner transport that was
  // assigned after creation.
  if (callbacksInitialized_ || !clientToServerTransport) return;
  net::Transport& inner = *clientToServerTransport;
  inner.OnClientConnected = [this] { OnRelayConnected(); };
  inner.OnClientDataReceived = [this](std::span<const std::uint8_t> bytes, int channel) { OnRelayData(bytes, channel); };
  inner.OnClientDisconnected = [this] { OnRelayLost(false); };
  inner.OnClientError = [this](std::string_view text) { RaiseClientError(text); };
  callbacksInitialized_ = true;
}

// --- relay connection ----------------------------------------------------------------------------

void VantorTransport::ConnectToRelay() {
  if (connectedToRelay_ || connectingToRelay_) {
    Log::Warning("VTR | Already connected to relay!", this);
    return;
  }
  if (useLoadBalancer) {
    serverStatus = "Waiting for LLB...";
    StartRoutine(LoadBalancerRoutine());
    return;
  }
  ConnectTo(serverIP, serverPort);
}

void VantorTransport::ConnectTo(const std::string& address, std::uint16_t port) {
  if (dynamic_cast<VantorTransport*>(clientToServerTransport.get()) != nullptr) {
    throw engine::Error("VTR | Client to Server Transport cannot be VTR.");
  }
  if (!clientToServerTransport) return;
  InstallInnerCallbacks();
  if (auto* ported = dynamic_cast<net::PortSetting*>(clientToServerTransport.get())) ported->SetPort(port);
  connectedRelayAddress_ = address;
  // Drops what belongs to the previous relay, so that an old punch request or endpoint is not used
  // with the new one.
  relayResolver_.reset();
  pendingPunchRequests_.clear();
  if (nat_) nat_->SetRelayEndpoint({});
  serverStatus = "Connecting to relay...";
  // The buffer takes its size from channel 0 and does not grow; SendRelay refuses what does not
  // fit. The max keeps a negative size from turning into a huge unsigned one.
  sendBuffer_.assign(static_cast<std::size_t>(std::max(0, clientToServerTransport->GetMaxPacketSize(0))), 0);
  // Set before the call, so that a callback raised inside ClientConnect finds the flag and can
  // clear it.
  connectingToRelay_ = true;
  clientToServerTransport->ClientConnect(address);
}

void VantorTransport::DisconnectFromRelay() {
  // A connection that is still waiting for authentication is left alone.
  if (!isAuthenticated_ || !clientToServerTransport) return;
  clientToServerTransport->ClientDisconnect();
  OnRelayLost(true);
}

void VantorTransport::OnRelayConnected() {
  connectingToRelay_ = false;
  connectedToRelay_ = true;
}

void VantorTransport::OnRelayLost(bool deliberate) {
  const bool wasUp = connectedToRelay_ || connectingToRelay_;
  connectingToRelay_ = false;
  connectedToRelay_ = false;
  isAuthenticated_ = false;
  if (!deliberate) diconnectedFromRelay.Raise();
  serverStatus = "Disconnected from relay.";
  if (!wasUp && !deliberate) return;
  // The relay room ends with the relay. A guest on a live direct link stays; a host keeps hosting.
  if (lbJoinActive_ && lbPhase_ != LbPhase::WaitUnauthenticated) {
    CancelLoadBalancedJoin();
    RaiseClientDisconnected(net::ClientEndCause::Lost);
  }
  // The link to the relay went down: for the session that is a lost link, not a close by its host.
  if (isClient_ && !directConnected_) EndGuest(true, net::ClientEndCause::Lost);
  if (isServer_) {
    ClearHostMembers(true);
    serverId.clear();
  }
}

void VantorTransport::Heartbeat() {
  if (connectedToRelay_) {
    SendRelay(HeartbeatPacket{});
    // Regular traffic on the punch socket keeps a router's mapping for it from expiring.
    if (nat_ && nat_->HasSocket()) {
      const std::uint8_t keepAlive[1] = {0};
      nat_->SendToRelay(keepAlive);
    }
  }
  // Runs without a relay as well, since direct links can outlast it.
  if (nat_) nat_->PruneIdleProxies();
}

bool VantorTransport::SendRelay(const RelayPacket& packet, int channel) {
  if (!connectedToRelay_ || !clientToServerTransport) return false;
  VTRWriter writer(sendBuffer_);
  RelayPacketCodec::Write(writer, packet);
  // Tested before sending, so a packet that was cut short does not leave. ServerStart uses the
  // false result to undo itself.
  if (writer.Failed()) {
    Log::Warning("VTR | Packet does not fit the relay send buffer, not sent.", this);
    return false;
  }
  clientToServerTransport->ClientSend(writer.Written(), channel);
  return true;
}

// --- packets -------------------------------------------------------------------------------------

void VantorTransport::BadPacket(int op, const std::string& reason) {
  Log::Warning("VTR | Bad relay packet " + (op < 0 ? std::string("?") : std::to_string(op)) + ": " + reason + ".", this);
}

void VantorTransport::OnRelayData(std::span<const std::uint8_t> bytes, int channel) {
  // Parse, then act: a packet changes nothing unless it was read whole.
  const auto decoded = RelayPacketCodec::Decode(bytes, isServer_ ? PacketReceiver::Host : PacketReceiver::Guest);
  if (!decoded.packet) {
    BadPacket(decoded.op, decoded.error);
    return;
  }
  // An exception thrown while acting ends as a warning and does not unwind into the inner
  // transport's callback. Changes made before the throw stay.
  try {
    HandlePacket(*decoded.packet, channel);
  } catch (const std::exception& e) {
    BadPacket(decoded.op, e.what());
  }
}

void VantorTransport::HandlePacket(const RelayPacket& packet, int channel) {
  if (const auto* joined = std::get_if<ServerJoinedPacket>(&packet)) {
    if (isClient_) {
      if (clientConnectedRaised_ || directConnected_) return;  // one client connected per join
      clientConnectedRaised_ = true;
      joinDeadline_.reset();
      RaiseClientConnected();
    } else if (isServer_) {
      // Member numbers are the host's own: after ServerStart the first guest gets 1, whatever its
      // relay id. If Add refuses, no event is raised and the number stays free for the next guest.
      if (auto error = relayMembers_.Add(joined->relayId, currentMemberId_)) {
        Log::Warning(*error, this);
        return;
      }
      RaiseServerConnected(currentMemberId_);
      ++currentMemberId_;
    }
  } else if (const auto* data = std::get_if<GetDataPacket>(&packet)) {
    if (isServer_) {
      int member = 0;
      if (!data->relayId || !relayMembers_.TryGetByFirst(*data->relayId, member)) {
        Log::Info("VTR | Data from unknown relay id " + std::to_string(data->relayId.value_or(0)) + " dropped.", this);
        return;
      }
      RaiseServerData(member, data->data, channel);
    } else if (isClient_) {
      RaiseClientData(data->data, channel);
    }
  } else if (std::holds_alternative<ServerLeftPacket>(packet)) {
    // Unlike a lost relay, this ends a guest on a direct link too, as EndGuest also disconnects
    // the module's client.
    if (isClient_) EndGuest(true);
  } else if (const auto* left = std::get_if<PlayerDisconnectedPacket>(&packet)) {
    int member = 0;
    if (isServer_ && relayMembers_.TryGetByFirst(left->relayId, member)) {
      // Removed before the event, so a handler that sends to this member no longer finds it.
      relayMembers_.Remove(left->relayId);
      RaiseServerDisconnected(member);
    }
  } else if (const auto* created = std::get_if<RoomCreatedPacket>(&packet)) {
    if (isServer_) serverId = created->code.value_or("");
  } else if (std::holds_alternative<AuthenticationRequestPacket>(packet)) {
    serverStatus = "Sent authentication to relay...";
    SendRelay(AuthenticationResponsePacket{authenticationKey});
  } else if (std::holds_alternative<AuthenticatedPacket>(packet)) {
    serverStatus = "Authenticated! Good to go!";
    isAuthenticated_ = true;
    RequestServerList(VTRRegions::Any);
  } else if (const auto* nat = std::get_if<RequestNATConnectionPacket>(&packet)) {
    HandleNatRequest(*nat);
  } else if (const auto* offer = std::get_if<DirectConnectIPPacket>(&packet)) {
    HandleDirectOffer(*offer);
  }
}

// --- guest ---------------------------------------------------------------------------------------

void VantorTransport::SendJoin(const std::string& code, bool fallback) {
  if (fallback) {
    SendRelay(JoinServerPacket{code, false, false, std::nullopt});
    return;
  }
  const bool module = Module() != nullptr;
  SendRelay(JoinServerPacket{code, module, true, module && localIPv4_ ? *localIPv4_ : std::string("0.0.0.0")});
}

void VantorTransport::FallBackToRelay() {
  directAttempt_ = false;
  if (nat_) nat_->DropGuestProxy();
  // If the guest has ended in the meantime, just the clean-up is done. The join deadline is not
  // renewed here, so the second join uses up what is left of the first one's time.
  if (!isClient_) return;
  SendJoin(cachedHostID_, true);
}

void VantorTransport::ClientConnect(const std::string& address) {
  if (!connectedToRelay_) {
    Log::Warning("Not connected to relay!", this);
    RaiseClientDisconnected(net::ClientEndCause::Unknown);
    return;
  }
  if (isServer_ || isClient_ || lbJoinActive_) {
    Log::Error("Cannot connect while hosting/already connected!", this);
    // Raised for a host alone. A guest or a join in progress would take the event for the end of
    // its own session.
    if (isServer_) RaiseClientDisconnected(net::ClientEndCause::Unknown);
    return;
  }
  cachedHostID_ = address;
  clientConnectedRaised_ = false;
  // Covers the whole join, including a list request and a change of relay. ServerJoinedPacket
  // clears it and ClientEarlyUpdate enforces it: with a timeout of 10, a join begun at 100 ends
  // once the clock passes 110.
  joinDeadline_ = Now() + joinTimeout;
  if (useLoadBalancer) {
    // Both are set before the routine starts, because the routine itself advances and clears them.
    lbJoinActive_ = true;
    lbPhase_ = LbPhase::WaitList;
    lbJoin_ = StartRoutine(LoadBalancedJoin(address));
    return;
  }
  directConnected_ = false;
  SendJoin(address, false);
  isClient_ = true;
}

void VantorTransport::ClientConnect(const net::Uri& uri) { ClientConnect(uri.host); }

void VantorTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  if (directConnected_) {
    if (auto* module = Module()) module->ClientSend(data, channel);
    // Returns in either case: without a usable module the data is dropped, not sent through the
    // relay.
    return;
  }
  if (!isClient_) return;
  // A host puts the target's relay id in the second field; a guest names no target and sends 0.
  SendRelay(SendDataPacket{data, 0}, channel);
}

void VantorTransport::ClientDisconnect() {
  // Read before the next two calls clear the flags, so that the relay gets a LeaveRoomPacket only
  // if there was a join to leave.
  const bool wasGuest = isClient_ || lbJoinActive_;
  CancelLoadBalancedJoin();
  EndGuest(false);
  if (wasGuest) SendRelay(LeaveRoomPacket{});
}

void VantorTransport::EndGuest(bool raise, net::ClientEndCause cause) {
  const bool was = isClient_ || directAttempt_ || directConnected_;
  isClient_ = false;
  directConnected_ = false;
  directAttempt_ = false;
  joinDeadline_.reset();
  clientConnectedRaised_ = false;
  if (auto* module = Module()) module->ClientDisconnect();
  if (nat_) nat_->DropGuestProxy();
  if (raise && was) RaiseClientDisconnected(cause);
}

void VantorTransport::CancelLoadBalancedJoin() {
  if (lbJoin_.Valid()) lbJoin_.Stop();
  lbJoin_ = {};
  lbJoinActive_ = false;
  lbPhase_ = LbPhase::None;
}

engine::Routine VantorTransport::LoadBalancedJoin(std::string code) {
  const Room* room = GetServerForID(code);
  if (room == nullptr) {
    serverListUpdated_ = false;
    const auto list = StartListRequest(VTRRegions::Any);
    while (!list->done) co_await engine::WaitEndOfFrame{};
    room = GetServerForID(code);
    if (room == nullptr) {
      Log::Warning("VTR | Client tried to join a server that does not exist!", this);
      lbJoinActive_ = false;
      lbPhase_ = LbPhase::None;
      joinDeadline_.reset();
      RaiseClientDisconnected(net::ClientEndCause::Unknown);
      co_return;
    }
  }
  // A copy, because the room belongs to the server list, which may change during the waits below.
  const RelayAddress target = room->relayInfo;
  // Tested before the old relay is left, so a refused address ends the join with the present
  // connection intact.
  if (!RelayAddressCheck::Valid(target) || !RelayAllowed(target.Address)) {
    if (!RelayAddressCheck::Valid(target)) {
      Log::Warning("VTR | Network Error while retreiving the server list!", this);
    } else {
      Log::Warning("VTR | Relay " + target.Address + " is not allowed.", this);
    }
    lbJoinActive_ = false;
    lbPhase_ = LbPhase::None;
    joinDeadline_.reset();
    RaiseClientDisconnected(net::ClientEndCause::Unknown);
    co_return;
  }
  // Must come before DisconnectFromRelay, or OnRelayLost would cancel this very join.
  lbPhase_ = LbPhase::WaitUnauthenticated;
  if (isAuthenticated_) DisconnectFromRelay();
  while (isAuthenticated_) co_await engine::WaitEndOfFrame{};
  endpointServerPort = target.EndpointPort;
  lbPhase_ = LbPhase::WaitAuthenticated;
  // The wait that follows ends with the relay's AuthenticatedPacket. If the connection is lost or
  // the deadline passes first, the join is cancelled from outside and the routine stops.
  ConnectTo(target.Address, target.Port);
  while (!isAuthenticated_) co_await engine::WaitEndOfFrame{};
  // There is no wait between here and isClient_, so no frame sees the join as neither running nor
  // done.
  lbJoinActive_ = false;
  lbPhase_ = LbPhase::None;
  directConnected_ = false;
  SendJoin(code, false);
  isClient_ = true;
}

// --- host ----------------------------------------------------------------------------------------

void VantorTransport::ServerStart() {
  if (!connectedToRelay_) {
    Log::Warning("Not connected to relay! Server failed to start.", this);
    serverId.clear();
    return;
  }
  if (isServer_ || isClient_ || lbJoinActive_) {
    Log::Warning("Cannot host while already hosting or connected!", this);
    return;
  }
  isServer_ = true;
  relayMembers_.Clear();
  directMembers_.Clear();
  refusedDirect_.clear();
  currentMemberId_ = 1;
  serverId.clear();
  nat_->CloseServerProxies();
  nat_->ClearAnnouncements();
  nat_->SetServerProxyLimit(maxServerPlayers);

  VTRDirectConnectModule* module = Module();
  // A direct link needs a usable module and a known LAN address, and with punching an open punch
  // socket as well.
  bool canDirect = module != nullptr && localIPv4_.has_value() && (!useNATPunch || nat_->HasSocket());
  // The port announced with the room: 0 with punching, the EnetTransport's port when the LAN
  // server is up or was not tried, and otherwise 1.
  std::int32_t port = 1;
  if (useNATPunch) {
    port = 0;
  } else if (canDirect) {
    // The LAN direct server starts first, so that a port the system picks is the one announced.
    directServerLanMode_ = true;
    module->SetBindAddresses(*localIPv4_, "");
    module->StartServer(0);
    // If the direct server did not start, the room is still created, but it is announced without a
    // direct link.
    canDirect = module->directConnectTransport->ServerActive();
    if (canDirect && module->SupportsNATPunch()) port = module->GetTransportPort();
  } else if (module != nullptr && module->SupportsNATPunch()) {
    port = module->GetTransportPort();
  }
  const bool sent = SendRelay(CreateRoomPacket{maxServerPlayers, serverName, isPublicServer, extraServerData, canDirect,
                                               canDirect ? *localIPv4_ : std::string("0.0.0.0"), useNATPunch, port});
  // Without the room packet there is no room, so hosting is undone, including a LAN server that is
  // already running.
  if (!sent) {
    isServer_ = false;
    if (module != nullptr) module->StopServer();
    return;
  }
  if (canDirect && useNATPunch) {
    // With punching the direct server listens on loopback, where the host form of SocketProxy
    // reaches it, one port above the punch socket: 16500 gives 16501. It can start after the
    // packet because the announced port is 0 in this case.
    directServerLanMode_ = false;
    module->SetBindAddresses("127.0.0.1", "");
    module->StartServer(nat_->Port() + 1);
  }
}

void VantorTransport::ServerStop() {
  if (!isServer_) return;
  isServer_ = false;
  SendRelay(LeaveRoomPacket{});
  if (auto* module = Module()) module->StopServer();
  nat_->CloseServerProxies();
  nat_->ClearAnnouncements();
  // Relay members are dropped without disconnect events here, unlike in ClearHostMembers(true).
  relayMembers_.Clear();
  directMembers_.Clear();
  refusedDirect_.clear();
}

void VantorTransport::ClearHostMembers(bool raise) {
  const auto ids = relayMembers_.GetAllKeys();
  // The numbers are collected and the map is emptied before the first event, so a handler that
  // sends or kicks finds no dead member and cannot disturb the loop. Direct members are not
  // touched.
  std::vector<int> members;
  for (const int relayId : ids) members.push_back(relayMembers_.GetByFirst(relayId));
  relayMembers_.Clear();
  if (raise) {
    for (const int member : members) RaiseServerDisconnected(member);
  }
}

void VantorTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  int id = 0;
  // connectionId is the member number, and the maps turn it into the id that the link uses: member
  // 3 may be relay id 57. The direct map is asked first.
  if (directMembers_.TryGetBySecond(connectionId, id)) {
    if (auto* module = Module()) module->ServerSend(id, data, channel);
    return;
  }
  if (relayMembers_.TryGetBySecond(connectionId, id)) {
    SendRelay(SendDataPacket{data, id}, channel);
    return;
  }
  Log::Info("VTR | Send to unknown member " + std::to_string(connectionId) + " dropped.", this);
}

bool VantorTransport::ServerDisconnect(int connectionId) {
  int id = 0;
  if (relayMembers_.TryGetBySecond(connectionId, id)) {
    // This just asks the relay. The member stays in the map, and its disconnect event waits until
    // a PlayerDisconnectedPacket arrives.
    SendRelay(KickPlayerPacket{id});
    return true;
  }
  if (directMembers_.TryGetBySecond(connectionId, id)) {
    auto* module = Module();
    return module != nullptr && module->KickClient(id);
  }
  return false;
}

std::string VantorTransport::ServerGetClientAddress(int connectionId) const {
  int id = 0;
  if (relayMembers_.TryGetBySecond(connectionId, id)) return std::to_string(id);
  if (directMembers_.TryGetBySecond(connectionId, id)) return "DIRECT-" + std::to_string(id);
  return "?";
}

net::Uri VantorTransport::ServerUri() const { return net::Uri{"VTR", serverId, std::nullopt}; }

int VantorTransport::GetMaxPacketSize(int channel) const {
  if (!clientToServerTransport) return 0;
  int size = clientToServerTransport->GetMaxPacketSize(channel) - kDataOverhead;
  if (auto* module = Module(); module != nullptr && module->directConnectTransport) {
    // The smaller limit counts, so a packet fits whichever link carries it: if the relay leaves
    // 1190 bytes after its overhead and the direct transport takes 1100, the result is 1100.
    size = std::min(size, module->directConnectTransport->GetMaxPacketSize(channel));
  }
  return std::max(0, size);
}

void VantorTransport::UpdateRoomName(const std::string& name) {
  // The four update calls fill one field each, in the order name, data, visibility and player
  // count, and leave the others unset. The settings on this component keep their values.
  if (isServer_) SendRelay(UpdateRoomDataPacket{std::optional<std::string>(name), {}, {}, {}});
}

void VantorTransport::UpdateRoomData(const std::string& data) {
  if (isServer_) SendRelay(UpdateRoomDataPacket{{}, std::optional<std::string>(data), {}, {}});
}

void VantorTransport::UpdateRoomVisibility(bool isPublic) {
  if (isServer_) SendRelay(UpdateRoomDataPacket{{}, {}, isPublic, {}});
}

void VantorTransport::UpdateRoomPlayerCount(std::int32_t maxPlayers) {
  if (isServer_) SendRelay(UpdateRoomDataPacket{{}, {}, {}, maxPlayers});
}

// --- updates -------------------------------------------------------------------------------------

void VantorTransport::ClientEarlyUpdate() {
  // Stored first, so that callbacks and the deadline test below work with this frame's time.
  if (clock) clock->Store(engine::Time::UnscaledTime());
  if (clientToServerTransport) clientToServerTransport->ClientEarlyUpdate();
  if (auto* module = Module()) module->directConnectTransport->ClientEarlyUpdate();
  ResolveRelayPunchEndpoint();
  // Tested after the transports are pumped, so a ServerJoinedPacket that arrives in this frame can
  // still clear the deadline.
  if (joinDeadline_ && Now() > *joinDeadline_) {
    Log::Warning("VTR | Join timed out.", this);
    // Read before EndGuest clears it. A load-balanced join that has not yet sent its
    // JoinServerPacket has no room to leave.
    const bool guest = isClient_;
    CancelLoadBalancedJoin();
    EndGuest(false);
    if (guest) SendRelay(LeaveRoomPacket{});
    RaiseClientDisconnected(net::ClientEndCause::Unknown);
  }
}

void VantorTransport::ServerEarlyUpdate() {
  // The relay link is a client connection even for a host, so the direct transport is the one with
  // server work.
  if (auto* module = Module()) module->directConnectTransport->ServerEarlyUpdate();
}

void VantorTransport::ClientLateUpdate() {
  if (clientToServerTransport) clientToServerTransport->ClientLateUpdate();
  if (auto* module = Module()) module->directConnectTransport->ClientLateUpdate();
}

void VantorTransport::ServerLateUpdate() {
  if (auto* module = Module()) module->directConnectTransport->ServerLateUpdate();
}

void VantorTransport::Shutdown() {
  CancelLoadBalancedJoin();
  // The flags fall before the transports shut down, so a loss they report stops early in
  // OnRelayLost and raises no guest or member events. No LeaveRoomPacket is sent on this path.
  isAuthenticated_ = false;
  isServer_ = false;
  connectedToRelay_ = false;
  connectingToRelay_ = false;
  isClient_ = false;
  directConnected_ = false;
  directAttempt_ = false;
  joinDeadline_.reset();
  if (nat_) {
    nat_->DropGuestProxy();
    nat_->CloseServerProxies();
  }
  if (auto* module = Module()) module->directConnectTransport->Shutdown();
  if (clientToServerTransport) clientToServerTransport->Shutdown();
}

}  // namespace relay
