// A device built on stock ENet (plain framing, no checksum, the library used directly) reaches
// murlo-relay and authenticates: a relay and its devices need nothing beyond ENet itself.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <chrono>
#include <string>
#include <vector>

#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "tests/support/RelayProcess.h"

namespace {

using relay::OpCodes;
using testsupport::RelayProcess;

// A bare ENet client host: one peer, two channels, no checksum, no compressor.
class StockEnetDevice {
 public:
  StockEnetDevice() : host_(enet_host_create(nullptr, 1, 2, 0, 0)) {}
  ~StockEnetDevice() {
    if (peer_ != nullptr) enet_peer_reset(peer_);
    if (host_ != nullptr) enet_host_destroy(host_);
  }
  StockEnetDevice(const StockEnetDevice&) = delete;
  StockEnetDevice& operator=(const StockEnetDevice&) = delete;

  bool Connect(const char* ip, std::uint16_t port) {
    if (host_ == nullptr) return false;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, ip) != 0) return false;
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
    return peer_ != nullptr;
  }

  void Send(const relay::RelayPacket& packet) {
    const std::vector<std::uint8_t> bytes = relay::RelayPacketCodec::Encode(packet);
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    ASSERT_EQ(enet_peer_send(peer_, 0, p), 0);
    enet_host_flush(host_);
  }

  // Services the host until a packet with that op arrives; false on a disconnect or after the cap, which
  // only guards against a hang.
  bool WaitFor(OpCodes op) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ENetEvent event;
    while (std::chrono::steady_clock::now() < end) {
      if (enet_host_service(host_, &event, 50) <= 0) continue;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        peer_ = nullptr;
        return false;
      }
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const std::vector<std::uint8_t> bytes(event.packet->data, event.packet->data + event.packet->dataLength);
      enet_packet_destroy(event.packet);
      const int got = bytes.empty() ? -1 : bytes[0];
      if (relay::RelayPacketCodec::OpName(got) != "Heartbeat") received_.push_back(relay::RelayPacketCodec::OpName(got));
      if (!bytes.empty() && bytes[0] == static_cast<std::uint8_t>(op)) return true;
    }
    return false;
  }

  const std::vector<std::string>& Received() const { return received_; }

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::vector<std::string> received_;
};

TEST(RelayStockEnet, AStockEnetDeviceAuthenticates) {
  ASSERT_EQ(enet_initialize(), 0);
  {
    RelayProcess relay(MURLO_RELAY_PROGRAM,
                       {"--address", "127.0.0.3", "--port", "0", "--http-port", "0", "--punch-port", "0"},
                       {"MURLO_RELAY_KEY=Stock Key"});
    ASSERT_TRUE(relay.Started());
    const auto ports = relay.ReadPorts();
    ASSERT_TRUE(ports.has_value());

    StockEnetDevice device;
    ASSERT_TRUE(device.Connect("127.0.0.3", ports->relay));
    ASSERT_TRUE(device.WaitFor(OpCodes::AuthenticationRequest));
    device.Send(relay::AuthenticationResponsePacket{"Stock Key"});
    EXPECT_TRUE(device.WaitFor(OpCodes::Authenticated));
    EXPECT_EQ(device.Received(), (std::vector<std::string>{"AuthenticationRequest", "Authenticated"}));
  }
  enet_deinitialize();
}

}  // namespace
