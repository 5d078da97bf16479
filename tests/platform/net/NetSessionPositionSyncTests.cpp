// Position sync across a session: copies follow their authority through the interpolation delay,
// teleports snap, bad samples are dropped and never relayed, and the kinematic flag stays the synced
// variable's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetPositionSync.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/Transport.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"

namespace {

using engine::Vec3;
using testsupport::NetEntryOf;
using testsupport::NetPacketOf;
using testsupport::NetSessionTest;
using testsupport::NetTestPeer;
using testsupport::NetTestSession;

// The server's object on the host, the client's copy on a guest. It is null for an unknown id and
// the callers do not check, so wait with StepUntilEveryClientHas before using it.
net::NetIdentity* Object(NetTestPeer& peer, std::uint32_t id) {
  return peer.Server().Active() ? peer.Server().FindObject(id) : peer.Client().FindObject(id);
}

Vec3 PositionOn(NetTestPeer& peer, std::uint32_t id) { return Object(peer, id)->GetTransform().Position(); }

// The peer's own clock. A time read on one peer has to be converted before it is compared with
// another's.
double Now(NetTestPeer& peer) { return peer.Engine().unscaledTime; }

// The authority's path: still at x0 until t0, then +speed along x until t1, then still.
struct Line {
  double t0;
  double t1;
  float x0;
  float speed;
  // Clamping the time gives the two still parts without a branch. With t0 = 10, t1 = 12, x0 = 0
  // and speed 2, At(9) is 0, At(11) is 2 and At(13) is 4. The difference is taken in double and
  // narrowed afterwards, which keeps it exact enough for a large clock value.
  float At(double t) const {
    const double clamped = std::min(std::max(t, t0), t1);
    return x0 + speed * static_cast<float>(clamped - t0);
  }
};

using NetSessionPositionSync = NetSessionTest;

TEST_P(NetSessionPositionSync, CopiesFollowAGuestMovingOnALine) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  // Still for 0.2 s, then 2 s at speed 2, ending at x = 4.
  const Line line{Now(owner) + 0.2, Now(owner) + 2.2, 0.0f, 2.0f};
  double worst = 0.0;
  int checked = 0;
  for (int frame = 0; frame < 240; ++frame) {
    // The position is set before the Step that moves the clock on by a frame, so it has to be the
    // path's point at the time after that Step.
    const double next = Now(owner) + 1.0 / 60.0;
    owner.Do([&] { Object(owner, id)->GetTransform().SetPosition({line.At(next), 1.0f, 0.0f}); });
    session.Step();
    // The first half second of movement is not measured, which gives the copies time to settle.
    // The owner has already moved by this point, so skipping does not disturb the path.
    if (Now(owner) < line.t0 + 0.5) continue;
    for (int peer : {0, 2}) {
      NetTestPeer& copy = session.Peer(peer);
      net::PositionSync* sync = Object(copy, id)->GetPositionSync();
      // The moment on the authority's clock that the copy should be showing: its own time, less
      // the offset between the clocks, less the delay. With 5.0 on the clock, an offset of 1.0 and
      // a delay of 0.1 that is 3.9.
      const double shown = Now(copy) - sync->Interpolator().Offset() - sync->interpolationDelay;
      const Vec3 at = PositionOn(copy, id);
      // The largest error is kept and judged once at the end, rather than failing anew in each
      // frame.
      worst = std::max(worst, static_cast<double>(std::fabs(at.x - line.At(shown))));
      EXPECT_NEAR(at.y, 1.0f, 1e-4);
      ++checked;
    }
  }
  // Guards against a loop that measured nothing. 240 frames are 4 s, of which about 3.3 s are
  // measured on two copies, so nearly 400 checks are expected.
  EXPECT_GT(checked, 300);
  // At speed 2, a distance of 0.01 is a timing error of 5 ms, less than a third of a frame.
  EXPECT_LT(worst, 0.01) << "worst distance from the authority's path";
  for (int peer : {0, 2}) EXPECT_NEAR(PositionOn(session.Peer(peer), id).x, line.At(line.t1), 1e-4);
}

