#pragma once
// A NetManager that records its slots ("OnServerConnect 0 count=1", ...) and runs the base steps, with
// hooks for tests that need to act inside a slot.
#include <functional>
#include <string>
#include <vector>

#include "platform/net/session/NetManager.h"

namespace testsupport {

class NetTestManager : public engine::Cloneable<NetTestManager, net::NetManager> {
 public:
  NetTestManager() = default;
  NetTestManager(const NetTestManager&) = default;

  std::vector<std::string> slots;
  // OnClientConnect runs the base step (Ready) unless this is false.
  bool readyOnConnect = true;
  // Run after the base step of the slot of the same name.
  std::function<void(net::NetConnection&)> afterServerConnect;
  std::function<void(net::NetConnection&)> afterClientConnect;
  std::function<void(net::NetConnection&)> afterServerDisconnect;
  std::function<void()> afterStartClient;
  std::function<void()> afterStartServer;

  // The slot names alone, without details.
  std::vector<std::string> SlotNames() const;
  void ClearSlots() { slots.clear(); }

 protected:
  void OnServerConnect(net::NetConnection& connection) override;
  void OnServerDisconnect(net::NetConnection& connection) override;
  void OnClientConnect(net::NetConnection& connection) override;
  void OnClientDisconnect(net::NetConnection& connection) override;
  void OnStartServer() override;
  void OnStartClient() override;
  void OnStopServer() override;
  void OnStopClient() override;
};

}  // namespace testsupport
