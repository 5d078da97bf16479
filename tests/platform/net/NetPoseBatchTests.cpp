// The compact pose batch: what each form keeps of a sample, its sizes, the host's re-encoding, and the
// batches a reader refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/sync/PoseBounds.h"
#include "tests/support/NetHex.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::Quat;
using engine::Vec3;
using net::NetPoseBatch;
using net::NetPositionSync;
using net::PoseBounds;
using testsupport::NetHexBytes;

NetPositionSync Sample(Vec3 position, Quat rotation = Quat::Identity(), Vec3 velocity = {}, std::uint32_t id = 3) {
  NetPositionSync s;
  s.networkId = id;
  s.timeMs = 5000;
  s.teleport = 9;
  s.position = position;
  s.rotation = rotation;
  s.velocity = velocity;
  return s;
}

Bytes Encode(const NetPoseBatch& batch) {
  net::NetWriter w;
  EXPECT_TRUE(batch.Write(w));
  return Bytes(w.Data().begin(), w.Data().end());
}

std::optional<NetPoseBatch> Decode(const Bytes& bytes) {
  net::NetReader r(bytes);
  std::optional<NetPoseBatch> batch = NetPoseBatch::Read(r);
  if (!batch || !r.AtEnd()) return std::nullopt;
  return batch;
}

NetPoseBatch BatchOf(std::vector<NetPositionSync> samples, PoseBounds bounds = {}) {
  NetPoseBatch b;
  b.baseMs = 5000;
  b.bounds = bounds;
  b.samples = std::move(samples);
  return b;
}

// One sample through the wire; also its size in bytes.
NetPositionSync RoundTrip(const NetPositionSync& s, std::size_t* size = nullptr, PoseBounds bounds = {}) {
  const Bytes bytes = Encode(BatchOf({s}, bounds));
  if (size != nullptr) *size = bytes.size() - NetPoseBatch::kHeaderSize;
  std::optional<NetPoseBatch> back = Decode(bytes);
  EXPECT_TRUE(back.has_value());
  return back ? back->samples.at(0) : NetPositionSync{};
}

TEST(NetPoseBatch, PositionsKeepTheirCentimetreInEveryForm) {
  const PoseBounds arena = PoseBounds::Around({-18, -30, -13}, {18, 600, 13});
  struct Case {
    const char* name;
    Vec3 position;
    std::size_t size;  // id, flags, position, rotation
    double tolerance;
  };
  const Case cases[] = {
      {"arena floor", {-17.996f, 0.5f, 12.345f}, 1 + 1 + 6 + 4, 0.005},
      {"arena top", {3.0f, 599.99f, -1.0f}, 1 + 1 + 6 + 4, 0.005},
      {"below the box", {0.0f, -45.0f, 0.0f}, 1 + 1 + 9 + 4, 0.005},
      {"lobby spot", {10250.0f, 50.0f, 10250.0f}, 1 + 1 + 9 + 4, 0.0},
      {"park box", {900.004f, 999.996f, 950.37f}, 1 + 1 + 9 + 4, 0.005},
      {"past the long form", {90000.125f, -1.5f, 0.0f}, 1 + 1 + 12 + 4, 0.0},
  };
  for (const Case& c : cases) {
    std::size_t size = 0;
    const NetPositionSync back = RoundTrip(Sample(c.position), &size, arena);
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_NEAR(back.position.x, c.position.x, c.tolerance + 1e-3) << c.name;
    EXPECT_NEAR(back.position.y, c.position.y, c.tolerance + 1e-3) << c.name;
    EXPECT_NEAR(back.position.z, c.position.z, c.tolerance + 1e-3) << c.name;
    EXPECT_EQ(back.networkId, 3u) << c.name;
    EXPECT_EQ(back.timeMs, 5000u) << c.name;
    EXPECT_EQ(back.teleport, 9) << c.name;
  }
  // The park box's faces stay inside it, the lobby spot stays exact.
  EXPECT_GE(RoundTrip(Sample({900.004f, 900.0f, 1000.0f})).position.x, 900.0f);
  EXPECT_EQ(RoundTrip(Sample({10050.0f, 50.0f, 10050.0f})).position, Vec3(10050.0f, 50.0f, 10050.0f));
}

