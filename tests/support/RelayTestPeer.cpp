#include "tests/support/RelayTestPeer.h"

#include "gameplay/GeneratedNetworkCode.h"
#include "platform/engine/scene/Node.h"

namespace testsupport {

// headless_ reads its name from options_, not from the moved parameter, which relies on options_
// being declared first.
RelayTestPeer::RelayTestPeer(RelayPeerOptions options)
    : options_(std::move(options)), headless_(options_.name), clock_(std::make_shared<RelayManualClock>()) {
  engine::EngineScope scope(Engine());
  gameplay::GeneratedNetworkCode::InitReadWriters(World());
  engine::Node* node = engine::Node::Create("NetworkManager");
  node->SetActive(false);
  if (options_.withModule) {
    direct_ = std::make_shared<net::EnetTransport>();
    direct_->SetPort(options_.directPort);
    direct_->bindAddress = options_.localAddress;
    direct_->connectTimeoutMs = 3000;
    module_ = node->AddComponent<relay::VTRDirectConnectModule>();
    module_->directConnectTransport = direct_;
  }
  vtr_ = node->AddComponent<relay::VantorTransport>();
  vtr_->clientToServerTransport = options_.inner;
  vtr_->localAddress = options_.localAddress;
  vtr_->clock = clock_;
  vtr_->serverName = "Ann's Room";
  vtr_->maxServerPlayers = 6;
  // Runs after the defaults above, so a test can override them, and before activation.
  if (options_.configure) options_.configure(*vtr_);
  manager_ = node->AddComponent<NetTestManager>();
  manager_->transport = vtr_->Share();
  node->SetActive(true);
}

RelayTestPeer::~RelayTestPeer() = default;

void RelayTestPeer::Step(double dt) {
  clock_->Tick(dt);
  headless_.Step(dt);
}

void RelayTestPeer::StartHost() {
  Do([&] { manager_->StartHost(); });
}

void RelayTestPeer::StartClient(const std::string& code) {
  Do([&] {
    // StartClient takes no address, so the code goes into the manager beforehand.
    manager_->networkAddress = code;
    manager_->StartClient();
  });
}

void RelayTestPeer::StopClient() {
  Do([&] { manager_->StopClient(); });
}

void RelayTestPeer::StopHost() {
  Do([&] { manager_->StopHost(); });
}

}  // namespace testsupport
