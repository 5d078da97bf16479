// Position sync across a session: copies follow their authority through the interpolation delay within
// the wire's steps, a still pose sends keyframes only and heals a loss with them, teleports snap, bad
// batches and samples are dropped and never relayed, and the kinematic flag stays the synced variable's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/Transport.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/NetFaultInjectingTransport.h"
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

// A copy at rest is its authority's pose within the wire's steps.
constexpr float kNear = net::NetPoseBatch::kMaxPositionError;

// The owner's time whose pose a copy shows now. A guest's copy of another guest's object gets the
// samples on the host's clock, moved by the host's shift for the owner's connection.
double ShownOwnerTime(NetTestSession& session, int peer, std::uint32_t id, int ownerConnection) {
  NetTestPeer& copy = session.Peer(peer);
  net::PositionSync* sync = Object(copy, id)->GetPositionSync();
  double shown = Now(copy) - sync->Interpolator().Offset() - sync->interpolationDelay;
  if (peer != 0) {
    const net::NetConnection* owner = session.Host().Server().FindConnection(ownerConnection);
    const std::optional<std::uint32_t> shift = owner != nullptr ? owner->RelayClockShift() : std::nullopt;
    if (shift) shown -= static_cast<std::int32_t>(*shift) / 1000.0;
  }
  return shown;
}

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

TEST_P(NetSessionPositionSync, CopiesFollowAGuestStandingThenMovingOnALine) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  // Standing for longer than a keyframe interval, then off at once: the held sample from just before
  // the start keeps copies from drifting ahead over the gap.
  const Line line{Now(owner) + 2.5, Now(owner) + 4.5, 0.0f, 2.0f};
  double worst = 0.0;
  int early = 0;
  int checked = 0;
  for (int frame = 0; frame < 340; ++frame) {
    const double next = Now(owner) + 1.0 / 60.0;
    owner.Do([&] { Object(owner, id)->GetTransform().SetPosition({line.At(next), 1.0f, 0.0f}); });
    session.Step();
    for (int peer : {0, 2}) {
      NetTestPeer& copy = session.Peer(peer);
      const double shown = ShownOwnerTime(session, peer, id, 1);
      const Vec3 at = PositionOn(copy, id);
      if (shown > line.t0 - 1.5 && shown < line.t0 - 1.0 / 30.0) {
        EXPECT_NEAR(at.x, 0.0f, kNear) << "peer " << peer << " before the start";
        ++early;
      }
      if (Now(owner) < line.t0 + 0.5) continue;
      worst = std::max(worst, static_cast<double>(std::fabs(at.x - line.At(shown))));
      EXPECT_NEAR(at.y, 1.0f, 1e-4);
      ++checked;
    }
  }
  EXPECT_GT(early, 100);
  EXPECT_GT(checked, 300);
  EXPECT_LT(worst, 0.01) << "worst distance from the authority's path";
  for (int peer : {0, 2}) EXPECT_NEAR(PositionOn(session.Peer(peer), id).x, line.At(line.t1), 1e-4);
}

// A walk along a circle, facing its way, with smooth starts and stops: still, on, still for longer than
// a keyframe interval, then on again.
struct Walk {
  static constexpr double kRadius = 8.0;
  static constexpr double kSpeed = 5.0;
  Vec3 centre;
  double start;

  // Metres along the circle at t. While moving, the speed rises over 0.5 s as a half cosine, holds,
  // and falls the same way over the leg's last 0.5 s.
  double Along(double t) const {
    struct Leg {
      double from, to;
    };
    double s = 0.0;
    for (const Leg leg : {Leg{1.0, 3.5}, Leg{5.5, 7.0}}) {
      const double length = leg.to - leg.from;
      const double u = std::clamp(t - start - leg.from, 0.0, length);
      const double rise = std::min(u, 0.5);
      const double cruise = std::clamp(u - 0.5, 0.0, length - 1.0);
      const double fall = std::max(0.0, u - (length - 0.5));
      s += kSpeed * (RampDistance(rise) + cruise + (RampDistance(0.5) - RampDistance(0.5 - fall)));
    }
    return s;
  }
  // Distance over x seconds of a rise from 0 to 1 m/s in 0.5 s.
  static double RampDistance(double x) {
    return 0.5 * (x - std::sin(2.0 * std::numbers::pi * x) / (2.0 * std::numbers::pi));
  }
  Vec3 PositionAt(double t) const {
    const double a = Along(t) / kRadius;
    return centre + Vec3(static_cast<float>(kRadius * std::cos(a)), 0.0f, static_cast<float>(kRadius * std::sin(a)));
  }
  engine::Quat RotationAt(double t) const {
    const double a = Along(t) / kRadius;
    const double yaw = std::atan2(-std::sin(a), std::cos(a)) * 180.0 / std::numbers::pi;
    return engine::Quat::Euler(0.0f, static_cast<float>(yaw), 0.0f);
  }
};

