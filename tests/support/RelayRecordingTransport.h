#pragma once
// A client transport that passes everything to another and records what the device sends, so a test
// can see a device's relay packets after the relay can no longer hear them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/transport/PortSetting.h"
#include "platform/net/transport/Transport.h"

namespace testsupport {

class RelayRecordingTransport final : public net::Transport, public net::PortSetting {
 public:
  explicit RelayRecordingTransport(std::shared_ptr<net::Transport> inner);
  ~RelayRecordingTransport() override;

  struct Sent {
    std::vector<std::uint8_t> bytes;
    int channel = 0;
  };
  const std::vector<Sent>& SentPackets() const { return sent_; }
  // Packets sent with this first byte.
  std::size_t SentCount(int op) const;
  // The last packet sent with this first byte (empty without one): a heartbeat may come after it.
  std::vector<std::uint8_t> LastSent(int op) const;
  void ClearSent() { sent_.clear(); }
  net::Transport& Inner() { return *inner_; }

  std::uint16_t Port() const override;
  void SetPort(std::uint16_t port) override;

  bool Available() const override { return inner_->Available(); }
  bool ClientConnected() const override { return inner_->ClientConnected(); }
  void ClientConnect(const std::string& address) override { inner_->ClientConnect(address); }
  void ClientConnect(const net::Uri& uri) override { inner_->ClientConnect(uri); }
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override { inner_->ClientDisconnect(); }
  net::Uri ServerUri() const override { return inner_->ServerUri(); }
  bool ServerActive() const override { return inner_->ServerActive(); }
  void ServerStart() override { inner_->ServerStart(); }
  void ServerSend(int id, std::span<const std::uint8_t> data, int channel) override { inner_->ServerSend(id, data, channel); }
  bool ServerDisconnect(int id) override { return inner_->ServerDisconnect(id); }
  std::string ServerGetClientAddress(int id) const override { return inner_->ServerGetClientAddress(id); }
  void ServerStop() override { inner_->ServerStop(); }
  int GetMaxPacketSize(int channel) const override { return inner_->GetMaxPacketSize(channel); }
  void ClientEarlyUpdate() override { inner_->ClientEarlyUpdate(); }
  void ServerEarlyUpdate() override { inner_->ServerEarlyUpdate(); }
  void ClientLateUpdate() override { inner_->ClientLateUpdate(); }
  void ServerLateUpdate() override { inner_->ServerLateUpdate(); }
  void Shutdown() override { inner_->Shutdown(); }

 private:
  // Set at construction and used unchecked by every forwarding call, so it must not be null.
  std::shared_ptr<net::Transport> inner_;
  std::vector<Sent> sent_;
};

}  // namespace testsupport
