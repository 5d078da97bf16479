#pragma once
// The relay tests' world: the development relay in process on 127.0.0.2 (over ENet, or over the
// in-memory transport under the listener name "127.0.0.2"), with its HTTP face and punch service, and
// devices (RelayTestPeer) stepped in lockstep with it: one relay poll, then one frame of each device.
// Waits on real I/O step until their condition or a wall-clock cap that only guards against hangs.
// Errors logged by any device fail the test unless expected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/LogCapture.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "tests/support/EnetTestClock.h"
#include "tests/support/RelayTestPeer.h"
#include "tools/relay/RelayServer.h"

namespace testsupport {

enum class RelayLink { Memory, Enet };

class RelayTestSession {
 public:
  static constexpr const char* kRelayAddress = "127.0.0.2";
  static constexpr double kFrame = 1.0 / 60.0;

  explicit RelayTestSession(RelayLink link = RelayLink::Enet, tools::RelayServerSettings settings = Defaults());
  ~RelayTestSession();
  RelayTestSession(const RelayTestSession&) = delete;
  RelayTestSession& operator=(const RelayTestSession&) = delete;

  static tools::RelayServerSettings Defaults();

  tools::RelayServer& Relay() { return *relay_; }
  // Another relay on its own loopback address, polled with the first.
  tools::RelayServer& AddRelay(const std::string& address, tools::RelayServerSettings settings = Defaults());
  net::Transport& RelayTransport() { return *relayTransport_; }
  RelayLink Link() const { return link_; }
  double Seconds() const { return seconds_; }

  // A device pointed at this relay (options.inner is filled in when empty). Its join and HTTP limits
  // are set far out; tests of those limits set their own.
  RelayTestPeer& AddPeer(RelayPeerOptions options);
  // The usual devices: the host on 127.0.0.3, guests on 127.0.0.4 and 127.0.0.6.
  RelayTestPeer& AddHost(bool withModule = false, std::function<void(relay::VantorTransport&)> configure = {});
  RelayTestPeer& AddGuest(bool withModule = false, std::function<void(relay::VantorTransport&)> configure = {});

  // Runs at each step, after the relays poll (a link shaper's pump, for example).
  void OnStep(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  bool StepUntil(const std::function<bool()>& done, double realSeconds = 20.0);
  // From now until the session ends, ENet's resends and timeouts count this session's frames instead of
  // wall time, so a lossy link gives the same run on a busy machine.
  void StepEnetTimers();
  // Every device authenticated.
  bool Authenticate();

  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  engine::LogCapture& Capture() { return capture_; }
  std::size_t CountLines(const std::string& text) const;
  std::vector<std::string> UnexpectedErrors() const;

 private:
  RelayLink link_;
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  std::shared_ptr<net::MemoryTransportHub> hub_;
  std::shared_ptr<net::Transport> relayTransport_;
  std::unique_ptr<tools::RelayServer> relay_;
  std::vector<std::shared_ptr<net::Transport>> extraTransports_;
  std::vector<std::unique_ptr<tools::RelayServer>> extraRelays_;
  std::vector<std::unique_ptr<RelayTestPeer>> peers_;
  std::vector<std::string> expectedErrors_;
  std::vector<std::function<void()>> hooks_;
  long long frame_ = 0;
  double seconds_ = 0.0;
  int guests_ = 0;
  std::unique_ptr<EnetTestClock> enetClock_;
};

}  // namespace testsupport
