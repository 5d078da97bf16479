#include "relay/VantorTransport.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/socket/IpEndpoint.h"
#include "platform/net/transport/HostResolver.h"
#include "platform/net/transport/PortSetting.h"
#include "platform/net/web/WebRequest.h"
#include "platform/net/web/WebRequestWorker.h"
#include "relay/EngineTimeClock.h"
#include "relay/LocalAddress.h"
#include "relay/NatPuncher.h"
#include "relay/RelayAddressCheck.h"
#include "relay/VTRDirectConnectModule.h"
#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/VTRTools.h"
#include "relay/protocol/VTRWriter.h"

namespace relay {

namespace {

using engine::Log;

constexpr std::size_t kMaxTokenUnits = 72;
constexpr std::size_t kMaxPunchDatagram = 150;
constexpr int kPunchRepeats = 10;
constexpr double kPunchInterval = 0.25;
constexpr int kPunchRequestRepeats = 3;

bool ValidPort(std::int32_t port) { return port >= 1 && port <= 65535; }

std::uint16_t UniformNatPort() {
  static thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(16000, 16999);
  return static_cast<std::uint16_t>(pick(engine));
}

}  // namespace

// What the worker makes of a room list body.
struct VantorTransport::RoomListResult {
  std::vector<Room> rooms;
  bool capped = false;
};

// What the worker makes of the load balancer's answer.
struct VantorTransport::RelayChoice {
  RelayAddress address;
};

VantorTransport::VantorTransport() = default;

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
  if (clientToServerTransport && callbacksInitialized_) {
    net::Transport& inner = *clientToServerTransport;
    inner.OnClientConnected = nullptr;
    inner.OnClientDataReceived = nullptr;
    inner.OnClientDisconnected = nullptr;
    inner.OnClientError = nullptr;
  }
}

std::shared_ptr<net::Transport> VantorTransport::Share() {
  if (!self_) self_ = std::shared_ptr<VantorTransport>(this, [](VantorTransport*) {});
  return self_;
}

double VantorTransport::Now() const { return clock ? clock->Now() : 0.0; }

VTRDirectConnectModule* VantorTransport::Module() const {
  VTRDirectConnectModule* module = module_.Get();
  return module != nullptr && module->Usable() ? module : nullptr;
}

// --- creation ------------------------------------------------------------------------------------

void VantorTransport::OnCreate() {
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
  Shutdown();
  nat_.reset();
  web_.reset();
}

void VantorTransport::InstallInnerCallbacks() {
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
  relayResolver_.reset();
  pendingPunchRequests_.clear();
  if (nat_) nat_->SetRelayEndpoint({});
  serverStatus = "Connecting to relay...";
  sendBuffer_.assign(static_cast<std::size_t>(std::max(0, clientToServerTransport->GetMaxPacketSize(0))), 0);
  connectingToRelay_ = true;
  clientToServerTransport->ClientConnect(address);
}

void VantorTransport::DisconnectFromRelay() {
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
  if (isClient_ && !directConnected_) EndGuest(true);
  if (isServer_) {
    ClearHostMembers(true);
    serverId.clear();
  }
}

void VantorTransport::Heartbeat() {
  if (connectedToRelay_) {
    SendRelay(HeartbeatPacket{});
    if (nat_ && nat_->HasSocket()) {
      const std::uint8_t keepAlive[1] = {0};
      nat_->SendToRelay(keepAlive);
    }
  }
  if (nat_) nat_->PruneIdleProxies();
}

