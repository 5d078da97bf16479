#pragma once
// TCP over standalone asio, polled inside the updates (no I/O thread), with TCP_NODELAY. A frame is a
// uint32 little-endian length (1 to 16,384) and the payload; both channels share the stream and data
// arrives as channel 0. A bad length closes that connection with an error callback; a peer whose send
// queue passes 1 MiB is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/transport/PortSetting.h"
#include "platform/net/transport/Transport.h"

namespace net {

class TcpTransport final : public Transport, public PortSetting {
 public:
  static constexpr int kMaxPacket = 16384;
  static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;

  TcpTransport();
  ~TcpTransport() override;

  std::string bindAddress = "0.0.0.0";
  int connectTimeoutMs = 3000;

  std::uint16_t Port() const override { return port_; }
  void SetPort(std::uint16_t port) override { port_ = port; }

  bool Available() const override { return true; }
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
  friend struct Impl;
  std::uint16_t port_ = 7777;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
