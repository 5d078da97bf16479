#pragma once
// A network seam for tests: settable client, server and connection count; the sends go to the
// SeamCallLog as "SendChangeSkinToServer(seat,colour,eye,mouth)", "SendCurrentModeToAll(id)" and
// "RefreshAllPlayerColor()".
#include <string>

#include "systems/links/INetworkPlayLink.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingNetworkPlayLink : public systems::INetworkPlayLink {
 public:
  bool clientActive = false;
  bool serverActive = false;
  int connections = 0;

  bool IsClientActive() override { return clientActive; }
  bool IsServerActive() override { return serverActive; }
  int ServerConnectionCount() override { return connections; }
  void SendChangeSkinToServer(int seat, systems::ColorType colour, int eye, int mouth) override {
    SeamCallLog::Instance().Add("SendChangeSkinToServer(" + std::to_string(seat) + "," +
                                std::to_string(static_cast<int>(colour)) + "," + std::to_string(eye) + "," +
                                std::to_string(mouth) + ")");
  }
  void SendCurrentModeToAll(const std::string& modeId) override {
    SeamCallLog::Instance().Add("SendCurrentModeToAll(" + modeId + ")");
  }
  void RefreshAllPlayerColor() override { SeamCallLog::Instance().Add("RefreshAllPlayerColor()"); }
};

}  // namespace testsupport
