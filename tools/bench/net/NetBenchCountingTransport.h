#pragma once
// Counts the packets and bytes crossing a transport, in both directions and per message id (each
// entry's length prefix, id and payload), and passes everything on.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "platform/net/transport/Transport.h"

namespace tools {

class NetBenchCountingTransport final : public net::Transport {
 public:
  explicit NetBenchCountingTransport(std::shared_ptr<net::Transport> inner);
  ~NetBenchCountingTransport() override;

  std::array<long long, 2> sentPackets{};
  std::array<long long, 2> sentBytes{};
  std::array<long long, 2> receivedPackets{};
  std::array<long long, 2> receivedBytes{};
  std::map<std::uint16_t, long long> sentBytesById;
  std::map<std::uint16_t, long long> receivedBytesById;
  void Reset();

  bool Available() const override { return inner_->Available(); }
  bool ClientConnected() const override { return inner_->ClientConnected(); }
  void ClientConnect(const std::string& address) override { inner_->ClientConnect(address); }
  void ClientConnect(const net::Uri& uri) override { inner_->ClientConnect(uri); }
  // Counted before it is passed on, so the totals show what was handed over, not what was
  // delivered.
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override { inner_->ClientDisconnect(); }
  net::Uri ServerUri() const override { return inner_->ServerUri(); }
  bool ServerActive() const override { return inner_->ServerActive(); }
  void ServerStart() override { inner_->ServerStart(); }
  void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) override;
  bool ServerDisconnect(int connectionId) override { return inner_->ServerDisconnect(connectionId); }
  std::string ServerGetClientAddress(int connectionId) const override { return inner_->ServerGetClientAddress(connectionId); }
  void ServerStop() override { inner_->ServerStop(); }
  int GetMaxPacketSize(int channel) const override { return inner_->GetMaxPacketSize(channel); }
  // A caller that drives this object in place of the inner transport reaches the inner one's
  // updates only through these four calls.
  void ClientEarlyUpdate() override { inner_->ClientEarlyUpdate(); }
  void ServerEarlyUpdate() override { inner_->ServerEarlyUpdate(); }
  void ClientLateUpdate() override { inner_->ClientLateUpdate(); }
  void ServerLateUpdate() override { inner_->ServerLateUpdate(); }
  void Shutdown() override { inner_->Shutdown(); }

 private:
  static void Count(std::array<long long, 2>& packets, std::array<long long, 2>& bytes,
                    std::map<std::uint16_t, long long>& byId, int channel, std::span<const std::uint8_t> data);
  std::shared_ptr<net::Transport> inner_;
};

}  // namespace tools