TEST_P(NetSessionPositionSync, AHostMovedObjectIsFollowed) {
  NetTestSession session(GetParam(), 2);
  for (int p = 0; p < 2; ++p) session.Peer(p).RegisterItemTemplate();
  ASSERT_TRUE(session.Form());
  const std::uint32_t item = session.SpawnItem(0);
  ASSERT_TRUE(session.StepUntilEveryClientHas(item));
  NetTestPeer& host = session.Host();
  // The last frame is 119, so the object comes to rest at z = 5.95, turned by 119 degrees.
  for (int frame = 0; frame < 120; ++frame) {
    host.Do([&] {
      Object(host, item)->GetTransform().SetPositionAndRotation({0, 0, frame * 0.05f},
                                                                 engine::Quat::Euler(0, frame * 1.0f, 0));
    });
    session.Step();
  }
  // The copy runs behind by the interpolation delay and needs more frames after the last move. The
  // rotation is compared once the position has arrived, as one sample carries both.
  ASSERT_TRUE(session.StepUntil([&] { return std::fabs(PositionOn(session.Guest(1), item).z - 119 * 0.05f) < 1e-4; }));
  EXPECT_LT(engine::Quat::Angle(Object(session.Guest(1), item)->GetTransform().Rotation(), engine::Quat::Euler(0, 119, 0)),
            0.01f);
}

TEST_P(NetSessionPositionSync, TeleportsSnapWithoutAnIntermediatePose) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  float x = 0.0f;
  // Walks 0.02 per frame, except that a jumpTo other than 0 replaces the first step. Teleport() is
  // called before the new position is set, in the same Do, so both belong to one frame.
  auto move = [&](int frames, bool teleportFirst, float jumpTo) {
    for (int f = 0; f < frames; ++f) {
      owner.Do([&] {
        if (f == 0 && jumpTo != 0.0f) {
          if (teleportFirst) Object(owner, id)->GetPositionSync()->Teleport();
          x = jumpTo;
        } else {
          x += 0.02f;
        }
        Object(owner, id)->GetTransform().SetPosition({x, 0, 0});
      });
      session.Step();
      for (int peer : {0, 2}) {
        const float seen = PositionOn(session.Peer(peer), id).x;
        // The walks cover 0 to 1.2, 50 to 51.18 and 100 to 101.18. A copy seen between these
        // stretches was interpolated across a jump, which is what a snap must prevent.
        EXPECT_FALSE(seen > 3.0f && seen < 49.0f) << "peer " << peer << " shows " << seen;
        EXPECT_FALSE(seen > 53.0f && seen < 99.0f) << "peer " << peer << " shows " << seen;
      }
    }
  };
  move(60, false, 0.0f);
  const std::uint8_t counter = Object(owner, id)->GetPositionSync()->TeleportCounter();
  move(60, true, 50.0f);   // a teleport through Teleport()
  // One more, not two: this jump is about as long as the next one, which counts by distance alone,
  // yet the call and the distance together make a single teleport.
  EXPECT_EQ(Object(owner, id)->GetPositionSync()->TeleportCounter(), counter + 1);
  move(60, false, 100.0f);  // a jump over teleportDistance counts as one too
  EXPECT_EQ(Object(owner, id)->GetPositionSync()->TeleportCounter(), counter + 2);
  // The copies still lag behind the last walk; they have to end exactly where the owner stands.
  ASSERT_TRUE(session.StepUntil([&] {
    return std::fabs(PositionOn(session.Host(), id).x - x) < 1e-4 && std::fabs(PositionOn(session.Guest(2), id).x - x) < 1e-4;
  }));
}

