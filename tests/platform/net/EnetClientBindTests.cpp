// An ENet client bound to a chosen local address: the server sees that address as the peer's.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/net/transport/EnetTransport.h"

namespace {

// The condition is tested before the first step, so work already done returns true without
// stepping. The deadline is looked at only between steps, so a step that blocks can overrun the
// cap.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, double capSeconds = 10.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
  }
  return true;
}

TEST(EnetClientBind, TheServerSeesTheBoundAddress) {
  net::EnetTransport server;
  server.bindAddress = "127.0.0.1";
  // Port 0 leaves the choice to the system. The client must therefore ask for server.Port() after
  // ServerStart.
  server.SetPort(0);
  int connection = 0;
  server.OnServerConnected = [&](int id) { connection = id; };
  server.ServerStart();
  ASSERT_TRUE(server.ServerActive());

  net::EnetTransport client;
  // This differs from the address being dialled, so the final check cannot pass by default.
  client.clientBindAddress = "127.0.0.9";
  client.SetPort(server.Port());
  bool connected = false;
  client.OnClientConnected = [&] { connected = true; };
  client.ClientConnect("127.0.0.1");
  // One thread drives both ends, and the handshake needs each of them serviced, so neither update
  // pair can be dropped.
  ASSERT_TRUE(PumpUntil([&] { return connected && connection != 0; }, [&] {
    client.ClientEarlyUpdate();
    server.ServerEarlyUpdate();
    client.ClientLateUpdate();
    server.ServerLateUpdate();
  }));
  EXPECT_EQ(server.ServerGetClientAddress(connection), "127.0.0.9");
  client.Shutdown();
  server.Shutdown();
}

TEST(EnetClientBind, ABadBindAddressFailsTheConnect) {
  net::EnetTransport client;
  client.clientBindAddress = "not-an-ip";
  client.SetPort(9);
  bool disconnected = false;
  std::string error;
  client.OnClientDisconnected = [&] { disconnected = true; };
  client.OnClientError = [&](std::string_view text) { error = std::string(text); };
  client.ClientConnect("127.0.0.1");
  // No server is running, as the failure arises on the client's side and reaches the callbacks
  // without a peer.
  ASSERT_TRUE(PumpUntil([&] { return disconnected; }, [&] { client.ClientEarlyUpdate(); }));
  EXPECT_NE(error.find("client bind address"), std::string::npos);
}

}  // namespace
