#pragma once
// A raw relay device for the development relay's tests: it speaks the relay protocol over the client
// half of any transport and keeps every packet it receives.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/transport/Transport.h"
#include "relay/protocol/RelayPacketCodec.h"

namespace testsupport {

class RelayTestClient {
 public:
  struct Received {
    std::vector<std::uint8_t> bytes;
    int channel = 0;
  };

  explicit RelayTestClient(std::shared_ptr<net::Transport> transport);
  ~RelayTestClient();
  RelayTestClient(const RelayTestClient&) = delete;
  RelayTestClient& operator=(const RelayTestClient&) = delete;

  void Connect(const std::string& address);
  void Disconnect();
  // Early and late updates of the transport's client half.
  void Pump();
  void Send(const relay::RelayPacket& packet, int channel = 0);
  void SendBytes(std::span<const std::uint8_t> bytes, int channel = 0);

  bool Connected() const { return connected_; }
  int Disconnects() const { return disconnects_; }
  net::Transport& Transport() { return *transport_; }

  // How packets are read back: GetData to a host carries the sender's id.
  void SetReceiver(relay::PacketReceiver receiver) { receiver_ = receiver; }
  const std::vector<Received>& All() const { return received_; }
  // One line per received packet (the key shown), in arrival order.
  std::vector<std::string> Texts() const;
  std::size_t Count(int op) const;
  // The last received packet of that type.
  template <class T>
  std::optional<T> Last() const {
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
      const auto decoded = relay::RelayPacketCodec::Decode(it->bytes, receiver_);
      if (decoded.packet) {
        if (const T* p = std::get_if<T>(&*decoded.packet)) return *p;
      }
    }
    return std::nullopt;
  }
  void Clear() { received_.clear(); }

 private:
  std::shared_ptr<net::Transport> transport_;
  relay::PacketReceiver receiver_ = relay::PacketReceiver::Guest;
  std::vector<Received> received_;
  bool connected_ = false;
  int disconnects_ = 0;
};

}  // namespace testsupport