class NetSessionWalk : public ::testing::TestWithParam<std::tuple<testsupport::NetTransportKind, Vec3>> {};

TEST_P(NetSessionWalk, CopiesFollowAWalkWithinTwoCentimetres) {
  NetTestSession session(std::get<0>(GetParam()), 3);
  ASSERT_TRUE(session.Form());
  const Vec3 centre = std::get<1>(GetParam());
  const std::uint32_t id = session.SpawnPlayer(1, centre);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  const Walk walk{centre, Now(owner) + 0.2};
  double worst = 0.0;
  float worstAngle = 0.0f;
  int checked = 0;
  for (int frame = 0; frame < 480; ++frame) {
    const double next = Now(owner) + 1.0 / 60.0;
    owner.Do([&] { Object(owner, id)->GetTransform().SetPositionAndRotation(walk.PositionAt(next), walk.RotationAt(next)); });
    session.Step();
    if (Now(owner) < walk.start + 0.5) continue;
    for (int peer : {0, 2}) {
      const double shown = ShownOwnerTime(session, peer, id, 1);
      const engine::Transform& t = Object(session.Peer(peer), id)->GetTransform();
      worst = std::max(worst, static_cast<double>(engine::Vec3::Distance(t.Position(), walk.PositionAt(shown))));
      worstAngle = std::max(worstAngle, engine::Quat::Angle(t.Rotation(), walk.RotationAt(shown)));
      ++checked;
    }
  }
  EXPECT_GT(checked, 700);
  EXPECT_LT(worst, 0.02) << "worst distance from the owner's path";
  EXPECT_LT(worstAngle, 0.5f) << "worst heading difference, degrees";
}

INSTANTIATE_TEST_SUITE_P(
    TransportsAndPlaces, NetSessionWalk,
    ::testing::Combine(testsupport::NetAllTransports(),
                       ::testing::Values(Vec3{0.0f, 1.0f, 0.0f}, Vec3{10100.0f, 50.0f, 10100.0f})),
    [](const ::testing::TestParamInfo<std::tuple<testsupport::NetTransportKind, Vec3>>& info) {
      return std::string(testsupport::NetTransportKindName(std::get<0>(info.param))) +
             (std::get<1>(info.param).x > 1000.0f ? "_FarOut" : "_Arena");
    });

TEST_P(NetSessionPositionSync, AHostMovedObjectIsFollowed) {
  NetTestSession session(GetParam(), 2);
  for (int p = 0; p < 2; ++p) session.Peer(p).RegisterItemTemplate();
  ASSERT_TRUE(session.Form());
  const std::uint32_t item = session.SpawnItem(0);
  ASSERT_TRUE(session.StepUntilEveryClientHas(item));
  NetTestPeer& host = session.Host();
  for (int frame = 0; frame < 120; ++frame) {
    host.Do([&] {
      Object(host, item)->GetTransform().SetPositionAndRotation({0, 0, frame * 0.05f},
                                                                 engine::Quat::Euler(0, frame * 1.0f, 0));
    });
    session.Step();
  }
  ASSERT_TRUE(session.StepUntil([&] { return std::fabs(PositionOn(session.Guest(1), item).z - 119 * 0.05f) < kNear; }));
  EXPECT_LT(engine::Quat::Angle(Object(session.Guest(1), item)->GetTransform().Rotation(), engine::Quat::Euler(0, 119, 0)),
            net::NetPoseBatch::kMaxRotationError);
}

TEST_P(NetSessionPositionSync, TeleportsSnapWithoutAnIntermediatePose) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  float x = 0.0f;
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
        EXPECT_FALSE(seen > 3.0f && seen < 49.0f) << "peer " << peer << " shows " << seen;
        EXPECT_FALSE(seen > 53.0f && seen < 99.0f) << "peer " << peer << " shows " << seen;
      }
    }
  };
  move(60, false, 0.0f);
  const std::uint8_t counter = Object(owner, id)->GetPositionSync()->TeleportCounter();
  move(60, true, 50.0f);   // a teleport through Teleport()
  EXPECT_EQ(Object(owner, id)->GetPositionSync()->TeleportCounter(), counter + 1);
  move(60, false, 100.0f);  // a jump over teleportDistance counts as one too
  EXPECT_EQ(Object(owner, id)->GetPositionSync()->TeleportCounter(), counter + 2);
  ASSERT_TRUE(session.StepUntil([&] {
    return std::fabs(PositionOn(session.Host(), id).x - x) < kNear && std::fabs(PositionOn(session.Guest(2), id).x - x) < kNear;
  }));
}