bool VantorTransport::SendRelay(const RelayPacket& packet, int channel) {
  if (!connectedToRelay_ || !clientToServerTransport) return false;
  VTRWriter writer(sendBuffer_);
  RelayPacketCodec::Write(writer, packet);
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
    if (isClient_) EndGuest(true);
  } else if (const auto* left = std::get_if<PlayerDisconnectedPacket>(&packet)) {
    int member = 0;
    if (isServer_ && relayMembers_.TryGetByFirst(left->relayId, member)) {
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

// --- NAT punch-through ---------------------------------------------------------------------------

void VantorTransport::HandleNatRequest(const RequestNATConnectionPacket& p) {
  if (!useNATPunch || !localIPv4_ || Module() == nullptr) return;
  const auto token = p.token.value_or("");
  if (VTRTools::Utf8ToUtf16(token).size() > kMaxTokenUnits) {
    BadPacket(static_cast<int>(OpCodes::RequestNATConnection), "punch token longer than 72 units");
    return;
  }
  if (!ValidPort(p.port)) {
    BadPacket(static_cast<int>(OpCodes::RequestNATConnection), "punch port " + std::to_string(p.port));
    return;
  }
  std::vector<std::uint8_t> datagram(kMaxPunchDatagram);
  VTRWriter writer(datagram);
  RelayPacketCodec::WritePunchRequest(writer, PunchRequestDatagram{p.token});
  if (writer.Failed()) return;
  datagram.resize(writer.Position());
  NATPunchtroughPort = p.port;
  if (!nat_->HasSocket()) {
    if (nat_->Failed()) return;
    if (!nat_->EnsureSocket(*net::IpEndpoint::ParseAddress(*localIPv4_), natPortChooser)) {
      Log::Warning("VTR | NAT socket could not bind; punch-through disabled.", this);
      return;
    }
  }
  for (int i = 0; i < kPunchRequestRepeats; ++i) pendingPunchRequests_.push_back(datagram);
  ResolveRelayPunchEndpoint();
}

// The relay's punch endpoint is the relay this device connected to, resolved once per connect.
void VantorTransport::ResolveRelayPunchEndpoint() {
  if (pendingPunchRequests_.empty() || !nat_) return;
  if (!nat_->RelayEndpoint() || nat_->RelayEndpoint()->IsAny()) {
    if (const auto address = net::IpEndpoint::ParseAddress(connectedRelayAddress_)) {
      nat_->SetRelayEndpoint(net::IpEndpoint{*address, static_cast<std::uint16_t>(NATPunchtroughPort)});
    } else {
      if (!relayResolver_) {
        relayResolver_ = std::make_unique<net::HostResolver>();
        relayResolver_->Start(connectedRelayAddress_);
      }
      const auto result = relayResolver_->Poll();
      if (!result) return;  // still resolving: the next update tries again
      const auto resolved = result->ok ? net::IpEndpoint::ParseAddress(result->address) : std::nullopt;
      if (!resolved) {
        pendingPunchRequests_.clear();
        return;
      }
      nat_->SetRelayEndpoint(net::IpEndpoint{*resolved, static_cast<std::uint16_t>(NATPunchtroughPort)});
    }
  } else {
    auto endpoint = *nat_->RelayEndpoint();
    endpoint.port = static_cast<std::uint16_t>(NATPunchtroughPort);
    nat_->SetRelayEndpoint(endpoint);
  }
  for (const auto& datagram : pendingPunchRequests_) nat_->SendToRelay(datagram);
  pendingPunchRequests_.clear();
}

engine::Routine VantorTransport::PunchRoutine(std::uint32_t address, std::uint16_t port) {
  const std::uint8_t punch[1] = {1};
  for (int i = 0; i < kPunchRepeats; ++i) {
    if (!nat_) co_return;
    nat_->SendTo(net::IpEndpoint{address, port}, punch);
    co_await engine::WaitSeconds{kPunchInterval};
  }
}

void VantorTransport::HandleDirectOffer(const DirectConnectIPPacket& p) {
  constexpr int kOp = static_cast<int>(OpCodes::DirectConnectIP);
  // A guest takes an offer only while it is still joining: not once joined through the relay.
  const bool guestSide = isClient_ && !directConnected_ && !clientConnectedRaised_;
  if (!isServer_ && !guestSide) return;
  const bool punch = useNATPunch && p.usePunch;
  const auto address = p.address ? net::IpEndpoint::ParseAddress(*p.address) : std::nullopt;
  std::string problem;
  if (!address) {
    problem = "offered address " + p.address.value_or("null") + " is not IPv4";
  } else if ((guestSide || punch) && !ValidPort(p.port)) {
    problem = "offered port " + std::to_string(p.port);
  }
  if (!problem.empty()) {
    BadPacket(kOp, problem);
    if (guestSide) FallBackToRelay();
    return;
  }
  const auto port = static_cast<std::uint16_t>(p.port);
  const std::uint32_t host = address.value_or(0);
  if (isServer_) {
    if (punch) {
      nat_->Announce(net::IpEndpoint{host, port});
      if (nat_->HasSocket()) StartRoutine(PunchRoutine(host, port));
    } else {
      nat_->Announce(net::IpEndpoint{host, 0});
    }
    return;
  }
  VTRDirectConnectModule* module = Module();
  if (module == nullptr) {
    FallBackToRelay();
    return;
  }
  module->SetConnectTimeout(directConnectTimeout);
  if (punch) {
    if (!nat_->HasSocket()) {
      Log::Warning("VTR | Punch offer without a NAT socket; joining through the relay.", this);
      FallBackToRelay();
      return;
    }
    nat_->SetOfferedHost(net::IpEndpoint{host, port});
    StartRoutine(PunchRoutine(host, port));
    nat_->EnsureGuestProxy();
    module->SetBindAddresses("127.0.0.1", "");
    directAttempt_ = true;
    if (*p.address == "127.0.0.1") {
      module->JoinServer("127.0.0.1", port + 1);
    } else {
      module->JoinServer("127.0.0.1", nat_->Port() - 1);
    }
    return;
  }
  module->SetBindAddresses(localIPv4_.value_or("0.0.0.0"), localIPv4_.value_or(""));
  directAttempt_ = true;
  module->JoinServer(*p.address, port);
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
    if (isServer_) RaiseClientDisconnected(net::ClientEndCause::Unknown);
    return;
  }
  cachedHostID_ = address;
  clientConnectedRaised_ = false;
  joinDeadline_ = Now() + joinTimeout;
  if (useLoadBalancer) {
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
    return;
  }
  if (!isClient_) return;
  SendRelay(SendDataPacket{data, 0}, channel);
}

void VantorTransport::ClientDisconnect() {
  const bool wasGuest = isClient_ || lbJoinActive_;
  CancelLoadBalancedJoin();
  EndGuest(false);
  if (wasGuest) SendRelay(LeaveRoomPacket{});
}

void VantorTransport::EndGuest(bool raise) {
  const bool was = isClient_ || directAttempt_ || directConnected_;
  isClient_ = false;
  directConnected_ = false;
  directAttempt_ = false;
  joinDeadline_.reset();
  clientConnectedRaised_ = false;
  if (auto* module = Module()) module->ClientDisconnect();
  if (nat_) nat_->DropGuestProxy();
  if (raise && was) RaiseClientDisconnected(net::ClientEndCause::ClosedByPeer);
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
    listWaitEnded_ = false;
    RequestServerList(VTRRegions::Any);
    while (!serverListUpdated_ && !listWaitEnded_) co_await engine::WaitEndOfFrame{};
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
  const RelayAddress target = room->relayInfo;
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
  lbPhase_ = LbPhase::WaitUnauthenticated;
  if (isAuthenticated_) DisconnectFromRelay();
  while (isAuthenticated_) co_await engine::WaitEndOfFrame{};
  endpointServerPort = target.EndpointPort;
  lbPhase_ = LbPhase::WaitAuthenticated;
  ConnectTo(target.Address, target.Port);
  while (!isAuthenticated_) co_await engine::WaitEndOfFrame{};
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
  bool canDirect = module != nullptr && localIPv4_.has_value() && (!useNATPunch || nat_->HasSocket());
  std::int32_t port = 1;
  if (useNATPunch) {
    port = 0;
  } else if (canDirect) {
    // The LAN direct server starts first, so that a port the system picks is the one announced.
    directServerLanMode_ = true;
    module->SetBindAddresses(*localIPv4_, "");
    module->StartServer(0);
    canDirect = module->directConnectTransport->ServerActive();
    if (canDirect && module->SupportsNATPunch()) port = module->GetTransportPort();
  } else if (module != nullptr && module->SupportsNATPunch()) {
    port = module->GetTransportPort();
  }
  const bool sent = SendRelay(CreateRoomPacket{maxServerPlayers, serverName, isPublicServer, extraServerData, canDirect,
                                               canDirect ? *localIPv4_ : std::string("0.0.0.0"), useNATPunch, port});
  if (!sent) {
    isServer_ = false;
    if (module != nullptr) module->StopServer();
    return;
  }
  if (canDirect && useNATPunch) {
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
  relayMembers_.Clear();
  directMembers_.Clear();
  refusedDirect_.clear();
}

void VantorTransport::ClearHostMembers(bool raise) {
  const auto ids = relayMembers_.GetAllKeys();
  std::vector<int> members;
  for (const int relayId : ids) members.push_back(relayMembers_.GetByFirst(relayId));
  relayMembers_.Clear();
  if (raise) {
    for (const int member : members) RaiseServerDisconnected(member);
  }
}

void VantorTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  int id = 0;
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
    size = std::min(size, module->directConnectTransport->GetMaxPacketSize(channel));
  }
  return std::max(0, size);
}

