/*
 * Passes events between a client and a server through links kept in a shared hub. Each link has
 * one queue per direction; a call appends an event stamped with a due frame, and the receiver's
 * early update takes events from the front once due. A connect travels as Connect to the server
 * and Accept back, or as Refuse to the client itself when the name has no listener. Each end's
 * pointer in the link is cleared when it leaves, and the hub drops a link once both are null.
 */
#include "platform/net/transport/MemoryTransport.h"

namespace net {

MemoryTransport::MemoryTransport(std::shared_ptr<MemoryTransportHub> hub, std::string name)
    : listenName(std::move(name)), hub_(std::move(hub)) {}

MemoryTransport::~MemoryTransport() { Shutdown(); }

int MemoryTransport::GetMaxPacketSize(int channel) const {
  if (channel == 0) return kMaxReliablePacket;
  if (channel == 1) return kMaxUnreliablePacket;
  return 0;
}

bool MemoryTransport::CheckSize(std::size_t size, int channel, std::string& error) const {
  if (channel != 0 && channel != 1) {
    error = "no channel " + std::to_string(channel);
    return false;
  }
  if (size > static_cast<std::size_t>(GetMaxPacketSize(channel))) {
    error = "packet of " + std::to_string(size) + " bytes over the limit of channel " + std::to_string(channel);
    return false;
  }
  return true;
}

// Client

void MemoryTransport::ClientConnect(const std::string& address) {
  if (clientLink_) {
    DeferClientError("already connecting or connected");
    return;
  }
  auto link = std::make_shared<Link>();
  link->client = this;
  link->name = address;
  // The listener is looked up only now; a server that starts under the name later does not get
  // this connect.
  auto it = hub_->listeners_.find(address);
  if (it != hub_->listeners_.end()) {
    link->server = it->second;
    // With latency 2, a connect in frame 10 is due in 13, and an Accept sent then is due in 16.
    link->toServer.push_back(Event{Event::Kind::Connect, hub_->Due(), 0, {}});
  } else {
    link->toClient.push_back(Event{Event::Kind::Refuse, hub_->Due(), 0, {}});
  }
  hub_->links_.push_back(link);
  clientLink_ = std::move(link);
  clientConnected_ = false;
}

void MemoryTransport::ClientConnect(const Uri& uri) { ClientConnect(uri.host); }

void MemoryTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  std::string error;
  if (!clientConnected_ || !clientLink_) {
    DeferClientError("send while not connected");
    return;
  }
  if (!CheckSize(data.size(), channel, error)) {
    DeferClientError(error);
    return;
  }
  if (clientLink_->server == nullptr) return;  // the server went; its disconnect is on the way
  clientLink_->toServer.push_back(
      Event{Event::Kind::Data, hub_->Due(), channel, std::vector<std::uint8_t>(data.begin(), data.end())});
}

void MemoryTransport::ClientDisconnect() {
  if (!clientLink_) return;
  if (clientLink_->server != nullptr) {
    // Queued behind data already sent, so the server gets that data first. The link stays in the
    // hub until the server has let go of it too.
    clientLink_->toServer.push_back(Event{Event::Kind::Disconnect, hub_->Due(), 0, {}});
  }
  clientLink_->client = nullptr;
  clientLink_.reset();
  clientConnected_ = false;
  hub_->Prune();
}

// The state is cleared before the raise, so the handler can connect again at once; the new link's
// events are due a frame later at the earliest.
void MemoryTransport::EndClient(ClientEndCause cause) {
  if (clientLink_) clientLink_->client = nullptr;
  clientLink_.reset();
  clientConnected_ = false;
  hub_->Prune();
  RaiseClientDisconnected(cause);
}

void MemoryTransport::ClientEarlyUpdate() {
  RaiseDeferredClientErrors();
  const long long now = hub_->Now();
  // Only the front is tested, so lowering the latency cannot let a later event overtake an earlier
  // one.
  while (clientLink_ && !clientLink_->toClient.empty() && clientLink_->toClient.front().due <= now) {
    Event e = std::move(clientLink_->toClient.front());
    clientLink_->toClient.pop_front();
    switch (e.kind) {
      case Event::Kind::Accept:
        clientConnected_ = true;
        RaiseClientConnected();
        break;
      case Event::Kind::Data:
        if (clientConnected_) RaiseClientData(e.bytes, e.channel);
        break;
      case Event::Kind::Disconnect:
        EndClient(ClientEndCause::ClosedByPeer);
        break;
      case Event::Kind::Refuse: {
        const std::string name = clientLink_->name;
        RaiseClientError("no memory listener named '" + name + "'");
        // The error handler may already have disconnected, and then no disconnect is raised.
        if (clientLink_) EndClient(ClientEndCause::Unknown);
        break;
      }
      case Event::Kind::Connect:
        break;
    }
  }
}

// Server

