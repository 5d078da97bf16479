#include "platform/net/transport/EnetTransport.h"

#include <enet/enet.h>

#include <map>
#include <unordered_map>

#include "platform/net/transport/EnetLibrary.h"
#include "platform/net/transport/HostResolver.h"

namespace net {
namespace {

// Disconnect data of a close by the server, so the client can tell it from a lost link.
constexpr enet_uint32 kClosedByServer = 1;
// How long a stopped server keeps servicing its guests' disconnect acknowledgements.
constexpr std::uint64_t kClosingMs = 1000;

long long MillisecondsSince(std::uint64_t startMs) { return static_cast<long long>(EnetLibrary::NowMs() - startMs); }

}  // namespace

struct EnetTransport::Impl {
  enum class ClientState { Idle, Resolving, Connecting, Connected };

  ENetHost* server = nullptr;
  std::uint64_t serverGeneration = 0;
  std::map<int, ENetPeer*> peers;
  // A stopped server whose guests have not all acknowledged their disconnect yet.
  ENetHost* closing = nullptr;
  std::uint64_t closingUntil = 0;
  std::unordered_map<ENetPeer*, int> ids;
  int nextId = 1;

  ENetHost* client = nullptr;
  ENetPeer* clientPeer = nullptr;
  std::uint64_t clientGeneration = 0;
  ClientState clientState = ClientState::Idle;
  // A connect that failed to start and is still to be reported by ClientEarlyUpdate. Until then
  // ClientConnect refuses a new attempt; ClientDisconnect drops the report.
  bool clientFailPending = false;
  std::uint64_t connectStart = 0;
  std::uint16_t connectPort = 0;
  HostResolver resolver;

  void DestroyClosing() {
    if (closing != nullptr) enet_host_destroy(closing);
    closing = nullptr;
  }

