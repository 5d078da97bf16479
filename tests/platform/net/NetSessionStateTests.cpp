// Synchronised state across a session: convergence, hooks on guests and on the host, same-value sets,
// a change racing a ready, validators.
#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "tests/support/NetFaultInjectingTransport.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"

namespace {

using systems::SimpleSkillStatus;
using systems::SkillType;
using testsupport::NetPlayerShape;
using testsupport::NetSessionTest;
using testsupport::NetTestSession;

// Serialises the synchronised members of a shape, so two peers can be compared without listing the
// fields. Passing true has to produce output even when no change is pending, as is the case once a
// session has settled.
std::vector<std::uint8_t> StateOf(NetPlayerShape& shape) {
  net::NetWriter w;
  EXPECT_TRUE(shape.WriteState(w, true));
  return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
}

// True when each guest's state equals the host's byte for byte. It is polled from StepUntil, so an
// object that has not arrived yet counts as not converged instead of failing the test. Peer 0 is
// the host and serves as the reference, hence the loop from 1.
bool Converged(NetTestSession& session, std::uint32_t id) {
  NetPlayerShape* host = session.Host().PlayerShape(id);
  if (host == nullptr) return false;
  const auto expected = StateOf(*host);
  for (int p = 1; p < session.PeerCount(); ++p) {
    NetPlayerShape* copy = session.Guest(p).PlayerShape(id);
    if (copy == nullptr || StateOf(*copy) != expected) return false;
  }
  return true;
}

using NetSessionState = NetSessionTest;

TEST_P(NetSessionState, ValuesAndListConverge) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  host.playerIndex = 3;
  // The two escaped bytes are one UTF-8 character, so the name is longer in bytes than in
  // characters and has to survive unchanged.
  host.DisplayName = std::string("Kim \xc3\xa9");
  host.skillList.Add({SkillType::Giant, 1});
  host.skillList.Add({SkillType::Bomb, 2});
  // The steps split the edits into separate rounds. Later edits use indexes that are right only if
  // the earlier rounds were applied in order.
  session.Step();
  host.skin_color = systems::ColorType::Pink;
  // The list runs {Giant 1, Bomb 2}, then {Shoot 4, Giant 1, Bomb 2} after the insert, {Shoot 4,
  // Giant 1, Bomb 3} after the set, and {Shoot 4, Bomb 3} once index 1 is removed below.
  host.skillList.Insert(0, {SkillType::Shoot, 4});
  host.skillList.Set(2, {SkillType::Bomb, 3});
  host.currentEnergy = 0.75f;
  session.Step();
  host.skillList.RemoveAt(1);
  host.CurrentSkill = SkillType::TimeBomb;
  ASSERT_TRUE(session.StepUntil([&] { return Converged(session, id); }));
  // Guest 2 does not own the player, so this also covers a peer that merely watches it.
  const NetPlayerShape& copy = *session.Guest(2).PlayerShape(id);
  EXPECT_EQ(copy.DisplayName.Get(), std::string("Kim \xc3\xa9"));
  EXPECT_EQ(copy.skillList.Items(),
            (std::vector<SimpleSkillStatus>{{SkillType::Shoot, 4}, {SkillType::Bomb, 3}}));
  // 0.75 is exact in binary floating point, so it can be compared without a tolerance.
  EXPECT_EQ(copy.currentEnergy.Get(), 0.75f);
}

TEST_P(NetSessionState, GuestHooksRunOnlyOnAChange) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  NetPlayerShape& guest = *session.Guest(1).PlayerShape(id);
  host.bubbleStatus = true;
  ASSERT_TRUE(session.StepUntil([&] { return guest.bubbleStatus.Get(); }));
  // Setting true again must cause no hook call. playerIndex serves as the marker: once its 2 has
  // arrived, the guest has processed the round in which a repeated bubbleStatus would have come.
  host.bubbleStatus = true;
  host.playerIndex = 2;
  ASSERT_TRUE(session.StepUntil([&] { return guest.playerIndex.Get() == 2; }));
  host.bubbleStatus = false;
  ASSERT_TRUE(session.StepUntil([&] { return !guest.bubbleStatus.Get(); }));
  // The whole list is compared, so an extra call for the repeated true would fail the test just as
  // a missing one would.
  EXPECT_EQ(guest.calls, (std::vector<std::string>{"bubbleHook 0->1", "bubbleHook 1->0"}));
}

TEST_P(NetSessionState, TheHostsHookRunsAtOnceExactlyOnceWithoutRecursion) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  // Makes the hook assign bubbleStatus from inside its own call, the case in which a hook could
  // call itself without end.
  host.bubbleHookSetsAgain = true;
  host.bubbleStatus = true;
  // Inside the set: the hook ran once and set the value back, which marked it but ran no hook.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"bubbleHook 0->1"}));
  EXPECT_FALSE(host.bubbleStatus.Get());
  // Bit 7 stays marked although the value is back where it began. Marking follows each set that
  // changes the value and does not compare with what was last sent.
  EXPECT_NE(host.DirtyMask() & 0x80u, 0u);
  // Twenty more frames send the marked value out. The host's hook must not run a second time when
  // its own state goes round.
  session.Step(20);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"bubbleHook 0->1"}));
  EXPECT_TRUE(Converged(session, id));
}