// A batch entry written by hand: the header, then each sample as given.
std::vector<std::uint8_t> HandBatch(std::uint32_t baseMs, std::uint8_t count,
                                    const std::vector<std::vector<std::uint8_t>>& samples) {
  net::NetWriter w;
  w.WriteU16(net::NetPoseBatch::kId);
  w.WriteUInt32(baseMs);
  for (int axis = 0; axis < 3; ++axis) w.WriteU8(static_cast<std::uint8_t>(net::PoseBounds{}.origin[axis]));
  w.WriteU8(count);
  for (const auto& sample : samples) w.WriteRaw(sample);
  return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
}

// A sample in the float form, which can carry what no sender writes.
std::vector<std::uint8_t> FloatFormSample(std::uint32_t id, std::uint8_t teleport, Vec3 position) {
  net::NetWriter w;
  w.WriteVarUInt32(id);
  w.WriteU8(static_cast<std::uint8_t>(0x20 | (teleport & 0x0f)));
  w.WriteVec3(position);
  w.WriteUInt32(0xdff7fdffu);  // identity
  return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
}

TEST_P(NetSessionPositionSync, BadBatchesAndSamplesAreDroppedAndNotRelayed) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  NetTestPeer& owner = session.Guest(1);
  owner.Do([&] { Object(owner, id)->GetTransform().SetPosition({1, 0, 0}); });
  ASSERT_TRUE(session.StepUntil([&] {
    return std::fabs(PositionOn(session.Host(), id).x - 1.0f) < 1e-4 && std::fabs(PositionOn(session.Guest(2), id).x - 1.0f) < 1e-4;
  }));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Far ahead of the owner's clock, so that only the checks can stop them.
  const auto ahead = static_cast<std::uint32_t>(Now(owner) * 1000.0) + 100000;
  const std::uint8_t teleport = Object(owner, id)->GetPositionSync()->TeleportCounter();
  auto batchOf = [&](std::vector<net::NetPositionSync> samples) {
    net::NetPoseBatch b;
    b.baseMs = ahead;
    b.samples = std::move(samples);
    return NetEntryOf(b);
  };
  auto sample = [&](std::uint32_t networkId, Vec3 position, Vec3 velocity = {}) {
    net::NetPositionSync s;
    s.networkId = networkId;
    s.timeMs = ahead;
    s.teleport = teleport;
    s.position = position;
    s.rotation = engine::Quat::Identity();
    s.velocity = velocity;
    return s;
  };
  // From a guest that does not own the object.
  session.InnerTransport(2)->ClientSend(NetPacketOf({batchOf({sample(id, {7, 0, 0})})}), 1);
  // From the owner, but broken: whole batches refused ...
  const std::vector<std::uint8_t> good = batchOf({sample(id, {7, 0, 0})});
  const std::vector<std::vector<std::uint8_t>> broken = {
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // truncated
      HandBatch(ahead, 0, {}),                                   // no samples
      HandBatch(ahead, 3, {FloatFormSample(id, teleport, {7, 0, 0})}),
  };
  for (const auto& entry : broken) session.InnerTransport(1)->ClientSend(NetPacketOf({entry}), 1);
  // ... and samples refused one by one, the rest of their batch taken.
  for (Vec3 position : {Vec3{nan, 0, 0}, Vec3{inf, 0, 0}, Vec3{1e9f, 0, 0}}) {
    session.InnerTransport(1)->ClientSend(NetPacketOf({HandBatch(ahead, 1, {FloatFormSample(id, teleport, position)})}), 1);
  }
  session.InnerTransport(1)->ClientSend(NetPacketOf({batchOf({sample(id, {7, 0, 0}, {3000, 0, 0})})}), 1);
  session.InnerTransport(1)->ClientSend(NetPacketOf({batchOf({sample(9999, {7, 0, 0}), sample(id, {2, 0, 0})})}), 1);
  ASSERT_TRUE(session.StepUntil([&] {
    return session.CountLines("Position sample from a non-owner") >= 1 && session.CountLines("Implausible position sample") >= 1 &&
           session.CountLines("Rejected message") >= 1 && session.CountLines("Position sample for an unknown object") >= 1;
  }));
  // The one good sample came through, to the host and on to the other guest; nothing else moved them.
  ASSERT_TRUE(session.StepUntil([&] {
    return std::fabs(PositionOn(session.Host(), id).x - 2.0f) < 1e-4 && std::fabs(PositionOn(session.Guest(2), id).x - 2.0f) < 1e-4;
  }));
  session.Step(30);
  for (int peer : {0, 2}) EXPECT_NEAR(PositionOn(session.Peer(peer), id).x, 2.0f, 1e-4) << peer;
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

