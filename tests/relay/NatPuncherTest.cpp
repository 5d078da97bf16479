// The NAT socket and its proxies on loopback, without the rest of the transport: who may reach the
// proxies, what they pass on, and the bind retry. Waits poll under a wall-clock cap against hangs.
#include "relay/NatPuncher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/UdpSocket.h"
#include "tests/support/LoopbackPortBlock.h"
#include "tests/support/RelayManualClock.h"

namespace {

using net::IpEndpoint;
using testsupport::LoopbackPortBlock;

// Checks the condition before the deadline, so it is tested at least once even with a cap of zero.
// The cap runs on the real steady clock; moving the fixture's manual clock neither shortens nor
// extends a wait.
bool WaitFor(const std::function<bool()>& done, double capSeconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// A socket of the test that counts what it receives.
struct Endpoint {
  // Port 0 lets the system choose a free port, so Local() is the way to learn the real one. Bind
  // gives an error code, which is why false means success here.
  Endpoint(net::IoThread& io, const char* address, std::uint16_t port = 0) : socket(net::UdpSocket::Create(io)) {
    EXPECT_FALSE(socket->Bind(*IpEndpoint::From(address, port)));
    // The handler keeps a raw pointer to this object. The lock lets the test call Count() while
    // datagrams are still arriving.
    socket->StartReceive([this](const IpEndpoint& from, std::span<const std::uint8_t> bytes, std::error_code ec) {
      if (ec) return;
      std::lock_guard lock(mutex);
      received.emplace_back(from, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
  }
  // Closing comes before the members are destroyed: the handler writes to received under mutex,
  // and both go away before the socket pointer is released.
  ~Endpoint() { socket->Close(); }
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return received.size();
  }
  IpEndpoint Local() const { return socket->LocalEndpoint(); }
  std::shared_ptr<net::UdpSocket> socket;
  std::mutex mutex;
  std::vector<std::pair<IpEndpoint, std::vector<std::uint8_t>>> received;
};

class NatPuncherTest : public ::testing::Test {
 protected:
  // The tests that need a role set its flag before they build the puncher; the bind test leaves
  // both false.
  std::atomic<bool> hosting{false};
  std::atomic<bool> guest{false};
  std::shared_ptr<testsupport::RelayManualClock> clock = std::make_shared<testsupport::RelayManualClock>();
  net::IoThread io;  // the test's own sockets
};

const std::uint32_t kHostAddress = *IpEndpoint::ParseAddress("127.0.0.3");
const std::uint32_t kGuestAddress = *IpEndpoint::ParseAddress("127.0.0.4");
const std::vector<std::uint8_t> kData = {1, 2, 3, 4};
// Two bytes is the longest datagram that a host's proxies hold back. The guest test sends the same
// data to show that the guest side has no such cut.
const std::vector<std::uint8_t> kShort = {1, 2};

TEST_F(NatPuncherTest, HostProxiesServeAnnouncedPeersOnly) {
  hosting = true;
  // The NAT socket's port, and the local server's at the next port.
  const LoopbackPortBlock ports(2, {"127.0.0.3", "127.0.0.1"});
  relay::NatPuncher nat(hosting, guest, clock);
  ASSERT_TRUE(nat.EnsureSocket(kHostAddress, [&] { return ports.Port(0); }));
  nat.SetRelayEndpoint(*IpEndpoint::From("127.0.0.2", 7776));
  Endpoint localServer(io, "127.0.0.1", ports.Port(1));
  Endpoint peer(io, "127.0.0.4");
  Endpoint stranger(io, "127.0.0.9");
  Endpoint relayAddress(io, "127.0.0.2");
  const IpEndpoint natEndpoint{kHostAddress, ports.Port(0)};
  nat.Announce(peer.Local());

  stranger.socket->SendTo(natEndpoint, kData);
  relayAddress.socket->SendTo(natEndpoint, kData);
  peer.socket->SendTo(natEndpoint, kData);  // makes the proxy; not passed on
  ASSERT_TRUE(WaitFor([&] { return nat.ServerProxyCount() == 1; }));
  EXPECT_TRUE(nat.HasServerProxyFor(peer.Local()));
  peer.socket->SendTo(natEndpoint, kShort);  // two bytes or less: not passed on
  peer.socket->SendTo(natEndpoint, kData);
  ASSERT_TRUE(WaitFor([&] { return localServer.Count() == 1; }));
  EXPECT_EQ(localServer.received[0].second, kData);
  EXPECT_EQ(nat.ServerProxyCount(), 1u);

  // The local server's answer goes back out of the NAT socket to that peer.
  const IpEndpoint proxy = localServer.received[0].first;
  localServer.socket->SendTo(proxy, kShort);
  ASSERT_TRUE(WaitFor([&] { return peer.Count() == 1; }));
  EXPECT_EQ(peer.received[0].first, natEndpoint);
}

TEST_F(NatPuncherTest, ProxiesAreBoundedAndPrunedWhenIdle) {
  hosting = true;
  const LoopbackPortBlock ports(2, {"127.0.0.3", "127.0.0.1"});  // the proxies send to the next port
  relay::NatPuncher nat(hosting, guest, clock);
  ASSERT_TRUE(nat.EnsureSocket(kHostAddress, [&] { return ports.Port(0); }));
  nat.SetServerProxyLimit(1);
  Endpoint a(io, "127.0.0.4");
  Endpoint b(io, "127.0.0.6");
  nat.Announce(a.Local());
  nat.Announce(b.Local());
  const IpEndpoint natEndpoint{kHostAddress, ports.Port(0)};
  a.socket->SendTo(natEndpoint, kData);
  ASSERT_TRUE(WaitFor([&] { return nat.ServerProxyCount() == 1; }));
  b.socket->SendTo(natEndpoint, kData);
  a.socket->SendTo(natEndpoint, kData);
  ASSERT_TRUE(WaitFor([&] { return nat.HasServerProxyFor(a.Local()); }));
  EXPECT_FALSE(nat.HasServerProxyFor(b.Local()));

  clock->Advance(10.0);
  EXPECT_EQ(nat.PruneIdleProxies(), 0u);  // not more than 10 s yet
  clock->Advance(1.0);
  EXPECT_EQ(nat.PruneIdleProxies(), 1u);
  EXPECT_EQ(nat.ServerProxyCount(), 0u);
}

TEST_F(NatPuncherTest, GuestProxyIsSilentUntilTheLocalClientSpeaks) {
  guest = true;
  // The guest proxy's port, and the NAT socket's at the next port.
  const LoopbackPortBlock ports(2, {"127.0.0.4", "127.0.0.1"});
  relay::NatPuncher nat(hosting, guest, clock);
  ASSERT_TRUE(nat.EnsureSocket(kGuestAddress, [&] { return ports.Port(1); }));
  Endpoint host(io, "127.0.0.3");
  Endpoint stranger(io, "127.0.0.9");
  nat.SetOfferedHost(host.Local());
  ASSERT_TRUE(nat.EnsureGuestProxy());
  const IpEndpoint natEndpoint{kGuestAddress, ports.Port(1)};
  const IpEndpoint proxyEndpoint = *IpEndpoint::From("127.0.0.1", ports.Port(0));

  Endpoint client(io, "127.0.0.1");
  host.socket->SendTo(natEndpoint, kData);
  io.Run([] {});
  // Nothing reaches the local client before it has sent through the proxy.
  client.socket->SendTo(proxyEndpoint, kData);
  ASSERT_TRUE(WaitFor([&] { return host.Count() == 1; }));
  EXPECT_EQ(host.received[0].first, natEndpoint);
  EXPECT_EQ(client.Count(), 0u);
  host.socket->SendTo(natEndpoint, kShort);  // the guest side passes short datagrams on
  stranger.socket->SendTo(natEndpoint, kData);  // not the offered host: dropped
  ASSERT_TRUE(WaitFor([&] { return client.Count() == 1; }));
  EXPECT_EQ(client.received[0].second, kShort);
  nat.DropGuestProxy();
  EXPECT_FALSE(nat.HasGuestProxy());
}

TEST_F(NatPuncherTest, BindRetriesAnotherPortAndGivesUpAfterTwenty) {
  Endpoint taken(io, "127.0.0.3");
  const std::uint16_t takenPort = taken.Local().port;
  const LoopbackPortBlock free(1, {"127.0.0.3"});
  int asked = 0;
  {
    relay::NatPuncher nat(hosting, guest, clock);
    ASSERT_TRUE(nat.EnsureSocket(kHostAddress, [&] { return asked++ == 0 ? takenPort : free.Port(0); }));
    EXPECT_EQ(nat.Port(), free.Port(0));
    EXPECT_EQ(asked, 2);
  }
  relay::NatPuncher stuck(hosting, guest, clock);
  asked = 0;
  EXPECT_FALSE(stuck.EnsureSocket(kHostAddress, [&] {
    ++asked;
    return takenPort;
  }));
  EXPECT_EQ(asked, relay::NatPuncher::kBindAttempts);
  EXPECT_TRUE(stuck.Failed());
  EXPECT_FALSE(stuck.EnsureSocket(kHostAddress, [&] { return free.Port(0); }));  // free, but it stays off
}

}  // namespace
