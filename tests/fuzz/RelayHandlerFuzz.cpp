// Feeds arbitrary relay packets to the relay transport's packet handler. The first byte picks the
// device's role (idle, authenticated, host with two members, joining guest, joined guest) and the
// channel; the rest is the packet. The inner transport is in memory, the direct link too, and the NAT
// socket factory makes no sockets, so nothing leaves the process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "relay/VTRDirectConnectModule.h"
#include "relay/VantorTransport.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RelayManualClock.h"

namespace {

// A single Rig lives as long as the process and holds one device per role, each brought to its
// state by a scripted exchange with an in-memory relay. An input becomes one packet from that
// relay to the chosen device, followed by two frames in which it is handled. A device that no
// longer fits its role is then torn down and rebuilt, so the next input for that role finds the
// expected state. The enumerator values double as indexes into the device list, so their order and
// count must agree with it.
enum class Role { Idle, Authenticated, Host, JoiningGuest, JoinedGuest };
// Must equal the number of enumerators: the constructor casts 0 to 4 to a role, and the entry
// point takes its byte modulo this value.
constexpr int kRoles = 5;

// The transport pointer refers to a component on the node, so both become invalid together. The
// connection is the relay's id for this device, or 0 if the relay accepted none.
struct Device {
  Role role;
  engine::Node* node = nullptr;
  relay::VantorTransport* vtr = nullptr;
  int connection = 0;
};

class Rig {
 public:
  // The hub reads the time through a lambda that captures this, so the Rig must stay at one
  // address for as long as the hub is in use.
  Rig() : hub_(std::make_shared<net::MemoryTransportHub>(0, [this] { return frame_; })) {
    engine::Log::SetStderrEnabled(false);
    relay_ = std::make_shared<net::MemoryTransport>(hub_, "127.0.0.2");
    relay_->OnServerConnected = [this](int id) { accepted_.push_back(id); };
    // What the devices send is dropped. The relay never answers by itself, and the replies a
    // device needs are sent by Make.
    relay_->OnServerDataReceived = [](int, std::span<const std::uint8_t>, int) {};
    relay_->ServerStart();
    // Building in role order puts each device at the index equal to its role, which Feed relies
    // on.
    for (int r = 0; r < kRoles; ++r) devices_.push_back(Make(static_cast<Role>(r)));
  }

  void Feed(Role role, int channel, std::span<const std::uint8_t> packet) {
    Device& device = devices_[static_cast<std::size_t>(role)];
    relay_->ServerSend(device.connection, packet, channel);
    Step(2);
    // The reference stays valid across Make, because devices_ does not grow after the constructor.
    if (Drifted(device)) {
      Drop(device);
      device = Make(role);
    }
  }