  // Acknowledgements and resends of the disconnects; the host goes once every guest is gone or the time
  // is up. Never waits.
  void ServiceClosing() {
    if (closing == nullptr) return;
    EnetLibrary::SyncTime();
    ENetEvent event;
    while (enet_host_service(closing, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
    bool anyLeft = false;
    for (std::size_t i = 0; i < closing->peerCount; ++i) {
      if (closing->peers[i].state != ENET_PEER_STATE_DISCONNECTED) anyLeft = true;
    }
    if (!anyLeft || EnetLibrary::NowMs() >= closingUntil) DestroyClosing();
  }

  // Destroying the host frees its peers, so clientPeer must go with it. The new generation tells a
  // service loop further up the stack that its host is gone.
  void DestroyClient() {
    if (client != nullptr) enet_host_destroy(client);
    client = nullptr;
    clientPeer = nullptr;
    clientState = ClientState::Idle;
    ++clientGeneration;
  }
};

EnetTransport::EnetTransport() : impl_(std::make_unique<Impl>()) {}

EnetTransport::~EnetTransport() { Shutdown(); }

bool EnetTransport::Available() const { return EnetLibrary::Initialize(); }

// Gives 0 for an unknown channel, so the sends test the channel as well: an empty packet on
// channel 2 would pass the size test, as 0 is not over 0.
int EnetTransport::GetMaxPacketSize(int channel) const {
  if (channel == 0) return kMaxReliablePacket;
  if (channel == 1) return kMaxUnreliablePacket;
  return 0;
}

// Client

bool EnetTransport::ClientConnected() const { return impl_->clientState == Impl::ClientState::Connected; }

// An IPv4 literal starts the ENet handshake in this call; a name goes to the resolver and
// ClientEarlyUpdate carries on from there.
void EnetTransport::ClientConnect(const std::string& address) {
  if (impl_->clientState != Impl::ClientState::Idle || impl_->clientFailPending) {
    DeferClientError("already connecting or connected");
    return;
  }
  impl_->connectPort = port_;
  impl_->connectStart = EnetLibrary::NowMs();
  if (HostResolver::IsIpv4Literal(address)) {
    StartEnetConnect(address, impl_->connectPort);
    return;
  }
  impl_->clientState = Impl::ClientState::Resolving;
  impl_->resolver.Start(address);
}

// Lends the Uri's port to port_ for the length of the call. With port_ 7777 and a Uri port of
// 9000, connectPort becomes 9000 and port_ is 7777 again on return, yet a lookup that ends frames
// later still connects to 9000.
void EnetTransport::ClientConnect(const Uri& uri) {
  const std::uint16_t saved = port_;
  if (uri.port) port_ = *uri.port;
  ClientConnect(uri.host);
  port_ = saved;
}

void EnetTransport::StartEnetConnect(const std::string& address, std::uint16_t port) {
  auto fail = [&](const std::string& text) {
    DeferClientError(text);
    impl_->DestroyClient();
    impl_->clientFailPending = true;
  };
  if (!EnetLibrary::Initialize()) return fail("ENet is not available");
  ENetAddress target{};
  if (enet_address_set_host_ip(&target, address.c_str()) != 0) return fail("bad address '" + address + "'");
  target.port = port;
  ENetAddress local{};
  if (!clientBindAddress.empty() && enet_address_set_host_ip(&local, clientBindAddress.c_str()) != 0) {
    return fail("bad client bind address '" + clientBindAddress + "'");
  }
  impl_->client = enet_host_create(clientBindAddress.empty() ? nullptr : &local, 1, 2, 0, 0);
  if (impl_->client == nullptr) return fail("cannot create an ENet client");
  impl_->client->maximumPacketSize = kMaxReliablePacket;
  impl_->clientPeer = enet_host_connect(impl_->client, &target, 2, 0);
  if (impl_->clientPeer == nullptr) return fail("cannot start an ENet connect");
  const auto timeout = static_cast<enet_uint32>(connectTimeoutMs > 0 ? connectTimeoutMs : 1);
  enet_peer_timeout(impl_->clientPeer, 0, timeout, timeout);
  impl_->clientState = Impl::ClientState::Connecting;
  impl_->connectStart = EnetLibrary::NowMs();
}

void EnetTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  if (impl_->clientState != Impl::ClientState::Connected || impl_->clientPeer == nullptr) {
    DeferClientError("send while not connected");
    return;
  }
  if ((channel != 0 && channel != 1) || data.size() > static_cast<std::size_t>(GetMaxPacketSize(channel))) {
    DeferClientError("packet of " + std::to_string(data.size()) + " bytes refused on channel " +
                     std::to_string(channel));
    return;
  }
  // ENet copies the bytes, so the caller's buffer is free after the call. Without the reliable
  // flag a packet may be lost, and one that arrives after a newer one is dropped.
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (packet == nullptr || enet_peer_send(impl_->clientPeer, static_cast<enet_uint8>(channel), packet) < 0) {
    // enet_peer_send takes the packet over only on success; a refused one is still ours to free.
    if (packet != nullptr) enet_packet_destroy(packet);
    DeferClientError("ENet refused a packet");
  }
}

// Tells the server at once without waiting for an answer, and raises no disconnect here. It also
// ends a running lookup.
void EnetTransport::ClientDisconnect() {
  impl_->resolver.Cancel();
  impl_->clientFailPending = false;
  if (impl_->clientPeer != nullptr) enet_peer_disconnect_now(impl_->clientPeer, 0);
  impl_->DestroyClient();
}

void EnetTransport::ClientEarlyUpdate() {
  RaiseDeferredClientErrors();
  if (impl_->clientFailPending) {
    impl_->clientFailPending = false;
    RaiseClientDisconnected(ClientEndCause::Unknown);
    return;
  }
  if (impl_->clientState == Impl::ClientState::Resolving) {
    // The limit itself still passes: with 3000 ms a lookup runs on at 3000 and is cancelled at
    // 3001.
    std::optional<HostResolver::Result> result =
        impl_->resolver.PollUntil(MillisecondsSince(impl_->connectStart) > connectTimeoutMs);
    if (!result) return;
    if (!result->ok) {
      impl_->clientState = Impl::ClientState::Idle;
      RaiseClientError(result->error);
      RaiseClientDisconnected(ClientEndCause::Unknown);
      return;
    }
    StartEnetConnect(result->address, impl_->connectPort);
    RaiseDeferredClientErrors();
    if (impl_->clientFailPending) {
      impl_->clientFailPending = false;
      RaiseClientDisconnected(ClientEndCause::Unknown);
      return;
    }
  }
  if (impl_->client == nullptr) return;
  if (impl_->clientState == Impl::ClientState::Connecting && MillisecondsSince(impl_->connectStart) > connectTimeoutMs) {
    if (impl_->clientPeer != nullptr) enet_peer_reset(impl_->clientPeer);
    impl_->DestroyClient();
    RaiseClientError("connect timed out");
    RaiseClientDisconnected(ClientEndCause::Lost);
    return;
  }
  // A handler may disconnect and connect again, which leaves client non-null but pointing to
  // another host. The counter then differs, for example 1 against 0, and the new host waits for
  // the next update.
  const std::uint64_t generation = impl_->clientGeneration;
  ENetEvent event;
  while (impl_->clientGeneration == generation && impl_->client != nullptr) {
    EnetLibrary::SyncTime();
    const int serviced = enet_host_service(impl_->client, &event, 0);
    if (serviced < 0) {
      RaiseClientError("ENet service failed");
      break;
    }
    if (serviced == 0) break;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        impl_->clientState = Impl::ClientState::Connected;
        const auto timeout = static_cast<enet_uint32>(peerTimeoutMs > 0 ? peerTimeoutMs : 1);
        enet_peer_timeout(event.peer, 0, timeout, timeout);
        RaiseClientConnected();
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE:
        if (impl_->clientState == Impl::ClientState::Connected && event.channelID < 2) {
          RaiseClientData(std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength), event.channelID);
        }
        // ENet hands the packet over with the event, so it is freed here even when its data was
        // not raised. The span given to the handler ends with it.
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        // A timeout carries data 0 and so counts as Lost.
        const ClientEndCause cause = event.data == kClosedByServer ? ClientEndCause::ClosedByPeer : ClientEndCause::Lost;
        // The client is Idle before the handler runs, so the handler may connect again.
        impl_->DestroyClient();
        RaiseClientDisconnected(cause);
        return;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

void EnetTransport::ClientLateUpdate() {
  if (impl_->client != nullptr) {
    EnetLibrary::SyncTime();
    enet_host_flush(impl_->client);
  }
}

// Server

bool EnetTransport::ServerActive() const { return impl_->server != nullptr; }

Uri EnetTransport::ServerUri() const {
  return Uri{"enet", bindAddress == "0.0.0.0" ? std::string("127.0.0.1") : bindAddress, port_};
}

void EnetTransport::ServerStart() {
  if (impl_->server != nullptr) return;
  impl_->DestroyClosing();
  if (!EnetLibrary::Initialize()) {
    DeferServerError(-1, "ENet is not available");
    return;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
    DeferServerError(-1, "bad bind address '" + bindAddress + "'");
    return;
  }
  address.port = port_;
  impl_->server = enet_host_create(&address, static_cast<std::size_t>(maxPeers > 0 ? maxPeers : 1), 2, 0, 0);
  if (impl_->server == nullptr) {
    DeferServerError(-1, "cannot listen on " + bindAddress + ":" + std::to_string(port_));
    return;
  }
  impl_->server->maximumPacketSize = kMaxReliablePacket;
  ENetAddress bound{};
  if (enet_socket_get_address(impl_->server->socket, &bound) == 0) port_ = bound.port;
  impl_->nextId = 1;
  ++impl_->serverGeneration;
}

void EnetTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  auto it = impl_->peers.find(connectionId);
  if (impl_->server == nullptr || it == impl_->peers.end()) {
    DeferServerError(connectionId, "send to an unknown connection");
    return;
  }
  if ((channel != 0 && channel != 1) || data.size() > static_cast<std::size_t>(GetMaxPacketSize(channel))) {
    DeferServerError(connectionId, "packet of " + std::to_string(data.size()) + " bytes refused on channel " +
                                       std::to_string(channel));
    return;
  }
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (packet == nullptr || enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) < 0) {
    if (packet != nullptr) enet_packet_destroy(packet);
    DeferServerError(connectionId, "ENet refused a packet");
  }
}

// Starts the closing handshake and returns. Packets not yet sent are dropped, further sends are
// refused, and the id stays in the maps until ENet's disconnect event.
bool EnetTransport::ServerDisconnect(int connectionId) {
  auto it = impl_->peers.find(connectionId);
  if (impl_->server == nullptr || it == impl_->peers.end()) return false;
  enet_peer_disconnect(it->second, kClosedByServer);
  return true;
}

std::string EnetTransport::ServerGetClientAddress(int connectionId) const {
  auto it = impl_->peers.find(connectionId);
  if (it == impl_->peers.end()) return "";
  char text[64] = {};
  if (enet_address_get_host_ip(&it->second->address, text, sizeof text) != 0) return "";
  return text;
}

void EnetTransport::ServerStop() {
  if (impl_->server == nullptr) return;
  // A graceful disconnect is resent until acknowledged, so a lost packet does not leave a guest to its
  // timeout; the host is serviced in later updates for that (ServiceClosing).
  impl_->DestroyClosing();
  for (auto& [id, peer] : impl_->peers) enet_peer_disconnect(peer, kClosedByServer);
  EnetLibrary::SyncTime();
  enet_host_flush(impl_->server);
  impl_->closing = impl_->server;
  impl_->closingUntil = EnetLibrary::NowMs() + kClosingMs;
  impl_->server = nullptr;
  impl_->peers.clear();
  impl_->ids.clear();
  ++impl_->serverGeneration;
}

void EnetTransport::ServerEarlyUpdate() {
  RaiseDeferredServerErrors();
  impl_->ServiceClosing();
  if (impl_->server == nullptr) return;
  const std::uint64_t generation = impl_->serverGeneration;
  ENetEvent event;
  while (impl_->serverGeneration == generation && impl_->server != nullptr) {
    EnetLibrary::SyncTime();
    const int serviced = enet_host_service(impl_->server, &event, 0);
    if (serviced < 0) {
      RaiseServerError(-1, "ENet service failed");
      break;
    }
    if (serviced == 0) break;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        const int id = impl_->nextId++;
        impl_->peers[id] = event.peer;
        impl_->ids[event.peer] = id;
        const auto timeout = static_cast<enet_uint32>(peerTimeoutMs > 0 ? peerTimeoutMs : 1);
        enet_peer_timeout(event.peer, 0, timeout, timeout);
        RaiseServerConnected(id);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        auto it = impl_->ids.find(event.peer);
        if (it != impl_->ids.end() && event.channelID < 2) {
          RaiseServerData(it->second, std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength),
                          event.channelID);
        }
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        auto it = impl_->ids.find(event.peer);
        if (it != impl_->ids.end()) {
          const int id = it->second;
          impl_->ids.erase(it);
          impl_->peers.erase(id);
          RaiseServerDisconnected(id);
        }
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

void EnetTransport::ServerLateUpdate() {
  if (impl_->server != nullptr) {
    EnetLibrary::SyncTime();
    enet_host_flush(impl_->server);
  }
}

void EnetTransport::Shutdown() {
  ClientDisconnect();
  ServerStop();
  // No later updates come: the guests still connected get the unsequenced disconnect.
  if (ENetHost* closing = impl_->closing) {
    for (std::size_t i = 0; i < closing->peerCount; ++i) {
      if (closing->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&closing->peers[i], kClosedByServer);
    }
    enet_host_flush(closing);
  }
  impl_->DestroyClosing();
  DropDeferredErrors();
}

}  // namespace net