Uri MemoryTransport::ServerUri() const { return Uri{"memory", listenName, std::nullopt}; }

void MemoryTransport::ServerStart() {
  if (serverActive_) return;
  auto it = hub_->listeners_.find(listenName);
  if (it != hub_->listeners_.end()) {
    DeferServerError(-1, "memory listener '" + listenName + "' is taken");
    return;
  }
  hub_->listeners_[listenName] = this;
  serverActive_ = true;
  nextConnectionId_ = 1;
}

std::shared_ptr<MemoryTransport::Link> MemoryTransport::FindServerLink(int connectionId) const {
  for (const auto& link : hub_->links_) {
    // Links not yet accepted have serverId 0, so ids below 1 must not match.
    if (link->server == this && link->serverId == connectionId && connectionId > 0) return link;
  }
  return nullptr;
}

void MemoryTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  std::string error;
  std::shared_ptr<Link> link = FindServerLink(connectionId);
  if (!link) {
    DeferServerError(connectionId, "send to an unknown connection");
    return;
  }
  if (!CheckSize(data.size(), channel, error)) {
    DeferServerError(connectionId, error);
    return;
  }
  if (link->client == nullptr) return;
  link->toClient.push_back(
      Event{Event::Kind::Data, hub_->Due(), channel, std::vector<std::uint8_t>(data.begin(), data.end())});
}

bool MemoryTransport::ServerDisconnect(int connectionId) {
  std::shared_ptr<Link> link = FindServerLink(connectionId);
  if (!link) return false;
  if (link->client != nullptr) link->toClient.push_back(Event{Event::Kind::Disconnect, hub_->Due(), 0, {}});
  // The id is unknown from here on, and data still on its way to the server is discarded. The
  // disconnect is left to the next ServerEarlyUpdate and not raised inside this call.
  link->server = nullptr;
  pendingServerDisconnects_.push_back(connectionId);
  hub_->Prune();
  return true;
}

std::string MemoryTransport::ServerGetClientAddress(int connectionId) const {
  return FindServerLink(connectionId) ? "memory:" + std::to_string(connectionId) : std::string();
}

// Clients are told through their queues; the server's own side raises nothing, and disconnects
// still pending are dropped.
void MemoryTransport::ServerStop() {
  if (!serverActive_) return;
  for (const auto& link : hub_->links_) {
    if (link->server != this) continue;
    if (link->client != nullptr) link->toClient.push_back(Event{Event::Kind::Disconnect, hub_->Due(), 0, {}});
    link->server = nullptr;
  }
  auto it = hub_->listeners_.find(listenName);
  if (it != hub_->listeners_.end() && it->second == this) hub_->listeners_.erase(it);
  serverActive_ = false;
  pendingServerDisconnects_.clear();
  hub_->Prune();
}

void MemoryTransport::ServerEarlyUpdate() {
  RaiseDeferredServerErrors();
  // Taken out first, so an id that a handler adds waits for the next update and does not disturb
  // this loop.
  auto disconnects = std::move(pendingServerDisconnects_);
  pendingServerDisconnects_.clear();
  for (int id : disconnects) RaiseServerDisconnected(id);
  if (!serverActive_) return;
  const long long now = hub_->Now();
  // Handlers can connect, disconnect or prune, which changes links_ during the walk; the copy
  // keeps the iteration valid and the links alive.
  std::vector<std::shared_ptr<Link>> links = hub_->links_;
  for (const auto& link : links) {
    while (link->server == this && !link->toServer.empty() && link->toServer.front().due <= now) {
      Event e = std::move(link->toServer.front());
      link->toServer.pop_front();
      switch (e.kind) {
        case Event::Kind::Connect:
          link->serverId = nextConnectionId_++;
          // Queued before the raise, so that data sent from the handler lies behind the Accept;
          // the client ignores data that comes before it.
          if (link->client != nullptr) link->toClient.push_back(Event{Event::Kind::Accept, hub_->Due(), 0, {}});
          RaiseServerConnected(link->serverId);
          break;
        case Event::Kind::Data:
          if (link->serverId > 0) RaiseServerData(link->serverId, e.bytes, e.channel);
          break;
        case Event::Kind::Disconnect:
          link->server = nullptr;
          if (link->serverId > 0) RaiseServerDisconnected(link->serverId);
          break;
        case Event::Kind::Accept:
        case Event::Kind::Refuse:
          break;
      }
    }
  }
  hub_->Prune();
}

void MemoryTransport::Shutdown() {
  ClientDisconnect();
  ServerStop();
  // Links hold plain pointers, so none to this transport may remain once it is destroyed.
  for (const auto& link : hub_->links_) {
    if (link->server == this) link->server = nullptr;
    if (link->client == this) link->client = nullptr;
  }
  hub_->Prune();
  DropDeferredErrors();
}

}  // namespace net
