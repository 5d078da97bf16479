#pragma once
// Reliable UDP over ENet: channel 0 reliable and ordered, channel 1 unreliable. The server binds
// BindAddress:Port; a client binds an ephemeral port. Packets are at most 16,384 bytes on channel 0 and
// 1,200 on channel 1, so nothing is fragmented on the way. ENet is serviced only inside the updates.
// Stock ENet framing (no checksum), so that any ENet peer interoperates.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/transport/PortSetting.h"
#include "platform/net/transport/Transport.h"

namespace net {

class EnetTransport final : public Transport, public PortSetting {
 public:
  static constexpr int kMaxReliablePacket = 16384;
  static constexpr int kMaxUnreliablePacket = 1200;

  EnetTransport();
  ~EnetTransport() override;

  // Settings. The connect timeout stays well under the join routine's 5 s so that a failed direct
  // link can still fall back.
  std::string bindAddress = "0.0.0.0";
  // The local address a client binds (ephemeral port); empty binds all.
  std::string clientBindAddress;
  int connectTimeoutMs = 3000;
  int peerTimeoutMs = 10000;
  int maxPeers = 64;

  std::uint16_t Port() const override { return port_; }
  void SetPort(std::uint16_t port) override { port_ = port; }

  bool Available() const override;
  bool ClientConnected() const override;
  void ClientConnect(const std::string& address) override;
  void ClientConnect(const Uri& uri) override;
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override;
  Uri ServerUri() const override;
  bool ServerActive() const override;
  void ServerStart() override;
  void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) override;
  bool ServerDisconnect(int connectionId) override;
  std::string ServerGetClientAddress(int connectionId) const override;
  void ServerStop() override;
  int GetMaxPacketSize(int channel) const override;
  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;
  void ClientLateUpdate() override;
  void ServerLateUpdate() override;
  void Shutdown() override;

 private:
  struct Impl;
  void StartEnetConnect(const std::string& address, std::uint16_t port);

  std::uint16_t port_ = 7777;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
