/*
 * Pins down the contract of Signal while handlers come and go, especially in the middle of a
 * Raise. Handlers append to a local list or bump a counter, and the test then compares what ran
 * and in what order. Connection is a handle that can be copied and does not disconnect when it
 * goes away, whereas ScopedConnection disconnects in its destructor unless it was moved from or
 * released.
 */
#include "platform/engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Signal, RaisePassesArgumentsToEveryHandlerInConnectOrder) {
  Signal<int, const std::string&> signal;
  EXPECT_FALSE(signal.HasSubscribers());
  std::vector<std::string> calls;
  signal.Connect([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  signal.Connect([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_TRUE(signal.HasSubscribers());

  signal.Raise(7, "x");

  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Signal, DisconnectStopsOnlyThatHandler) {
  Signal<> signal;
  int a = 0;
  int b = 0;
  Connection first = signal.Connect([&] { ++a; });
  signal.Connect([&] { ++b; });

  // Copies of a Connection refer to the same handler, so disconnecting the copy also shows in the
  // first one.
  Connection copy = first;
  copy.Disconnect();
  signal.Raise();

  EXPECT_FALSE(first.Connected());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  first.Disconnect();  // a second time is harmless
  EXPECT_TRUE(signal.HasSubscribers());
}

TEST(Signal, HandlerDisconnectedDuringRaiseIsNotCalledLaterInIt) {
  Signal<> signal;
  std::vector<std::string> calls;
  // Declared before the first handler so that its lambda can capture it by reference; it is
  // assigned once the second handler is connected.
  Connection later;
  signal.Connect([&] {
    calls.push_back("first");
    later.Disconnect();
  });
  later = signal.Connect([&] { calls.push_back("later"); });

  signal.Raise();
  signal.Raise();

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(Signal, HandlerThatDisconnectsItselfFinishesAndIsNotCalledAgain) {
  Signal<> signal;
  int calls = 0;
  Connection self;
  // The captured string would be freed mid-call if disconnecting dropped the running handler.
  auto text = std::make_shared<std::string>("still here");
  self = signal.Connect([&, text] {
    self.Disconnect();
    EXPECT_EQ(*text, "still here");
    ++calls;
  });
  // From here the handler's capture is the sole owner of the string.
  text.reset();

  signal.Raise();
  signal.Raise();

  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(signal.HasSubscribers());
}

TEST(Signal, HandlerConnectedDuringRaiseWaitsForTheNextRaise) {
  Signal<> signal;
  int added = 0;
  bool connected = false;
  signal.Connect([&] {
    // Without the flag each Raise would connect one more handler. As it is, the second Raise runs
    // the added one once.
    if (!connected) {
      connected = true;
      signal.Connect([&] { ++added; });
    }
  });

  signal.Raise();
  EXPECT_EQ(added, 0);
  signal.Raise();
  EXPECT_EQ(added, 1);
}

TEST(Signal, ExceptionLeavesRaiseAndSkipsTheHandlersAfterIt) {
  Signal<> signal;
  std::vector<std::string> calls;
  signal.Connect([&] { calls.push_back("before"); });
  signal.Connect([&] { throw std::runtime_error("boom"); });
  signal.Connect([&] { calls.push_back("after"); });

  // Raise lets the exception through to the caller at once, and the subscriptions survive it.
  EXPECT_THROW(signal.Raise(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
  EXPECT_TRUE(signal.HasSubscribers());
}

TEST(Signal, ConnectionOutlivingItsSignalReadsDisconnected) {
  Connection connection;
  {
    Signal<> signal;
    connection = signal.Connect([] {});
    EXPECT_TRUE(connection.Connected());
  }
  EXPECT_FALSE(connection.Connected());
  connection.Disconnect();
  ScopedConnection scoped(connection);  // its destructor must not touch the dead signal either
}

TEST(Signal, SignalDestroyedByItsOwnHandlerEndsTheRaiseSafely) {
  auto signal = std::make_unique<Signal<>>();
  int after = 0;
  // Destroys the signal while its Raise is still on the stack, so Raise must not touch the
  // signal's members after this handler returns.
  signal->Connect([&] { signal.reset(); });
  Connection second = signal->Connect([&] { ++after; });

  signal->Raise();

  EXPECT_EQ(after, 0);
  EXPECT_FALSE(second.Connected());
}

TEST(Signal, DisconnectThroughTheSignalIgnoresOtherSignalsConnections) {
  Signal<> a;
  Signal<> b;
  Connection onB = b.Connect([] {});
  a.Disconnect(onB);
  EXPECT_TRUE(onB.Connected());
  b.Disconnect(onB);
  EXPECT_FALSE(onB.Connected());
  EXPECT_FALSE(b.HasSubscribers());
}

TEST(Signal, ScopedConnectionDisconnectsAtScopeEndAndMovesOwnership) {
  Signal<> signal;
  int calls = 0;
  // The optional gives the owner a lifetime that the test can end at a chosen moment with reset.
  std::optional<ScopedConnection> outer;
  {
    ScopedConnection inner = signal.Connect([&] { ++calls; });
    signal.Raise();
    outer = std::move(inner);
  }
  signal.Raise();  // moved out, so the end of `inner` did not disconnect
  EXPECT_EQ(calls, 2);

  outer.reset();
  signal.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(signal.HasSubscribers());
}

TEST(Signal, ScopedConnectionAssignmentDropsTheOldConnectionAndReleaseKeepsIt) {
  Signal<> signal;
  int a = 0;
  int b = 0;
  ScopedConnection scoped = signal.Connect([&] { ++a; });
  // Assigning disconnects the first handler before the Raise, so just b counts.
  scoped = signal.Connect([&] { ++b; });
  signal.Raise();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);

  Connection released;
  {
    ScopedConnection temporary = signal.Connect([] {});
    // Release hands back a plain Connection and leaves the scoped one with nothing to disconnect
    // at the brace.
    released = temporary.Release();
  }
  EXPECT_TRUE(released.Connected());
}

TEST(Signal, CopyStartsWithoutSubscribersAndMoveCarriesThem) {
  Signal<> original;
  int calls = 0;
  Connection connection = original.Connect([&] { ++calls; });

  // Subscribers belong to one signal object, so copying a signal does not make its handlers run
  // for the copy too.
  Signal<> copy(original);
  copy.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(copy.HasSubscribers());

  // The connection made on the original follows the handlers into the new signal and can still
  // disconnect there.
  Signal<> moved(std::move(original));
  moved.Raise();
  EXPECT_EQ(calls, 1);
  connection.Disconnect();
  EXPECT_FALSE(moved.HasSubscribers());
}

}  // namespace
}  // namespace engine