TEST_P(NetSessionState, ASameValueSetSendsNoBytes) {
  std::shared_ptr<testsupport::FaultInjectingTransport> hostLink;
  NetTestSession session(GetParam(), 2, [&](std::shared_ptr<net::Transport> inner, int peer) -> std::shared_ptr<net::Transport> {
    // The wrapper is used here for its byte counters. Each peer gets one, but just the host's is
    // kept, because the host is the side that sends state.
    auto counting = std::make_shared<testsupport::FaultInjectingTransport>(inner, 1);
    if (peer == 0) hostLink = counting;
    return counting;
  });
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  host.ready = true;
  ASSERT_TRUE(session.StepUntil([&] { return Converged(session, id); }));
  // A few quiet frames let traffic that is still under way go out before the byte count is taken.
  session.Step(5);
  const long long before = hostLink->sent.bytes[0];
  // These three sets must match the values already held, or HasPendingState below turns true. If
  // the shape's starting colour or energy changes, the values here have to follow.
  host.ready = true;
  host.skin_color = systems::ColorType::Yellow;
  host.currentEnergy = 0.0f;
  EXPECT_FALSE(host.HasPendingState());
  session.Step(20);
  // The count must be exactly equal after twenty frames, so anything else sent on channel 0 in
  // that time would also fail here.
  EXPECT_EQ(hostLink->sent.bytes[0], before);
  // -0 is another value on the wire.
  host.currentEnergy = -0.0f;
  EXPECT_EQ(host.DirtyMask(), 0x400u);
  session.Step(2);
  EXPECT_GT(hostLink->sent.bytes[0], before);
}

TEST_P(NetSessionState, AChangeAndAReadyInOneFrameGiveAnEqualGuest) {
  NetTestSession session(GetParam(), 3);
  // Guest 2 connects without becoming ready, so the test decides in which frame its ready is sent.
  session.Guest(2).Manager().readyOnConnect = false;
  session.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
  // The guests are started one after the other, so guest 1 gets connection id 1 and guest 2 gets
  // id 2. The lookup of connection 2 below depends on that.
  session.StartGuest(1);
  ASSERT_TRUE(session.StepUntil(
      [&] { return session.Guest(1).Client().IsReady() && session.Host().Server().ConnectionCount() == 2; }));
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(session.StepUntil([&] { return session.Guest(1).Client().FindObject(id) != nullptr; }));
  session.StartGuest(2);
  ASSERT_TRUE(session.StepUntil(
      [&] { return session.Guest(2).Client().Connected() && session.Host().Server().ConnectionCount() == 3; }));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  session.Guest(2).Client().Ready();
  // A change is pending in every frame until the ready is served, whichever frame that is.
  std::int32_t level = 0;
  net::NetConnection* second = session.Host().Server().FindConnection(2);
  ASSERT_NE(second, nullptr);
  // Each pass changes the list and a value, then steps once. If the ready is served in the third
  // step, level ends at 3, the list holds the levels 0, 1 and 2, and playerIndex is 2. The bound
  // of 2000 ends the loop if the ready never comes.
  while (!second->isReady && level < 2000) {
    host.skillList.Add({SkillType::Acc, level});
    host.playerIndex = level;
    ++level;
    session.Step();
  }
  ASSERT_TRUE(second->isReady);
  ASSERT_TRUE(session.StepUntil([&] { return Converged(session, id); }));
  // Exactly one entry per pass: a change sent both in the initial state and again as a change
  // would give more, and a change lost between the two would give fewer.
  EXPECT_EQ(session.Guest(2).PlayerShape(id)->skillList.Count(), static_cast<std::size_t>(level));
}

TEST_P(NetSessionState, AFailingValidatorKeepsTheOldValue) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  NetPlayerShape& guest = *session.Guest(1).PlayerShape(id);
  // A valid 5 is brought to the guest first, so that the value kept later can be told from the
  // member's default.
  host.starRank = 5;
  ASSERT_TRUE(session.StepUntil([&] { return guest.starRank.Get() == 5; }));
  host.starRank = 500;
  // Set in the same frame as the refused 500. Its arrival marks the round as processed and shows
  // that a refused member does not hold back the others.
  host.skin_Eyes = 3;
  ASSERT_TRUE(session.StepUntil([&] { return guest.skin_Eyes.Get() == 3; }));
  EXPECT_EQ(guest.starRank.Get(), 5);
  EXPECT_GE(session.CountLines("refused by its validator"), 1u);
}

TEST(NetSessionStateInterval, ChangesWaitForTheInterval) {
  NetTestSession session(testsupport::NetTransportKind::Memory, 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetPlayerShape& host = *session.Host().PlayerShape(id);
  NetPlayerShape& guest = *session.Guest(1).PlayerShape(id);
  // With an interval of half a second the first change still goes out within 5 steps. The second
  // has to wait: it must be absent after 20 steps and arrive within the 20 that follow.
  host.stateInterval = 0.5f;
  host.playerIndex = 1;
  ASSERT_TRUE(session.StepUntil([&] { return guest.playerIndex.Get() == 1; }, 5));
  host.playerIndex = 2;
  session.Step(20);
  EXPECT_EQ(guest.playerIndex.Get(), 1);
  ASSERT_TRUE(session.StepUntil([&] { return guest.playerIndex.Get() == 2; }, 20));
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionState, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace
