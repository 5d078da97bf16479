#include "tests/support/RelayTestSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/MemoryTransport.h"
#include "tests/support/CapturedLines.h"
#include "tests/support/RelayRecordingTransport.h"
#include "tools/relay/RelayCodeGenerator.h"

namespace testsupport {

tools::RelayServerSettings RelayTestSession::Defaults() {
  tools::RelayServerSettings settings;
  settings.address = kRelayAddress;
  settings.serveHttp = true;
  settings.punchService = true;
  settings.offer = tools::OfferPolicy::None;
  return settings;
}

namespace {

std::shared_ptr<net::Transport> RelayServerTransport(RelayLink link, const std::shared_ptr<net::MemoryTransportHub>& hub,
                                                     const std::string& address) {
  // On the memory link the address is just a listener name in the hub, so both ends must share
  // that hub.
  if (link == RelayLink::Memory) return std::make_shared<net::MemoryTransport>(hub, address);
  auto enet = std::make_shared<net::EnetTransport>();
  enet->bindAddress = address;
  // Port 0 lets the system pick a free port; AddPeer later asks the relay for its port.
  enet->SetPort(0);
  enet->peerTimeoutMs = 60000;  // a shaped, lossy link must not time its peers out
  return enet;
}

}  // namespace

RelayTestSession::RelayTestSession(RelayLink link, tools::RelayServerSettings settings) : link_(link) {
  // The hub reads the frame count through this callback, so its notion of time stands still
  // between steps.
  if (link == RelayLink::Memory) hub_ = std::make_shared<net::MemoryTransportHub>(0, [this] { return frame_; });
  relayTransport_ = RelayServerTransport(link, hub_, kRelayAddress);
  // Replaces any clock the caller set, keeping relay time equal to session time.
  settings.clock = [this] { return seconds_; };
  settings.codeGenerator = tools::RelayCodeGenerator::Sequence();
  if (!settings.logSink) settings.logSink = [](const std::string&) {};
  // The relay gets a reference to the transport, so relayTransport_ must outlive it.
  relay_ = std::make_unique<tools::RelayServer>(*relayTransport_, std::move(settings));
  EXPECT_TRUE(relay_->Start());
}

tools::RelayServer& RelayTestSession::AddRelay(const std::string& address, tools::RelayServerSettings settings) {
  // The transport is stored before the relay is built on it, and extraTransports_ keeps it alive.
  // Growing that vector moves only the shared pointers, not the transports the relays refer to.
  extraTransports_.push_back(RelayServerTransport(link_, hub_, address));
  settings.address = address;
  settings.clock = [this] { return seconds_; };
  settings.codeGenerator = tools::RelayCodeGenerator::Sequence();
  if (!settings.logSink) settings.logSink = [](const std::string&) {};
  extraRelays_.push_back(std::make_unique<tools::RelayServer>(*extraTransports_.back(), std::move(settings)));
  EXPECT_TRUE(extraRelays_.back()->Start());
  return *extraRelays_.back();
}

RelayTestSession::~RelayTestSession() {
  while (!peers_.empty()) peers_.pop_back();
  // Devices are already gone here, so they shut down while their relays still exist.
  extraRelays_.clear();
  relay_.reset();
  // Dropped after devices and relays, so their teardown still runs on frame time if StepEnetTimers
  // was called.
  enetClock_.reset();
  // Checked last, so errors logged during teardown count too.
  for (const std::string& e : UnexpectedErrors()) ADD_FAILURE() << "Unexpected error logged: " << e;
}

RelayTestPeer& RelayTestSession::AddPeer(RelayPeerOptions options) {
  if (!options.inner) {
    if (link_ == RelayLink::Memory) {
      options.inner = std::make_shared<net::MemoryTransport>(hub_, "");
    } else {
      auto enet = std::make_shared<net::EnetTransport>();
      enet->clientBindAddress = options.localAddress;
      options.inner = enet;
    }
  }
  // What each device sends stays visible after the relay stops hearing it.
  options.inner = std::make_shared<RelayRecordingTransport>(options.inner);
  // Moved out before options.configure is replaced, so the new function can call the test's own
  // one last and let it override these values.
  auto configure = std::move(options.configure);
  const std::uint16_t relayPort = relay_->Self().Port;
  const std::uint16_t httpPort = relay_->HttpPort();
  options.configure = [configure, relayPort, httpPort](relay::VantorTransport& t) {
    t.serverIP = kRelayAddress;
    t.serverPort = relayPort;
    t.endpointServerPort = httpPort;
    // Frames run far faster than real time while sockets and the HTTP worker take real time, so the
    // join and HTTP limits on the frame clock are out of the way unless a test sets them.
    t.joinTimeout = 1e5;
    t.httpTimeout = 1e5;
    if (configure) configure(t);
  };
  peers_.push_back(std::make_unique<RelayTestPeer>(std::move(options)));
  return *peers_.back();
}

RelayTestPeer& RelayTestSession::AddHost(bool withModule, std::function<void(relay::VantorTransport&)> configure) {
  RelayPeerOptions options;
  options.name = "host";
  options.localAddress = "127.0.0.3";
  options.withModule = withModule;
  options.configure = std::move(configure);
  return AddPeer(std::move(options));
}

RelayTestPeer& RelayTestSession::AddGuest(bool withModule, std::function<void(relay::VantorTransport&)> configure) {
  RelayPeerOptions options;
  ++guests_;
  options.name = "guest" + std::to_string(guests_);
  options.localAddress = guests_ == 1 ? "127.0.0.4" : "127.0.0." + std::to_string(4 + guests_);
  options.withModule = withModule;
  options.configure = std::move(configure);
  return AddPeer(std::move(options));
}

void RelayTestSession::Step(int frames) {
  for (int f = 0; f < frames; ++f) {
    ++frame_;
    seconds_ += kFrame;
    // Relays poll before the devices run, so what a device sends in this frame is handled at the
    // next step's poll at the earliest.
    relay_->Poll();
    for (auto& extra : extraRelays_) extra->Poll();
    for (auto& hook : hooks_) hook();
    for (auto& peer : peers_) peer->Step(kFrame);
  }
}

void RelayTestSession::StepSeconds(double seconds) {
  // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and steps 1, while 0.03 s is 1.8 and
  // steps 2.
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  Step(frames);
}

bool RelayTestSession::StepUntil(const std::function<bool()>& done, double realSeconds) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    // The cap is wall time, not session time. One last check of the condition decides the result.
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > realSeconds) return done();
    Step();
  }
  return true;
}

void RelayTestSession::StepEnetTimers() {
  // ENet time in milliseconds, cut to whole numbers: 16 after the first frame, 33 after the
  // second.
  enetClock_ = std::make_unique<EnetTestClock>([this] { return static_cast<std::uint32_t>(seconds_ * 1000.0); });
}

bool RelayTestSession::Authenticate() {
  return StepUntil([&] {
    // With no devices added this is true at once, without a step.
    for (auto& peer : peers_) {
      if (!peer->Vtr().IsAuthenticated()) return false;
    }
    return true;
  });
}

std::size_t RelayTestSession::CountLines(const std::string& text) const { return CountCapturedLines(capture_, text); }

std::vector<std::string> RelayTestSession::UnexpectedErrors() const { return UnexpectedCapturedErrors(capture_, expectedErrors_); }

}  // namespace testsupport