// Over the in-memory hub, each peer's transport wrapped to count and, for the owner, to lose.
TEST(NetSessionPoseTraffic, StillPosesSendKeyframesMovesGoInOneBatchAndKeyframesHealALoss) {
  std::vector<testsupport::FaultInjectingTransport*> wraps(3, nullptr);
  NetTestSession session(testsupport::NetTransportKind::Memory, 3, [&](std::shared_ptr<net::Transport> inner, int peer) {
    auto w = std::make_shared<testsupport::FaultInjectingTransport>(inner, 7 + static_cast<std::uint64_t>(peer));
    wraps[static_cast<std::size_t>(peer)] = w.get();
    return w;
  });
  for (int p = 0; p < 3; ++p) session.Peer(p).RegisterItemTemplate();
  ASSERT_TRUE(session.Form());
  const std::uint32_t player = session.SpawnPlayer(1);
  const std::uint32_t item = session.SpawnItem(1, {0, 0, 3});
  ASSERT_NE(session.SpawnPlayer(2), 0u);
  ASSERT_TRUE(session.StepUntilEveryClientHas(player) && session.StepUntilEveryClientHas(item));
  NetTestPeer& owner = session.Guest(1);
  NetTestPeer& host = session.Host();
  int taken = 0;
  host.Do([&] {
    Object(host, player)->GetPositionSync()->SetSampleFilter([&](net::NetPositionSync&) {
      ++taken;
      return true;
    });
  });
  session.Step(60);

  // Standing: a keyframe a second.
  taken = 0;
  session.Step(180);
  EXPECT_GE(taken, 2);
  EXPECT_LE(taken, 4);

  // Moving: every sample, both objects' in one batch a frame on each leg.
  taken = 0;
  const testsupport::NetTrafficStats sentBefore = wraps[1]->sent;
  const testsupport::NetTrafficStats receivedBefore = wraps[2]->received;
  float x = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    x += 0.05f;
    owner.Do([&] {
      Object(owner, player)->GetTransform().SetPosition({x, 0, 0});
      Object(owner, item)->GetTransform().SetPosition({x, 0, 3});
    });
    session.Step();
  }
  EXPECT_GE(taken, 59);
  EXPECT_LE(taken, 62);
  const long long sentPackets = wraps[1]->sent.packets[1] - sentBefore.packets[1];
  const long long sentBytes = wraps[1]->sent.bytes[1] - sentBefore.bytes[1];
  const long long receivedPackets = wraps[2]->received.packets[1] - receivedBefore.packets[1];
  const long long receivedBytes = wraps[2]->received.bytes[1] - receivedBefore.bytes[1];
  EXPECT_NEAR(static_cast<double>(sentPackets), 60.0, 2.0);
  EXPECT_NEAR(static_cast<double>(receivedPackets), 60.0, 2.0);
  // One entry of two samples: framing, id and header (12), then 16 bytes a sample (17 relayed, with
  // its time), and once the two poses held before the move (13 each); two entries would take 12 more.
  EXPECT_LE(sentBytes, sentPackets * (12 + 2 * 16) + 2 * 13);
  EXPECT_LE(receivedBytes, receivedPackets * (12 + 2 * 17) + 2 * 13);

  // The last moves and the stop are lost (the copies extrapolate 0.6 m and hold); the next keyframe
  // brings them there.
  wraps[1]->faults[1].loss = 1.0;
  for (int frame = 0; frame < 40; ++frame) {
    x += 0.05f;
    owner.Do([&] { Object(owner, player)->GetTransform().SetPosition({x, 0, 0}); });
    session.Step();
  }
  session.Step(20);
  wraps[1]->faults[1].loss = 0.0;
  for (int peer : {0, 2}) EXPECT_GT(std::fabs(PositionOn(session.Peer(peer), player).x - x), 0.2f) << peer;
  int frames = 0;
  ASSERT_TRUE(session.StepUntil([&] {
    ++frames;
    return std::fabs(PositionOn(session.Host(), player).x - x) < kNear &&
           std::fabs(PositionOn(session.Guest(2), player).x - x) < kNear;
  }));
  EXPECT_LE(frames, 75) << "a keyframe interval and the interpolation delay";
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionPositionSync, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace
