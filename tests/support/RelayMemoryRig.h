#pragma once
// The development relay in process over the in-memory transport, with a relay clock and frames the
// test steps, room codes "AB12", "CD34", ..., and raw devices that speak the relay protocol.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "tests/support/RelayTestClient.h"
#include "tools/relay/RelayServer.h"

namespace testsupport {

class RelayMemoryRig {
 public:
  static constexpr const char* kRelayName = "relay";
  static constexpr double kFrame = 1.0 / 60.0;

  // settings.clock and codeGenerator are the rig's; the HTTP face is off unless asked for.
  explicit RelayMemoryRig(tools::RelayServerSettings settings = Defaults());
  ~RelayMemoryRig();

  static tools::RelayServerSettings Defaults();

  tools::RelayServer& Relay() { return *relay_; }
  const std::shared_ptr<net::MemoryTransportHub>& Hub() const { return hub_; }
  long long FrameNumber() const { return frame_; }
  double Seconds() const { return seconds_; }

  // A raw device connected to the relay (it arrives within a few steps).
  RelayTestClient& AddClient();
  // One frame: the relay polls, then every device pumps.
  void Step(int frames = 1);
  void StepSeconds(double seconds);

  // Connect, answer the key request and wait for Authenticated.
  RelayTestClient& AuthenticatedClient(const std::string& key = "Demo Relay Word");
  // An authenticated device that created a room; returns its code.
  std::string Host(RelayTestClient& host, int maxPlayers = 6, bool isPublic = true);
  // Sends JoinServer {code, false, "0.0.0.0"} and steps until the answer is in.
  void Join(RelayTestClient& guest, const std::string& code);
  // The relay id a device got (from ServerJoined or the relay's client list).
  int RelayIdOf(RelayTestClient& client) const;

 private:
  std::shared_ptr<net::MemoryTransportHub> hub_;
  std::shared_ptr<net::MemoryTransport> relayTransport_;
  std::unique_ptr<tools::RelayServer> relay_;
  std::vector<std::unique_ptr<RelayTestClient>> clients_;
  std::vector<int> relayIds_;
  long long frame_ = 0;
  double seconds_ = 0.0;
};

}  // namespace testsupport