TEST_P(NetSessionPositionSync, BadSamplesAreDroppedAndNotRelayed) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  // Gives both copies a known place to stay at. The bad samples aim at other positions, so an
  // accepted one would move them away from 1.
  owner.Do([&] { Object(owner, id)->GetTransform().SetPosition({1, 0, 0}); });
  ASSERT_TRUE(session.StepUntil([&] {
    return std::fabs(PositionOn(session.Host(), id).x - 1.0f) < 1e-4 && std::fabs(PositionOn(session.Guest(2), id).x - 1.0f) < 1e-4;
  }));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto sample = [&](Vec3 position, engine::Quat rotation) {
    net::NetPositionSync s;
    s.networkId = id;
    // Far ahead of the owner's clock, so that only the checks can stop it.
    s.timeMs = static_cast<std::uint32_t>(Now(owner) * 1000.0) + 100000;
    // The current counter, so that the sample does not pass for a teleport.
    s.teleport = Object(owner, id)->GetPositionSync()->TeleportCounter();
    s.position = position;
    s.rotation = rotation;
    // A finished packet with one message in it, ready to be handed straight to a transport without
    // the guest's own PositionSync taking part.
    return NetPacketOf({NetEntryOf(s)});
  };
  // From a guest that does not own the object.
  session.InnerTransport(2)->ClientSend(sample({7, 0, 0}, engine::Quat::Identity()), 1);
  // From the owner, but broken.
  for (auto [position, rotation] : {std::pair{Vec3{nan, 0, 0}, engine::Quat::Identity()},
                                    std::pair{Vec3{inf, 0, 0}, engine::Quat::Identity()},
                                    std::pair{Vec3{1e9f, 0, 0}, engine::Quat::Identity()},
                                    std::pair{Vec3{7, 0, 0}, engine::Quat(0, 0, 0, 0)}}) {
    // Each sample has one defect: not a number, infinite, finite but far too large, and a rotation
    // of length zero. The last has a harmless position, so nothing but the rotation check can stop
    // it.
    session.InnerTransport(1)->ClientSend(sample(position, rotation), 1);
  }
  // The log lines prove that samples of both kinds reached the host. Without this wait the test
  // could pass simply because nothing had arrived yet.
  ASSERT_TRUE(session.StepUntil([&] {
    return session.CountLines("Position sample from a non-owner") >= 1 && session.CountLines("Implausible position sample") >= 1;
  }));
  // Leaves time for the remaining samples, for a relay to guest 2 and for the interpolation delay.
  // The host's copy shows whether a sample was applied, guest 2's whether it was passed on.
  session.Step(30);
  for (int peer : {0, 2}) EXPECT_NEAR(PositionOn(session.Peer(peer), id).x, 1.0f, 1e-4) << peer;
}

TEST_P(NetSessionPositionSync, TheBodysKinematicFlagFollowsTheSyncedValueOnly) {
  NetTestSession session(GetParam(), 2);
  // Registered before the session forms, so that the guest can build this player when the spawn
  // reaches it.
  session.Guest(1).Client().RegisterSpawnTemplate(session.Guest(1).BodyPlayerTemplate());
  ASSERT_TRUE(session.Form());
  NetTestPeer& host = session.Host();
  const std::uint32_t id = host.Do([&] {
    engine::Node* node = host.MakeBodyPlayer();
    host.Server().SetConnectionPlayer(*host.Server().FindConnection(1), *node);
    // Read after SetConnectionPlayer, which spawns the player, and returned through Do for use on
    // the other peers.
    return node->GetComponent<net::NetIdentity>()->networkId;
  });
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  for (int frame = 0; frame < 150; ++frame) {
    // Toggles at frames 0, 15 and so on up to 135, ten times in all, while the owner keeps the
    // object moving. Position sync is thus at work around each change and gets its chance to touch
    // the flag.
    if (frame % 15 == 0) host.PlayerShape(id)->isKinematic = !host.PlayerShape(id)->isKinematic.Get();
    owner.Do([&] { Object(owner, id)->GetTransform().SetPosition({frame * 0.03f, 0, 0}); });
    session.Step();
    for (int peer : {0, 1}) {
      net::NetIdentity* o = Object(session.Peer(peer), id);
      // Compared with the synced value on the same peer, not with the host's: the guest learns of
      // a change later, but its body must agree with what it knows in each frame.
      const bool synced = o->GetNode().GetComponent<testsupport::NetPlayerShape>()->isKinematic.Get();
      EXPECT_EQ(o->GetNode().GetComponent<physics::RigidBody>()->IsKinematic(), synced) << "peer " << peer << " frame " << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionPositionSync, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace
