// The UDP socket on its I/O thread, on loopback. Waits poll a condition under a wall-clock cap that
// only guards against hangs.
#include "platform/net/socket/UdpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/socket/IoThread.h"

namespace {

using net::IpEndpoint;
using net::UdpSocket;

// The condition is checked before the clock, so one that already holds returns true at once,
// whatever the cap. It runs on the calling thread, possibly many times, so it must take its own
// locks and have no side effects that add up. False means only that the cap ran out.
bool WaitFor(const std::function<bool()>& done, double capSeconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// Collects what a socket reports on the I/O thread for the test thread to read. The mutex guards
// both vectors, and the two counters take it themselves, so they can be polled from WaitFor while
// datagrams are still arriving.
struct Inbox {
  std::mutex mutex;
  std::vector<std::pair<IpEndpoint, std::vector<std::uint8_t>>> datagrams;
  std::vector<std::error_code> errors;
  // Starts true and is only ever cleared, so a single call on the wrong thread stays visible
  // however many correct ones follow.
  std::atomic<bool> onIoThread{true};

  UdpSocket::ReceiveHandler Handler(net::IoThread& io) {
    return [this, &io](const IpEndpoint& from, std::span<const std::uint8_t> bytes, std::error_code ec) {
      if (!io.InThisThread()) onIoThread = false;
      std::lock_guard lock(mutex);
      // A call is filed either as an error or as a datagram. With an error set, the sender and the
      // bytes are dropped.
      if (ec) {
        errors.push_back(ec);
      } else {
        // The span only views the receiver's memory, so the bytes are copied to outlive the call.
        datagrams.emplace_back(from, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      }
    };
  }
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return datagrams.size();
  }
  std::size_t ErrorCount() {
    std::lock_guard lock(mutex);
    return errors.size();
  }
};

// Port 0 lets the system pick a free port, which keeps tests from colliding. The port actually
// chosen has to be read back through LocalEndpoint.
const IpEndpoint kAnyLoopback = *IpEndpoint::Parse("127.0.0.1:0");

TEST(UdpSocket, SendsAndReceivesOnTheIoThread) {
  net::IoThread io;
  auto a = UdpSocket::Create(io);
  auto b = UdpSocket::Create(io);
  // Bind returns an error code, which converts to false on success.
  ASSERT_FALSE(a->Bind(kAnyLoopback));
  // A different loopback address from a's, so the sender check below tells the two sockets apart
  // by address and not just by port.
  ASSERT_FALSE(b->Bind(*IpEndpoint::Parse("127.0.0.2:0")));
  EXPECT_NE(a->LocalEndpoint().port, 0);
  Inbox inbox;
  b->StartReceive(inbox.Handler(io));
  const std::vector<std::uint8_t> payload = {1, 2, 3};
  a->SendTo(b->LocalEndpoint(), payload);
  ASSERT_TRUE(WaitFor([&] { return inbox.Count() == 1; }));
  EXPECT_EQ(inbox.datagrams[0].first, a->LocalEndpoint());
  EXPECT_EQ(inbox.datagrams[0].second, payload);
  EXPECT_TRUE(inbox.onIoThread);
  a->Close();
  b->Close();
}

TEST(UdpSocket, ATakenPortIsAnErrorUnlessReuseIsAsked) {
  net::IoThread io;
  auto first = UdpSocket::Create(io);
  ASSERT_FALSE(first->Bind(kAnyLoopback));
  auto second = UdpSocket::Create(io);
  // The endpoint now carries the real port that first holds, not 0, so here the error is the
  // expected outcome.
  EXPECT_TRUE(second->Bind(first->LocalEndpoint()));
  EXPECT_FALSE(second->IsOpen());
}

TEST(UdpSocket, RefusedSendsAreReportedAndTheLoopGoesOn) {
  net::IoThread io;
  auto closed = UdpSocket::Create(io);
  ASSERT_FALSE(closed->Bind(kAnyLoopback));
  // Copied out before Close, while the socket still has an endpoint to report.
  const IpEndpoint nobody = closed->LocalEndpoint();
  closed->Close();

  auto sender = UdpSocket::Create(io);
  auto peer = UdpSocket::Create(io);
  ASSERT_FALSE(peer->Bind(kAnyLoopback));
  // Connecting ties the socket to one peer, which lets the system hand it the refusal. It also
  // gives the sender a local endpoint without a Bind, and the peer replies to that below.
  ASSERT_FALSE(sender->Connect(nobody));
  Inbox inbox;
  sender->StartReceive(inbox.Handler(io));
  const std::vector<std::uint8_t> ping = {7};
  sender->Send(ping);  // the port is closed: ICMP comes back as ECONNREFUSED on the next receive
  ASSERT_TRUE(WaitFor([&] { return inbox.ErrorCount() >= 1; }));
  EXPECT_EQ(inbox.errors[0], std::errc::connection_refused);
  // Still receiving: a connected UDP socket takes datagrams from its peer only, so reconnect to one.
  ASSERT_FALSE(sender->Connect(peer->LocalEndpoint()));
  peer->SendTo(sender->LocalEndpoint(), ping);
  EXPECT_TRUE(WaitFor([&] { return inbox.Count() == 1; }));
}

TEST(UdpSocket, CloseEndsTheLoopAndReleasesTheHandler) {
  net::IoThread io;
  auto socket = UdpSocket::Create(io);
  ASSERT_FALSE(socket->Bind(kAnyLoopback));
  auto token = std::make_shared<int>(0);
  // Once the test's own token is reset, the handler's captured copies are the only owners left.
  // The weak pointer therefore expires exactly when the last copy of the handler is destroyed.
  std::weak_ptr<int> watch = token;
  socket->StartReceive([token](const IpEndpoint&, std::span<const std::uint8_t>, std::error_code) {});
  token.reset();
  socket->Close();
  EXPECT_FALSE(socket->IsOpen());
  EXPECT_TRUE(WaitFor([&] { return watch.expired(); }));
}

TEST(UdpSocket, AHandlerMayCloseItsOwnSocket) {
  net::IoThread io;
  auto socket = UdpSocket::Create(io);
  ASSERT_FALSE(socket->Bind(kAnyLoopback));
  std::atomic<int> calls{0};
  // Weak, because a handler that owned its own socket would form a cycle if the socket keeps the
  // handler.
  std::weak_ptr<UdpSocket> weak = socket;
  socket->StartReceive([weak, &calls](const IpEndpoint&, std::span<const std::uint8_t>, std::error_code) {
    ++calls;
    if (auto self = weak.lock()) self->Close();
  });
  auto sender = UdpSocket::Create(io);
  ASSERT_FALSE(sender->Bind(kAnyLoopback));
  const std::vector<std::uint8_t> ping = {1};
  sender->SendTo(socket->LocalEndpoint(), ping);
  // The second datagram may already be waiting when the first one closes the socket. It must not
  // reach the handler, so the count stays at 1.
  sender->SendTo(socket->LocalEndpoint(), ping);
  ASSERT_TRUE(WaitFor([&] { return calls >= 1; }));
  io.Run([] {});  // the I/O thread has run what was queued behind the close
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(socket->IsOpen());
}

}  // namespace