 private:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The frame counter moves first, since it is the hub's clock. The relay's early and late
      // updates then enclose the devices' work in each frame.
      ++frame_;
      relay_->ServerEarlyUpdate();
      engine_.Step(1.0 / 60.0);
      for (auto& d : devices_) Pump(d);
      relay_->ServerLateUpdate();
    }
  }
  void Pump(Device& d) {
    // Make calls Step while the slot being rebuilt is still empty, so a dropped device has to be
    // skipped here.
    if (d.vtr == nullptr) return;
    d.vtr->ClientEarlyUpdate();
    d.vtr->ServerEarlyUpdate();
    d.vtr->ClientLateUpdate();
    d.vtr->ServerLateUpdate();
  }
  void Send(Device& d, const relay::RelayPacket& packet) {
    const auto bytes = relay::RelayPacketCodec::Encode(packet);
    relay_->ServerSend(d.connection, bytes, 0);
  }

  Device Make(Role role) {
    engine::EngineScope scope(engine_.Engine());
    Device d{role};
    d.node = engine::Node::Create("Device");
    // The node stays inactive while its components are added and configured, and is switched on
    // only once the transports, addresses and clock are set.
    d.node->SetActive(false);
    auto* module = d.node->AddComponent<relay::VTRDirectConnectModule>();
    module->directConnectTransport = std::make_shared<net::MemoryTransport>(hub_, "direct");
    d.vtr = d.node->AddComponent<relay::VantorTransport>();
    d.vtr->clientToServerTransport = std::make_shared<net::MemoryTransport>(hub_, "");
    d.vtr->serverIP = "127.0.0.2";
    d.vtr->endpointServerPort = 9;  // the room list request fails at once
    d.vtr->localAddress = "127.0.0.3";
    d.vtr->clock = std::make_shared<testsupport::RelayManualClock>();
    d.vtr->natSocketFactory = [](net::IoThread&) { return std::shared_ptr<net::UdpSocket>(); };
    d.vtr->heartBeatInterval = 1000.0f;
    // Old ids are cleared so that the last one recorded after activation belongs to this device.
    accepted_.clear();
    d.node->SetActive(true);
    // Switched on after creation, which turns it off for a direct link that cannot punch: the punch
    // paths then run into the null socket factory.
    d.vtr->useNATPunch = true;
    Step(3);
    d.connection = accepted_.empty() ? 0 : accepted_.back();
    // An idle device stops here: connected, but without the authentication exchange that the other
    // roles go through.
    if (role == Role::Idle) return d;
    Send(d, relay::AuthenticationRequestPacket{});
    Step(2);
    Send(d, relay::AuthenticatedPacket{});
    Step(2);
    switch (role) {
      case Role::Host:
        d.vtr->ServerStart();
        Step(2);
        Send(d, relay::RoomCreatedPacket{"AB12"});
        // Members 2 and 3 give the host the count of two that Drifted checks for.
        Send(d, relay::ServerJoinedPacket{2});
        Send(d, relay::ServerJoinedPacket{3});
        Step(2);
        break;
      case Role::JoiningGuest:
        // This role stops after asking to join. JoinedGuest goes one step further and receives the
        // ServerJoinedPacket.
        d.vtr->ClientConnect("AB12");
        Step(2);
        break;
      case Role::JoinedGuest:
        d.vtr->ClientConnect("AB12");
        Step(2);
        Send(d, relay::ServerJoinedPacket{4});
        Step(2);
        break;
      default:
        break;
    }
    return d;
  }

  // Compares the transport's visible state with what Make set up for the role. For example, a
  // packet that removes one of the host's members leaves a count of 1, and the host is rebuilt.
  bool Drifted(const Device& d) const {
    const auto& t = *d.vtr;
    switch (d.role) {
      case Role::Idle: return t.IsAuthenticated() || t.IsClient() || t.ServerActive();
      case Role::Authenticated: return !t.IsAuthenticated() || t.IsClient() || t.ServerActive();
      case Role::Host: return !t.ServerActive() || t.RelayMemberCount() != 2;
      case Role::JoiningGuest:
      case Role::JoinedGuest: return !t.IsClient() || t.DirectConnected();
    }
    return true;
  }

  void Drop(Device& d) {
    engine::EngineScope scope(engine_.Engine());
    // The transport is shut down while its node still exists. The pointers are cleared afterwards
    // so that Pump skips the slot.
    d.vtr->Shutdown();
    engine::DestroyImmediate(d.node);
    d.node = nullptr;
    d.vtr = nullptr;
  }

  testsupport::HeadlessEngine engine_{"fuzz", 1, false};
  long long frame_ = 0;
  std::shared_ptr<net::MemoryTransportHub> hub_;
  std::shared_ptr<net::MemoryTransport> relay_;
  std::vector<int> accepted_;
  std::vector<Device> devices_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept, so device state carries over between inputs except where
  // Drifted forces a rebuild.
  static Rig rig;
  if (size == 0) return 0;
  // The low seven bits pick the role and the top bit the channel: 0x82 gives 2 % 5 = 2, the host,
  // on channel 1.
  const auto role = static_cast<Role>((data[0] & 0x7f) % kRoles);
  const int channel = (data[0] & 0x80) != 0 ? 1 : 0;
  const std::span<const std::uint8_t> packet(data + 1, size - 1);
  if (packet.size() > 1200 && channel == 1) return 0;  // over the unreliable limit: the transport refuses it
  rig.Feed(role, channel, packet);
  return 0;
}
