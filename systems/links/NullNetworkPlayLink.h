#pragma once
// No session: neither client nor server active, no connections.
#include "systems/links/INetworkPlayLink.h"

namespace systems {

class NullNetworkPlayLink final : public INetworkPlayLink {
 public:
  static NullNetworkPlayLink& Instance() {
    static NullNetworkPlayLink instance;
    return instance;
  }
  bool IsClientActive() override { return false; }
  bool IsServerActive() override { return false; }
  int ServerConnectionCount() override { return 0; }
  void SendChangeSkinToServer(int /*seat*/, ColorType /*colour*/, int /*eye*/, int /*mouth*/) override {}
  void SendCurrentModeToAll(const std::string& /*modeId*/) override {}
  void RefreshAllPlayerColor() override {}
};

}  // namespace systems
