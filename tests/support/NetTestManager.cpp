/*
 * Turns session events into lines of text in slots, so a test can compare the order of events with
 * an expected list. Most slots run the base step first, then record, then call the test's hook,
 * which therefore sees the finished step and its record.
 */
#include "tests/support/NetTestManager.h"

#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetConnection.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"

namespace testsupport {

std::vector<std::string> NetTestManager::SlotNames() const {
  std::vector<std::string> names;
  // Cuts at the first space: "OnServerConnect 0 count=1" becomes "OnServerConnect". Without a
  // space the whole line is kept.
  for (const std::string& s : slots) names.push_back(s.substr(0, s.find(' ')));
  return names;
}

void NetTestManager::OnServerConnect(net::NetConnection& connection) {
  net::NetManager::OnServerConnect(connection);
  slots.push_back("OnServerConnect " + std::to_string(connection.connectionId) +
                  " count=" + std::to_string(World().Server().ConnectionCount()));
  if (afterServerConnect) afterServerConnect(connection);
}

void NetTestManager::OnServerDisconnect(net::NetConnection& connection) {
  // Read before the base step, so the record doesn't depend on what that step does to the
  // connection.
  const int id = connection.connectionId;
  net::NetManager::OnServerDisconnect(connection);
  slots.push_back("OnServerDisconnect " + std::to_string(id) +
                  " count=" + std::to_string(World().Server().ConnectionCount()));
  if (afterServerDisconnect) afterServerDisconnect(connection);
}

void NetTestManager::OnClientConnect(net::NetConnection& connection) {
  // When this is off, the event is still recorded and the hook still runs.
  if (readyOnConnect) net::NetManager::OnClientConnect(connection);
  slots.push_back("OnClientConnect " + std::to_string(connection.connectionId));
  if (afterClientConnect) afterClientConnect(connection);
}

void NetTestManager::OnClientDisconnect(net::NetConnection& connection) {
  // Recorded before the base step, so the reason is read as the disconnect left it.
  slots.push_back(std::string("OnClientDisconnect ") +
                  net::DisconnectReasonName(World().Client().LastDisconnectReason()));
  net::NetManager::OnClientDisconnect(connection);
}

void NetTestManager::OnStartServer() {
  net::NetManager::OnStartServer();
  slots.push_back("OnStartServer");
  if (afterStartServer) afterStartServer();
}

void NetTestManager::OnStartClient() {
  net::NetManager::OnStartClient();
  slots.push_back(std::string("OnStartClient") + (World().Client().Connecting() ? " connecting" : ""));
  if (afterStartClient) afterStartClient();
}

void NetTestManager::OnStopServer() {
  net::NetManager::OnStopServer();
  slots.push_back("OnStopServer");
}

void NetTestManager::OnStopClient() {
  net::NetManager::OnStopClient();
  slots.push_back("OnStopClient");
}

}  // namespace testsupport
