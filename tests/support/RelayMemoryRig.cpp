/*
 * Runs a relay server and its test devices in one process, on time that moves only when the test
 * steps it. Step drives everything: it advances the frame number and the clock, which the hub and
 * relay read through callbacks, then lets the relay and the devices work. The connection helpers
 * send a packet and step three frames, so each one also moves the clock by 0.05 seconds.
 */
#include "tests/support/RelayMemoryRig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "relay/protocol/OpCodes.h"
#include "tools/relay/RelayCodeGenerator.h"

namespace testsupport {

tools::RelayServerSettings RelayMemoryRig::Defaults() {
  tools::RelayServerSettings settings;
  settings.serveHttp = false;
  settings.punchService = false;
  return settings;
}

// A clock or code generator set by the caller is replaced, but a log sink is kept. The callbacks
// capture this, so they read the current frame and time at each call.
RelayMemoryRig::RelayMemoryRig(tools::RelayServerSettings settings)
    : hub_(std::make_shared<net::MemoryTransportHub>(0, [this] { return frame_; })) {
  relayTransport_ = std::make_shared<net::MemoryTransport>(hub_, kRelayName);
  settings.clock = [this] { return seconds_; };
  settings.codeGenerator = tools::RelayCodeGenerator::Sequence();
  if (!settings.logSink) settings.logSink = [](const std::string&) {};
  relay_ = std::make_unique<tools::RelayServer>(*relayTransport_, std::move(settings));
  EXPECT_TRUE(relay_->Start());
}

// The relay was built on *relayTransport_, so it has to go before that member does.
RelayMemoryRig::~RelayMemoryRig() {
  clients_.clear();
  relay_.reset();
}

// The new device's id is found by comparing the relay's client list before and after connecting,
// so the first list must be taken before Connect. The id stays 0 if the device has not arrived
// after three frames. relayIds_ and clients_ share their indexes and must grow together.
RelayTestClient& RelayMemoryRig::AddClient() {
  clients_.push_back(std::make_unique<RelayTestClient>(std::make_shared<net::MemoryTransport>(hub_, "")));
  relayIds_.push_back(0);
  auto ids = relay_->ClientIds();
  clients_.back()->Connect(kRelayName);
  Step(3);
  auto after = relay_->ClientIds();
  for (const int id : after) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) relayIds_.back() = id;
  }
  return *clients_.back();
}

void RelayMemoryRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    ++frame_;
    seconds_ += kFrame;
    relay_->Poll();
    for (auto& client : clients_) client->Pump();
  }
}

// Steps whole frames, so it may overshoot: from 0, 0.04 seconds takes three frames and ends at
// 0.05.
void RelayMemoryRig::StepSeconds(double seconds) {
  const double end = seconds_ + seconds;
  while (seconds_ < end) Step();
}

// A refused key fails the test without stopping it, and the client is still returned.
RelayTestClient& RelayMemoryRig::AuthenticatedClient(const std::string& key) {
  RelayTestClient& client = AddClient();
  client.Send(relay::AuthenticationResponsePacket{key});
  Step(3);
  EXPECT_EQ(client.Count(static_cast<int>(relay::OpCodes::Authenticated)), 1u);
  return client;
}

// The receiver is set before the room exists, so that GetData is read in its host form from the
// start. Without a code the result is an empty string.
std::string RelayMemoryRig::Host(RelayTestClient& host, int maxPlayers, bool isPublic) {
  host.SetReceiver(relay::PacketReceiver::Host);
  host.Send(relay::CreateRoomPacket{maxPlayers, "Ann's Room", isPublic, "Map 1", false, "0.0.0.0", false, 1});
  Step(3);
  const auto created = host.Last<relay::RoomCreatedPacket>();
  EXPECT_TRUE(created.has_value());
  return created && created->code ? *created->code : std::string();
}

// The outcome is not checked here; the caller has to look at what the guest received.
void RelayMemoryRig::Join(RelayTestClient& guest, const std::string& code) {
  guest.Send(relay::JoinServerPacket{code, false, true, "0.0.0.0"});
  Step(3);
}

// Matches by address; 0 means either an unknown device or one whose id was not found.
int RelayMemoryRig::RelayIdOf(RelayTestClient& client) const {
  for (std::size_t i = 0; i < clients_.size(); ++i) {
    if (clients_[i].get() == &client) return relayIds_[i];
  }
  return 0;
}

}  // namespace testsupport