TEST(NetPoseBatch, RotationsTakeFourBytesWithinAFifthOfADegree) {
  const Quat cases[] = {
      Quat::Identity(),
      Quat::Euler(0, 37.3f, 0),
      Quat::Euler(0, 179.9f, 0),
      Quat::Euler(0, -90, 0),
      Quat::Euler(12, 250, -33),
      Quat::Euler(89, 1, 0),
      Quat(-0.5f, 0.5f, -0.5f, 0.5f),
      Quat(0, 0, 0, -1),
  };
  for (const Quat& q : cases) {
    const Quat back = RoundTrip(Sample({}, q)).rotation;
    EXPECT_LT(Quat::Angle(back, q), 0.2f) << q.x << " " << q.y << " " << q.z << " " << q.w;
    EXPECT_NEAR(Quat::Dot(back, back), 1.0f, 1e-5f);
  }
  // An upright heading stays upright: no tilt from the steps.
  for (float yaw : {0.0f, 15.0f, 133.0f, 271.5f}) {
    const Quat back = RoundTrip(Sample({}, Quat::Euler(0, yaw, 0))).rotation;
    EXPECT_EQ(back.x, 0.0f) << yaw;
    EXPECT_EQ(back.z, 0.0f) << yaw;
  }
}

TEST(NetPoseBatch, VelocitiesAreScaledToTheirSizeAndLeftOutWhenStill) {
  struct Case {
    Vec3 velocity;
    std::size_t size;
    float tolerance;
  };
  const Case cases[] = {
      {{0, 0, 0}, 12, 0.0f},
      {{0.001f, 0, -0.003f}, 12, 0.004f},  // under half the finest step: still
      {{0.5f, 0, -0.25f}, 16, 0.004f},
      {{6.0f, -2.0f, 1.0f}, 16, 0.032f},
      {{-3.0f, -40.0f, 0.1f}, 16, 0.25f},
      {{150.0f, 0, 0}, 16, 2.0f},
      {{0, -999.0f, 0}, 16, 2.0f},
  };
  for (const Case& c : cases) {
    std::size_t size = 0;
    const Vec3 back = RoundTrip(Sample({}, Quat::Identity(), c.velocity), &size).velocity;
    EXPECT_EQ(size, c.size) << c.velocity.x << " " << c.velocity.y;
    EXPECT_NEAR(back.x, c.velocity.x, c.tolerance + 1e-6f);
    EXPECT_NEAR(back.y, c.velocity.y, c.tolerance + 1e-6f);
    EXPECT_NEAR(back.z, c.velocity.z, c.tolerance + 1e-6f);
  }
}

TEST(NetPoseBatch, TimesRideOnTheBaseAndADecodedBatchEncodesToTheSameBytes) {
  NetPoseBatch batch = BatchOf({Sample({1.25f, 0.5f, -3.0f}, Quat::Euler(0, 40, 0), {4, 0, 0}, 7),
                                Sample({10100, 50, 10100}, Quat::Euler(0, 180, 0), {}, 300),
                                Sample({99000, 0, 0}, Quat::Euler(5, 6, 7), {0, -20, 0}, 70000)});
  batch.samples[1].timeMs = 5000 - 33;
  batch.samples[2].timeMs = 5000 + 0x7fffffffu;  // the far side of the wrap
  const Bytes bytes = Encode(batch);
  std::optional<NetPoseBatch> back = Decode(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->samples.size(), 3u);
  EXPECT_EQ(back->samples[0].timeMs, 5000u);
  EXPECT_EQ(back->samples[1].timeMs, 5000u - 33);
  EXPECT_EQ(back->samples[2].timeMs, 5000u + 0x7fffffffu);
  EXPECT_EQ(back->samples[1].networkId, 300u);
  EXPECT_EQ(back->samples[2].networkId, 70000u);
  // The host relays what it decoded: the same bytes again.
  EXPECT_EQ(Encode(*back), bytes);
  // Sizes: the base-time sample has no time; the others one and five bytes of it.
  EXPECT_EQ(bytes.size(), NetPoseBatch::kHeaderSize + (1 + 1 + 6 + 4 + 4) + (2 + 1 + 1 + 9 + 4) + (3 + 1 + 5 + 12 + 4 + 4));
}

TEST(NetPoseBatch, AWriterRefusesWhatNoReceiverWouldTake) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<NetPoseBatch> refused = {
      BatchOf({}),
      BatchOf(std::vector<NetPositionSync>(256, Sample({}))),
      BatchOf({Sample({nan, 0, 0})}),
      BatchOf({Sample({}, Quat(0, 0, 0, 0))}),
      BatchOf({Sample({}, Quat(nan, 0, 0, 1))}),
      BatchOf({Sample({}, Quat::Identity(), {0, inf, 0})}),
  };
  for (const NetPoseBatch& b : refused) {
    net::NetWriter w;
    EXPECT_FALSE(b.Write(w)) << b.samples.size();
    EXPECT_EQ(w.Size(), 0u);
  }
  net::NetWriter most;
  EXPECT_TRUE(BatchOf(std::vector<NetPositionSync>(255, Sample({}))).Write(most));
}