void VantorTransport::UpdateRoomName(const std::string& name) {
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

// --- direct link ---------------------------------------------------------------------------------

void VantorTransport::OnDirectServerConnected(int directId) {
  auto* module = Module();
  if (!isServer_) {
    if (module != nullptr) module->KickClient(directId);
    refusedDirect_.insert(directId);
    return;
  }
  if (directServerLanMode_ && module != nullptr) {
    const std::string address = module->directConnectTransport->ServerGetClientAddress(directId);
    const auto parsed = net::IpEndpoint::ParseAddress(address);
    if (!parsed || !nat_->IsAnnouncedAddress(*parsed)) {
      Log::Warning("VTR | Refused direct connection from " + address + ".", this);
      refusedDirect_.insert(directId);
      module->KickClient(directId);
      return;
    }
  }
  if (auto error = directMembers_.Add(directId, currentMemberId_)) {
    Log::Warning(*error, this);
    return;
  }
  RaiseServerConnected(currentMemberId_);
  ++currentMemberId_;
}

void VantorTransport::OnDirectServerData(int directId, std::span<const std::uint8_t> data, int channel) {
  int member = 0;
  if (isServer_ && directMembers_.TryGetByFirst(directId, member)) RaiseServerData(member, data, channel);
}

void VantorTransport::OnDirectServerDisconnected(int directId) {
  if (refusedDirect_.erase(directId) > 0) return;
  int member = 0;
  if (directMembers_.TryGetByFirst(directId, member)) {
    directMembers_.Remove(directId);
    if (isServer_) RaiseServerDisconnected(member);
  }
}

void VantorTransport::OnDirectServerError(int directId, std::string_view text) { RaiseServerError(directId, text); }

void VantorTransport::OnDirectClientConnected() {
  if (!isClient_ || !directAttempt_) {
    if (auto* module = Module()) module->ClientDisconnect();
    return;
  }
  directAttempt_ = false;
  directConnected_ = true;
  joinDeadline_.reset();
  if (!clientConnectedRaised_) {
    clientConnectedRaised_ = true;
    RaiseClientConnected();
  }
}

void VantorTransport::OnDirectClientData(std::span<const std::uint8_t> data, int channel) {
  if (isClient_ && directConnected_) RaiseClientData(data, channel);
}

void VantorTransport::OnDirectClientDisconnected() {
  if (directConnected_) {
    EndGuest(true);
    return;
  }
  if (directAttempt_) FallBackToRelay();
}

void VantorTransport::OnDirectClientError(std::string_view text) { RaiseClientError(text); }

// --- updates -------------------------------------------------------------------------------------

void VantorTransport::ClientEarlyUpdate() {
  if (clock) clock->Store(engine::Time::UnscaledTime());
  if (clientToServerTransport) clientToServerTransport->ClientEarlyUpdate();
  if (auto* module = Module()) module->directConnectTransport->ClientEarlyUpdate();
  ResolveRelayPunchEndpoint();
  if (joinDeadline_ && Now() > *joinDeadline_) {
    Log::Warning("VTR | Join timed out.", this);
    const bool guest = isClient_;
    CancelLoadBalancedJoin();
    EndGuest(false);
    if (guest) SendRelay(LeaveRoomPacket{});
    RaiseClientDisconnected(net::ClientEndCause::Unknown);
  }
}

void VantorTransport::ServerEarlyUpdate() {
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

// --- HTTP ----------------------------------------------------------------------------------------

bool VantorTransport::RelayAllowed(const std::string& address) const {
  if (relayAllowList.empty()) return true;
  return std::find(relayAllowList.begin(), relayAllowList.end(), address) != relayAllowList.end();
}

net::WebRequestOptions VantorTransport::RequestTo(const std::string& host, std::uint16_t port,
                                                  const std::string& path) const {
  net::WebRequestOptions options;
  options.host = host;
  options.port = port;
  options.path = path;
  options.connectTimeout = httpConnectTimeout;
  options.readTimeout = httpReadTimeout;
  options.maxBodyBytes = RelayBody::kMaxTextBytes;
  return options;
}

std::shared_ptr<net::WebRequest> VantorTransport::StartRequest(net::WebRequestOptions options) {
  if (!web_) web_ = std::make_unique<net::WebRequestWorker>();
  return web_->Get(std::move(options));
}

void VantorTransport::RequestServerList(VTRRegions listRegion) {
  if (!isAuthenticated_ || !connectedToRelay_) {
    Log::Warning("You must be connected to Relay to request server list!", this);
    listWaitEnded_ = true;
    return;
  }
  StartRoutine(ListRoutine(listRegion));
}

engine::Routine VantorTransport::ListRoutine(VTRRegions listRegion) {
  net::WebRequestOptions options;
  if (useLoadBalancer) {
    options = RequestTo(loadBalancerAddress, loadBalancerPort, std::string(RelayHttpApi::kMasterListPath));
    options.headers.emplace_back(RelayHttpApi::kRegionHeader, std::to_string(static_cast<int>(listRegion)));
  } else {
    options = RequestTo(connectedRelayAddress_, endpointServerPort, std::string(RelayHttpApi::kServersPath));
    for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) options.headers.emplace_back(name, value);
  }
  const bool checkRelays = useLoadBalancer;
  options.process = [checkRelays](const std::string& body, std::string& error) -> std::shared_ptr<void> {
    const auto json = RelayBody::Decode(body);
    if (!json) {
      error = json.error;
      return nullptr;
    }
    auto rooms = JsonUtilityHelper::FromJson<Room>(*json.value);
    if (!rooms) {
      error = rooms.error;
      return nullptr;
    }
    auto result = std::make_shared<RoomListResult>();
    result->rooms = std::move(*rooms.value);
    if (result->rooms.size() > kMaxRooms) {
      result->rooms.resize(kMaxRooms);
      result->capped = true;
    }
    if (checkRelays) {
      for (const auto& room : result->rooms) {
        if (!RelayAddressCheck::Valid(room.relayInfo)) {
          error = "a room names an unusable relay";
          return nullptr;
        }
      }
    }
    return result;
  };
  auto request = StartRequest(std::move(options));
  if (!request) {
    Log::Warning("VTR | Network Error while retreiving the server list!", this);
    listWaitEnded_ = true;
    co_return;
  }
  const double deadline = Now() + httpTimeout;
  while (!request->Done()) {
    if (Now() > deadline) {
      request->Abandon();
      break;
    }
    co_await engine::NextFrame{};
  }
  if (!ApplyRoomList(request)) {
    Log::Info("VTR | Room list request: " + (request->Done() ? request->Error() : std::string("timed out")), this);
    Log::Warning("VTR | Network Error while retreiving the server list!", this);
    listWaitEnded_ = true;
  }
}

bool VantorTransport::ApplyRoomList(const std::shared_ptr<net::WebRequest>& request) {
  if (!request->Done() || request->Result() != net::WebRequestResult::Success) return false;
  auto result = request->Value<RoomListResult>();
  if (!result) return false;
  // Decoded first, replaced on success: a failure keeps the old list.
  relayServerList = std::move(result->rooms);
  if (result->capped) Log::Warning("VTR | Room list capped at 1000 rooms.", this);
  if (useLoadBalancer) serverListUpdated_ = true;
  serverListUpdated.Raise();
  return true;
}

engine::Routine VantorTransport::LoadBalancerRoutine() {
  auto options = RequestTo(loadBalancerAddress, loadBalancerPort, std::string(RelayHttpApi::kJoinPath));
  options.headers.emplace_back(RelayHttpApi::kRegionHeader, std::to_string(static_cast<int>(region)));
  for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) options.headers.emplace_back(name, value);
  options.process = [](const std::string& body, std::string& error) -> std::shared_ptr<void> {
    const auto json = RelayBody::Decode(body);
    if (!json) {
      error = json.error;
      return nullptr;
    }
    auto address = JsonUtilityHelper::FromJsonObject<RelayAddress>(*json.value);
    if (!address) {
      error = address.error;
      return nullptr;
    }
    if (!RelayAddressCheck::Valid(*address.value)) {
      error = "the relay address is not usable";
      return nullptr;
    }
    return std::make_shared<RelayChoice>(RelayChoice{*address.value});
  };
  auto request = StartRequest(std::move(options));
  if (request) {
    const double deadline = Now() + httpTimeout;
    while (!request->Done()) {
      if (Now() > deadline) {
        request->Abandon();
        break;
      }
      co_await engine::NextFrame{};
    }
  }
  std::shared_ptr<RelayChoice> choice;
  if (request && request->Done() && request->Result() == net::WebRequestResult::Success) {
    choice = request->Value<RelayChoice>();
  }
  if (!choice) {
    Log::Warning("VTR | Network Error while getting a relay to join from Load Balancer.", this);
    co_return;
  }
  if (!RelayAllowed(choice->address.Address)) {
    Log::Warning("VTR | Relay " + choice->address.Address + " is not allowed.", this);
    co_return;
  }
  endpointServerPort = choice->address.EndpointPort;
  ConnectTo(choice->address.Address, choice->address.Port);
}

const Room* VantorTransport::GetServerForID(const std::string& code) const {
  for (const auto& room : relayServerList) {
    if (room.serverId == code) return &room;
  }
  return nullptr;
}

}  // namespace relay
