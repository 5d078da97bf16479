#pragma once
// The game systems' seam to the session, served by the current engine's network manager.
#include "systems/links/INetworkPlayLink.h"

namespace gameplay {

class NetworkPlayLink final : public systems::INetworkPlayLink {
 public:
  bool IsClientActive() override;
  bool IsServerActive() override;
  int ServerConnectionCount() override;
  void SendChangeSkinToServer(int seat, systems::ColorType colour, int eye, int mouth) override;
  void SendCurrentModeToAll(const std::string& modeId) override;
  void RefreshAllPlayerColor() override;
};

}  // namespace gameplay