TEST(NetPoseBatch, BrokenBatchesAreRefused) {
  const Bytes good = Encode(BatchOf({Sample({1, 2, 3}), Sample({10100, 50, 10100}, Quat::Identity(), {1, 0, 0}, 4)}));
  ASSERT_TRUE(Decode(good));
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)))) << "cut at " << cut;
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Header: base 5000 (88 13 00 00), origin d7 d7 d7.
  const Case cases[] = {
      {"a good one", NetHexBytes("88 13 00 00 d7 d7 d7 01 03 49 00 80 00 80 00 80 ff fd f7 df 00 02 08 38")},
      {"count 0", NetHexBytes("88 13 00 00 d7 d7 d7 00")},
      {"count 200 with one sample", NetHexBytes("88 13 00 00 d7 d7 d7 c8 03 09 00 80 00 80 00 80 00 00 00 c0")},
      {"position form 3", NetHexBytes("88 13 00 00 d7 d7 d7 01 03 39 00 80 00 80 00 80 ff ff 7f c0")},
      {"id of six groups", NetHexBytes("88 13 00 00 d7 d7 d7 01 83 80 80 80 80 00 09 00 80 00 80 00 80 ff ff 7f c0")},
      {"id with a trailing zero group", NetHexBytes("88 13 00 00 d7 d7 d7 01 83 00 09 00 80 00 80 00 80 ff ff 7f c0")},
      {"id past 32 bits", NetHexBytes("88 13 00 00 d7 d7 d7 01 ff ff ff ff 1f 09 00 80 00 80 00 80 ff ff 7f c0")},
      {"rotation code 1023", NetHexBytes("88 13 00 00 d7 d7 d7 01 03 09 00 80 00 80 00 80 ff fd f7 ff")},
      {"velocity code 0", NetHexBytes("88 13 00 00 d7 d7 d7 01 03 49 00 80 00 80 00 80 ff fd f7 df 00 02 08 00")},
  };
  EXPECT_TRUE(Decode(cases[0].bytes));
  for (const Case& c : std::span(cases).subspan(1)) EXPECT_FALSE(Decode(c.bytes)) << c.name;
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(Decode(longer));
}

TEST(NetPoseBatch, SameOnWireIsThePoseAtWirePrecision) {
  const NetPositionSync a = Sample({1.0f, 2.0f, 3.0f}, Quat::Euler(0, 30, 0), {1, 0, 0});
  NetPositionSync b = a;
  b.timeMs += 33;
  b.networkId = 99;
  b.position.x += 0.001f;  // under half a step
  EXPECT_TRUE(NetPoseBatch::SameOnWire(a, b, {}));
  struct Change {
    const char* name;
    void (*apply)(NetPositionSync&);
  };
  const Change changes[] = {
      {"moved a centimetre", [](NetPositionSync& s) { s.position.z += 0.01f; }},
      {"turned", [](NetPositionSync& s) { s.rotation = Quat::Euler(0, 31, 0); }},
      {"stopped", [](NetPositionSync& s) { s.velocity = {}; }},
      {"teleported", [](NetPositionSync& s) { s.teleport = 10; }},
  };
  for (const Change& c : changes) {
    NetPositionSync changed = a;
    c.apply(changed);
    EXPECT_FALSE(NetPoseBatch::SameOnWire(a, changed, {})) << c.name;
  }
}

TEST(PoseBounds, TheBoxIsCentredOnWhatItMustHold) {
  const PoseBounds arena = PoseBounds::Around({-43, -30, -43}, {43, 600, 43});
  EXPECT_EQ(arena.origin[0], -41);
  EXPECT_EQ(arena.origin[1], -5);
  EXPECT_EQ(arena.origin[2], -41);
  EXPECT_EQ(PoseBounds{}, PoseBounds::Around({-10, -10, -10}, {10, 10, 10}));
  const PoseBounds park = PoseBounds::Around({900, 900, 900}, {1000, 1000, 1000});
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LE(park.Origin(axis), 900.0);
    EXPECT_GE(park.Origin(axis) + PoseBounds::kSpan, 1000.0);
  }
  // Out of the origin's reach: the nearest box, whose positions then take the long form.
  EXPECT_EQ(PoseBounds::Around({5000, 0, 0}, {5000, 0, 0}).origin[0], 127);
}

}  // namespace
