#pragma once
// The seam to the networking layer (the network manager): whether a client or server runs, and the
// skin and mode announcements.
#include <string>

#include "systems/enums/ColorType.h"

namespace systems {

class INetworkPlayLink {
 public:
  virtual ~INetworkPlayLink() = default;
  virtual bool IsClientActive() = 0;
  virtual bool IsServerActive() = 0;
  virtual int ServerConnectionCount() = 0;
  // ChangeSkinMessage {playerIndex, color, eye, mouth} to the server.
  virtual void SendChangeSkinToServer(int seat, ColorType colour, int eye, int mouth) = 0;
  // CurrentModeMessage {modeId} to every client.
  virtual void SendCurrentModeToAll(const std::string& modeId) = 0;
  virtual void RefreshAllPlayerColor() = 0;
};

}  // namespace systems
