// The murlo-relay program: its help, its options, its key, and a real session over ENet on loopback
// that ends with SIGTERM and exit code 0. Waits on real I/O pump until their condition under a
// wall-clock cap that only guards against hangs.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/TcpTransport.h"
#include "relay/protocol/OpCodes.h"
#include "gameplay/WishModeMessage.h"
#include "platform/net/session/NetConnection.h"
#include "tests/support/RelayProcess.h"
#include "tests/support/RelayTestPeer.h"
#include "tests/support/RelayTestClient.h"
#include "tests/support/TempFolder.h"
#include "tools/relay/RelayCommandLine.h"

namespace {

using relay::OpCodes;
using testsupport::RelayProcess;
using testsupport::RelayTestClient;

// Checks the condition before each step, so one that already holds returns true without stepping.
// It doesn't sleep between steps; once the cap has passed with the condition unmet it returns
// false, which callers turn into a failure with ASSERT_TRUE.
bool Pump(const std::function<bool()>& done, const std::function<void()>& step, double capSeconds = 10.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
  }
  return true;
}

TEST(RelayCommandLine, ParsesItsOptions) {
  std::string error;
  const auto line = tools::RelayCommandLine::Parse(
      {"--address", "0.0.0.0", "--port", "9000", "--http-port", "9001", "--punch-port", "9002", "--lb-port",
       "9003", "--tcp", "--offer", "punch", "--log-packets", "--announce", "192.168.1.20", "--peer-timeout", "1000"},
      error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_EQ(line->address, "0.0.0.0");
  EXPECT_EQ(line->port, 9000);
  EXPECT_EQ(line->httpPort, 9001);
  EXPECT_EQ(line->punchPort, 9002);
  EXPECT_EQ(line->lbPort, 9003);
  EXPECT_TRUE(line->tcp);
  EXPECT_EQ(line->offer, tools::OfferPolicy::Punch);
  EXPECT_TRUE(line->logPackets);
  EXPECT_EQ(line->announce, "192.168.1.20");
  EXPECT_EQ(line->peerTimeoutMs, 1000);

  const auto defaults = tools::RelayCommandLine::Parse({}, error);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->address, "127.0.0.1");
  EXPECT_EQ(defaults->port, 7777);
  EXPECT_EQ(defaults->httpPort, 8080);
  EXPECT_EQ(defaults->punchPort, 7776);
  EXPECT_FALSE(defaults->lbPort.has_value());
  EXPECT_EQ(defaults->offer, tools::OfferPolicy::Lan);
  EXPECT_EQ(defaults->announce, "");
  EXPECT_EQ(defaults->peerTimeoutMs, 10000);

  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--port"}, {"--port", "70000"}, {"--port", "x"}, {"--offer", "unreachable"}, {"--nope"},
           {"--announce", "relay.local"}, {"--announce", "300.1.1.1"},
           {"--peer-timeout", "0"}, {"--peer-timeout", "1s"}, {"--peer-timeout"}}) {
    EXPECT_FALSE(tools::RelayCommandLine::Parse(bad, error).has_value()) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(RelayCommandLine, KeyFromTheEnvironmentThenTheFileThenThePlaceholder) {
  testsupport::TempFolder folder;
  const std::string file = (folder / "key").string();
  // The line ending must be cut off on reading, while the space inside the key stays.
  std::ofstream(file) << "From File\r\n";
  tools::RelayCommandLine line;
  std::string key;
  std::string error;
  // Clears a value inherited from the shell, since the environment comes before the other sources
  // and would hide them.
  unsetenv("MURLO_RELAY_KEY");
  ASSERT_TRUE(line.ReadKey(key, error));
  EXPECT_EQ(key, "Demo Relay Word");
  line.keyFile = file;
  ASSERT_TRUE(line.ReadKey(key, error));
  EXPECT_EQ(key, "From File");
  // The key file is still set here, so this shows the environment winning over it. The change
  // holds for the whole test process, which is one reason to unset it again below.
  setenv("MURLO_RELAY_KEY", "From Env", 1);
  ASSERT_TRUE(line.ReadKey(key, error));
  EXPECT_EQ(key, "From Env");
  unsetenv("MURLO_RELAY_KEY");
  // A key file that was named but can't be read is an error; it doesn't fall back to the
  // placeholder. The variable had to be unset first, or it would have supplied the key.
  line.keyFile = (folder / "missing").string();
  EXPECT_FALSE(line.ReadKey(key, error));
}

TEST(RelayProcess, HelpListsTheOptions) {
  RelayProcess relay(MURLO_RELAY_PROGRAM, {"--help"});
  ASSERT_TRUE(relay.Started());
  std::string text;
  while (auto line = relay.ReadLine()) text += *line + "\n";
  EXPECT_EQ(relay.Wait(), 0);
  for (const char* option : {"--address", "--port", "--http-port", "--punch-port", "--lb-port", "--tcp",
                             "--offer", "--peer-timeout", "--log-packets", "--key-file", "--help"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(RelayProcess, ServesARoomOverEnetOrTcpAndEndsWithSigterm) {
  for (const bool tcp : {false, true}) {
    SCOPED_TRACE(tcp ? "tcp" : "enet");
    std::vector<std::string> args = {"--address", "127.0.0.2", "--port", "0", "--http-port", "0", "--punch-port", "0",
                                     "--log-packets"};
    if (tcp) args.push_back("--tcp");
    RelayProcess relay(MURLO_RELAY_PROGRAM, args, {"MURLO_RELAY_KEY=Process Key"});
    ASSERT_TRUE(relay.Started());
    const auto ports = relay.ReadPorts();
    ASSERT_TRUE(ports.has_value());

    const auto makeClient = [&]() -> std::unique_ptr<RelayTestClient> {
      const std::uint16_t portNumber = ports->relay;
      if (tcp) {
        auto stream = std::make_shared<net::TcpTransport>();
        stream->SetPort(portNumber);
        return std::make_unique<RelayTestClient>(stream);
      }
      auto enet = std::make_shared<net::EnetTransport>();
      enet->SetPort(portNumber);
      return std::make_unique<RelayTestClient>(enet);
    };
    auto host = makeClient();
    auto guest = makeClient();
    host->SetReceiver(relay::PacketReceiver::Host);
    host->Connect("127.0.0.2");
    guest->Connect("127.0.0.2");
    const auto pump = [&] {
      host->Pump();
      guest->Pump();
    };
    const auto has = [](RelayTestClient& c, OpCodes op) { return c.Count(static_cast<int>(op)) > 0; };
    ASSERT_TRUE(Pump([&] { return has(*host, OpCodes::AuthenticationRequest) && has(*guest, OpCodes::AuthenticationRequest); }, pump));
    host->Send(relay::AuthenticationResponsePacket{"Process Key"});
    guest->Send(relay::AuthenticationResponsePacket{"Process Key"});
    ASSERT_TRUE(Pump([&] { return has(*host, OpCodes::Authenticated) && has(*guest, OpCodes::Authenticated); }, pump));
    host->Send(relay::CreateRoomPacket{6, "Room", true, "Map 1", false, "0.0.0.0", false, 1});
    ASSERT_TRUE(Pump([&] { return has(*host, OpCodes::RoomCreated); }, pump));
    const std::string code = *host->Last<relay::RoomCreatedPacket>()->code;
    EXPECT_EQ(code.size(), 5u);
    guest->Send(relay::JoinServerPacket{code, false, true, "0.0.0.0"});
    ASSERT_TRUE(Pump([&] { return has(*host, OpCodes::ServerJoined) && has(*guest, OpCodes::ServerJoined); }, pump));
    const std::vector<std::uint8_t> hello = {0x9a, 0xb8};
    guest->Send(relay::SendDataPacket{hello, 0});
    ASSERT_TRUE(Pump([&] { return has(*host, OpCodes::GetData); }, pump));
    const auto data = host->Last<relay::GetDataPacket>();
    EXPECT_EQ(std::vector<std::uint8_t>(data->data.begin(), data->data.end()), hello);

    relay.Signal(SIGTERM);
    while (relay.ReadLine()) {
    }
    EXPECT_EQ(relay.Wait(), 0);
    for (const auto& line : relay.Lines()) EXPECT_EQ(line.find("Process Key"), std::string::npos) << line;
    bool loggedKeyPacket = false;
    for (const auto& line : relay.Lines()) loggedKeyPacket |= line.find("AuthenticationResponse {key <redacted>}") != std::string::npos;
    EXPECT_TRUE(loggedKeyPacket);
  }
}

TEST(RelayProcess, TwoRelayTransportsMeetInARoom) {
  RelayProcess relay(MURLO_RELAY_PROGRAM,
                     {"--address", "127.0.0.2", "--port", "0", "--http-port", "0", "--punch-port", "0", "--offer", "none"});
  ASSERT_TRUE(relay.Started());
  const auto ports = relay.ReadPorts();
  ASSERT_TRUE(ports.has_value());
  const std::uint16_t port = ports->relay;
  const std::uint16_t httpPort = ports->http;

  engine::LogCapture capture(engine::LogCapture::Stderr::Silence);
  const auto device = [&](const char* name, const char* address) {
    testsupport::RelayPeerOptions options;
    options.name = name;
    options.localAddress = address;
    auto enet = std::make_shared<net::EnetTransport>();
    enet->clientBindAddress = address;
    options.inner = enet;
    options.configure = [port, httpPort](relay::VantorTransport& t) {
      t.serverIP = "127.0.0.2";
      t.serverPort = port;
      t.endpointServerPort = httpPort;
      t.joinTimeout = 1e5;  // frames run faster than the sockets; the wall-clock cap guards the waits
      t.httpTimeout = 1e5;
    };
    return std::make_unique<testsupport::RelayTestPeer>(std::move(options));
  };
  auto host = device("host", "127.0.0.3");
  auto guest = device("guest", "127.0.0.4");
  const auto step = [&] {
    host->Step(1.0 / 60.0);
    guest->Step(1.0 / 60.0);
  };
  ASSERT_TRUE(Pump([&] { return host->Vtr().IsAuthenticated() && guest->Vtr().IsAuthenticated(); }, step));
  host->StartHost();
  ASSERT_TRUE(Pump([&] { return !host->Vtr().serverId.empty(); }, step));
  std::vector<int> atHost;
  host->Server().RegisterHandler<gameplay::WishModeMessage>(
      [&](net::NetConnection&, const gameplay::WishModeMessage& m) { atHost.push_back(m.playerIndex); });
  guest->StartClient(host->Vtr().serverId);
  ASSERT_TRUE(Pump([&] { return guest->Client().Connected(); }, step));
  guest->Do([&] { guest->Client().Send(gameplay::WishModeMessage{"m", 42}); });
  ASSERT_TRUE(Pump([&] { return !atHost.empty(); }, step));
  EXPECT_EQ(atHost[0], 42);
  host.reset();
  guest.reset();
  relay.Signal(SIGTERM);
  while (relay.ReadLine()) {
  }
  EXPECT_EQ(relay.Wait(), 0);
  for (const auto& e : capture.Errors()) ADD_FAILURE() << e.text;
}

}  // namespace
