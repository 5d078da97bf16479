#include "gameplay/session/NetworkPlayLink.h"

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"

namespace gameplay {
namespace {

net::NetWorld* World() { return net::NetWorld::Find(engine::CurrentEngine()); }

}  // namespace

bool NetworkPlayLink::IsClientActive() { return World() != nullptr && World()->Client().Active(); }
bool NetworkPlayLink::IsServerActive() { return World() != nullptr && World()->Server().Active(); }

int NetworkPlayLink::ServerConnectionCount() {
  return IsServerActive() ? World()->Server().ConnectionCount() : 0;
}

void NetworkPlayLink::SendChangeSkinToServer(int seat, systems::ColorType colour, int eye, int mouth) {
  if (IsClientActive()) World()->Client().Send(ChangeSkinMessage{seat, colour, eye, mouth});
}

void NetworkPlayLink::SendCurrentModeToAll(const std::string& modeId) {
  if (IsServerActive()) World()->Server().SendToAll(CurrentModeMessage{modeId});
}

void NetworkPlayLink::RefreshAllPlayerColor() {
  if (MurloNetworkManager* manager = MurloNetworkManager::Current()) manager->RefreshAllPlayerColor();
}

}  // namespace gameplay
