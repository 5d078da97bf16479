#pragma once
// A transport over a MemoryTransportHub: deterministic, in one process, for tests. Bytes are copied;
// the size limits are ENet's. Connection ids are 1, 2, ... from each server start; an unknown listener
// name ends the connect as failed.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/MemoryTransportHub.h"
#include "platform/net/transport/Transport.h"

namespace net {

class MemoryTransport final : public Transport {
 public:
  static constexpr int kMaxReliablePacket = 16384;
  static constexpr int kMaxUnreliablePacket = 1200;

  explicit MemoryTransport(std::shared_ptr<MemoryTransportHub> hub, std::string listenName = "memory");
  ~MemoryTransport() override;

  // The name ServerStart listens under.
  std::string listenName;

  bool Available() const override { return true; }
  bool ClientConnected() const override { return clientConnected_; }
  void ClientConnect(const std::string& address) override;
  void ClientConnect(const Uri& uri) override;
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override;
  Uri ServerUri() const override;
  bool ServerActive() const override { return serverActive_; }
  void ServerStart() override;
  void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) override;
  bool ServerDisconnect(int connectionId) override;
  std::string ServerGetClientAddress(int connectionId) const override;
  void ServerStop() override;
  int GetMaxPacketSize(int channel) const override;
  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;
  void Shutdown() override;

  MemoryTransportHub& Hub() const { return *hub_; }

 private:
  using Link = MemoryTransportHub::Link;
  using Event = MemoryTransportHub::Event;

  std::shared_ptr<Link> FindServerLink(int connectionId) const;
  bool CheckSize(std::size_t size, int channel, std::string& error) const;
  void EndClient(ClientEndCause cause);

  std::shared_ptr<MemoryTransportHub> hub_;
  bool serverActive_ = false;
  int nextConnectionId_ = 1;
  std::vector<int> pendingServerDisconnects_;
  std::shared_ptr<Link> clientLink_;
  bool clientConnected_ = false;
};

}  // namespace net
