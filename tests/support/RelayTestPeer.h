#pragma once
// One device of the relay tests: a headless engine with the network module, and on one node the relay
// transport (optionally with its direct-connect module over ENet) and a recording network manager
// that uses it. The node is built inactive, configured, then activated, as a scene is.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/loop/EngineScope.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/EnetTransport.h"
#include "relay/VTRDirectConnectModule.h"
#include "relay/VantorTransport.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetTestManager.h"
#include "tests/support/RelayManualClock.h"
#include "tests/support/RelayRecordingTransport.h"

namespace testsupport {

struct RelayPeerOptions {
  std::string name = "peer";
  // This device's own loopback address: its localAddress and what its sockets bind.
  std::string localAddress = "127.0.0.3";
  std::shared_ptr<net::Transport> inner;  // the transport to the relay
  bool withModule = false;                // a direct-connect module over ENet
  std::uint16_t directPort = 0;           // its port (0: any free one)
  std::function<void(relay::VantorTransport&)> configure;
};

class RelayTestPeer {
 public:
  explicit RelayTestPeer(RelayPeerOptions options);
  ~RelayTestPeer();
  RelayTestPeer(const RelayTestPeer&) = delete;
  RelayTestPeer& operator=(const RelayTestPeer&) = delete;

  const std::string& Name() const { return options_.name; }
  engine::Engine& Engine() { return headless_.Engine(); }
  net::NetWorld& World() { return net::NetWorld::Of(Engine()); }
  net::NetServer& Server() { return World().Server(); }
  net::NetClient& Client() { return World().Client(); }
  NetTestManager& Manager() { return *manager_; }
  relay::VantorTransport& Vtr() { return *vtr_; }
  relay::VTRDirectConnectModule* Module() { return module_; }
  net::EnetTransport* Direct() { return direct_.get(); }
  net::Transport& Inner() { return *options_.inner; }
  // What the device sent to the relay, when its inner transport records (the session's do).
  RelayRecordingTransport* Sent() { return dynamic_cast<RelayRecordingTransport*>(options_.inner.get()); }
  RelayManualClock& Clock() { return *clock_; }

  void Step(double dt);
  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    engine::EngineScope scope(Engine());
    return fn();
  }

  void StartHost();
  void StartClient(const std::string& code);
  void StopClient();
  void StopHost();

 private:
  RelayPeerOptions options_;
  HeadlessEngine headless_;
  std::shared_ptr<RelayManualClock> clock_;
  std::shared_ptr<net::EnetTransport> direct_;
  relay::VantorTransport* vtr_ = nullptr;
  relay::VTRDirectConnectModule* module_ = nullptr;
  NetTestManager* manager_ = nullptr;
};

}  // namespace testsupport
