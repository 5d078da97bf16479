// The value codecs: byte layout, strict bools and UTF-8, the string limit, array counts that cannot
// fit, bytes blocks, and the reader's sticky failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/codec/Utf8.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const net::NetWriter& w) { return Bytes(w.Data().begin(), w.Data().end()); }

TEST(NetStableHash, MatchesTheDefinedIds) {
  struct Case {
    std::u16string_view name;
    std::uint16_t id;
  };
  const Case cases[] = {
      {u"CleanUpMessage", 0xb89a},   {u"ScoreMessage", 0x1acc},    {u"NetClientReady", 0xbeb2},
      {u"NetSpawnObject", 0xdcb4},   {u"NetRemoveObject", 0x3609}, {u"NetObjectState", 0x82ac},
      {u"NetInvokeCommand", 0xbf4d}, {u"NetInvokeRemote", 0x1004}, {u"NetPoseBatch", 0xe1c3},
      {u"PlayerController.CmdSetReady", 0xf241}, {u"PlayerController.CmdFlyOtherPlayer", 0x4f7e},
  };
  for (const Case& c : cases) EXPECT_EQ(net::StableHash16(c.name), c.id) << net::NameText(c.name);
  static_assert(net::StableHash16(u"PlayerController", u"RpcGiant") == 0xd81a);
  static_assert(net::StableHash16(u"PlayerController", u"TargetUseEnergy") == 0xdde4);
  static_assert(net::StableHash16(u"PlayerController", u"CmdAddEnergy") == net::StableHash16(u"PlayerController.CmdAddEnergy"));
}

TEST(NetCodec, NumbersAreLittleEndian) {
  net::NetWriter w;
  w.WriteU8(0x01);
  w.WriteU16(0x0302);
  w.WriteInt32(-2);
  w.WriteUInt32(0x07060504u);
  w.WriteUInt64(0x0f0e0d0c0b0a0908ull);
  w.WriteBool(true);
  w.WriteFloat(1.0f);
  // -2 is 0xfffffffe and goes out as fe ff ff ff. 1.0f has the bits 0x3f800000 and ends the block
  // as 00 00 80 3f.
  EXPECT_EQ(Of(w), (Bytes{0x01, 0x02, 0x03, 0xfe, 0xff, 0xff, 0xff, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
                          0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x01, 0x00, 0x00, 0x80, 0x3f}));
  net::NetReader r(w.Data());
  EXPECT_EQ(r.ReadU8(), 0x01);
  EXPECT_EQ(r.ReadU16(), 0x0302);
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_EQ(r.ReadUInt32(), 0x07060504u);
  EXPECT_EQ(r.ReadUInt64(), 0x0f0e0d0c0b0a0908ull);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_EQ(r.ReadFloat(), 1.0f);
  EXPECT_TRUE(r.AtEnd());
}

TEST(NetCodec, FloatsKeepTheirBits) {
  std::uint32_t nanBits = 0x7fc01234u;
  float nan = 0;
  std::memcpy(&nan, &nanBits, 4);
  for (float value : {nan, -0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()}) {
    net::NetWriter w;
    w.WriteFloat(value);
    net::NetReader r(w.Data());
    const float back = r.ReadFloat();
    // Compares bits because == would fail for NaN and would accept 0.0 for -0.0. The low bits set
    // in the NaN show that it is not replaced by a standard one.
    EXPECT_EQ(std::memcmp(&back, &value, 4), 0);
  }
}

TEST(NetCodec, VarUInt32TakesOneByteASevenBitGroupAndOnlyItsOwnForm) {
  struct Case {
    std::uint32_t value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0, {0x00}},
      {127, {0x7f}},
      {128, {0x80, 0x01}},
      {300, {0xac, 0x02}},
      {0xffffffffu, {0xff, 0xff, 0xff, 0xff, 0x0f}},
  };
  for (const Case& c : cases) {
    net::NetWriter w;
    w.WriteVarUInt32(c.value);
    EXPECT_EQ(Of(w), c.bytes) << c.value;
    net::NetReader r(c.bytes);
    EXPECT_EQ(r.ReadVarUInt32(), c.value);
    EXPECT_TRUE(r.AtEnd()) << c.value;
  }
  const Bytes refused[] = {
      {0x80},                          // cut
      {0x80, 0x00},                    // a needless zero group
      {0xff, 0xff, 0xff, 0xff, 0x10},  // past 32 bits
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
  };
  for (const Bytes& b : refused) {
    net::NetReader r(b);
    EXPECT_EQ(r.ReadVarUInt32(), 0u);
    EXPECT_FALSE(r.Ok()) << b.size();
  }
}

TEST(NetCodec, BoolsAreOnlyZeroAndOne) {
  struct Case {
    std::uint8_t byte;
    bool ok;
    bool value;
  };
  // A byte of 2 reads as false and also fails the reader. Callers must look at Ok to tell that
  // from a real false.
  for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, false}, Case{0xff, false, false}}) {
    const Bytes b{c.byte};
    net::NetReader r(b);
    EXPECT_EQ(r.ReadBool(), c.value);
    EXPECT_EQ(r.Ok(), c.ok) << int(c.byte);
  }
}

TEST(NetCodec, StringsTellNullFromEmptyAndCountUtf8Bytes) {
  struct Case {
    std::optional<std::string> text;
    Bytes bytes;
  };
  // The prefix is the byte count plus one, which leaves 0 free for null. The last case is one
  // character in two bytes, so its prefix is 3.
  const Case cases[] = {
      {std::nullopt, {0x00, 0x00}},
      {std::string(), {0x01, 0x00}},
      {std::string("abc"), {0x04, 0x00, 'a', 'b', 'c'}},
      {std::string("\xc3\xa9"), {0x03, 0x00, 0xc3, 0xa9}},
  };
  for (const Case& c : cases) {
    net::NetWriter w;
    EXPECT_TRUE(w.WriteString(c.text));
    EXPECT_EQ(Of(w), c.bytes);
    net::NetReader r(c.bytes);
    EXPECT_EQ(r.ReadString(), c.text);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(NetCodec, StringsOf32768BytesOrMoreAreRefusedBothWays) {
  const std::string longest(32767, 'x');
  net::NetWriter w;
  EXPECT_TRUE(w.WriteString(longest));
  // Two prefix bytes plus 32767 bytes of text. The prefix holds 32768, or 0x8000, written as 00
  // 80.
  ASSERT_EQ(w.Size(), 32769u);
  EXPECT_EQ(w.Data()[0], 0x00);
  EXPECT_EQ(w.Data()[1], 0x80);
  net::NetReader ok(w.Data());
  EXPECT_EQ(ok.ReadString(), longest);
  EXPECT_TRUE(ok.AtEnd());

  net::NetWriter refused;
  EXPECT_FALSE(refused.WriteString(std::string(32768, 'x')));
  EXPECT_TRUE(refused.Failed());
  // A refused string leaves no partial bytes behind, not even its prefix.
  EXPECT_EQ(refused.Size(), 0u);

  // The prefix 0x8001 announces 32768 bytes and they are all supplied, so the limit is the one
  // possible reason for the refusal.
  Bytes tooLong{0x01, 0x80};
  tooLong.resize(2 + 32768, 'x');
  net::NetReader r(tooLong);
  r.ReadString();
  EXPECT_FALSE(r.Ok());

  // The prefix 5 announces four bytes, but two follow.
  const Bytes pastEnd{0x05, 0x00, 'a', 'b'};
  net::NetReader cut(pastEnd);
  cut.ReadString();
  EXPECT_FALSE(cut.Ok());
}

TEST(NetCodec, InvalidUtf8IsRefusedBothWays) {
  // In order: a bad continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a
  // cut sequence, a byte UTF-8 never uses, and a stray continuation byte.
  const std::string cases[] = {"\xc3\x28", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\xff", "a\x80"};
  for (const std::string& text : cases) {
    EXPECT_FALSE(net::IsValidUtf8(text));
    net::NetWriter w;
    EXPECT_FALSE(w.WriteString(text));
    // The texts are at most four bytes long, so the prefix fits in its low byte. It is correct,
    // which leaves the encoding as the only fault.
    Bytes wire{static_cast<std::uint8_t>(text.size() + 1), 0x00};
    wire.insert(wire.end(), text.begin(), text.end());
    net::NetReader r(wire);
    r.ReadString();
    EXPECT_FALSE(r.Ok());
  }
  EXPECT_TRUE(net::IsValidUtf8("\xf0\x9f\x8e\xb5 \xe4\xbd\xa0\xe5\xa5\xbd"));
}

TEST(NetCodec, AFailedReadSticks) {
  const Bytes b{0x01, 0x02, 0x03};
  net::NetReader r(b);
  // Four bytes are wanted and three exist. From then on each read gives its zero or null value,
  // even a one-byte read that would have fitted.
  EXPECT_EQ(r.ReadUInt32(), 0u);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.ReadU8(), 0);
  EXPECT_EQ(r.ReadString(), std::nullopt);
  EXPECT_TRUE(r.ReadBytes().empty());
  EXPECT_EQ(r.Remaining(), 0u);
  // Remaining is 0 after a failure, so it cannot stand in for AtEnd, which also requires that no
  // read failed.
  EXPECT_FALSE(r.AtEnd());
}

TEST(NetCodec, ArrayCounts) {
  using Array = std::optional<std::vector<std::int32_t>>;
  struct Case {
    Bytes bytes;
    bool ok;
    Array value;
  };
  // The count is a signed 32-bit number: fb ff ff ff is -5 and means null, while 0 is an empty
  // array. A count of 2 needs eight bytes, but four follow, so that read fails.
  const Case cases[] = {
      {{0xff, 0xff, 0xff, 0xff}, true, std::nullopt},
      {{0xfb, 0xff, 0xff, 0xff}, true, std::nullopt},  // any negative count is null
      {{0x00, 0x00, 0x00, 0x00}, true, std::vector<std::int32_t>{}},
      {{0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}, true, std::vector<std::int32_t>{7}},
      {{0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}, false, std::nullopt},
      {{0xff, 0xff, 0xff, 0x7f}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    net::NetReader r(c.bytes);
    // Starts with a value that no case expects, so a Read that succeeds without assigning is
    // caught.
    Array value = std::vector<std::int32_t>{99};
    EXPECT_EQ(net::NetCodec<Array>::Read(r, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_TRUE(r.AtEnd());
    }
  }
  net::NetWriter w;
  EXPECT_TRUE(net::NetCodec<Array>::Write(w, std::nullopt));
  EXPECT_EQ(Of(w), (Bytes{0xff, 0xff, 0xff, 0xff}));
}

TEST(NetCodec, BytesBlocks) {
  net::NetWriter w;
  const Bytes payload{9, 8, 7};
  EXPECT_TRUE(w.WriteBytes(payload));
  EXPECT_EQ(Of(w), (Bytes{3, 0, 0, 0, 9, 8, 7}));
  net::NetReader r(w.Data());
  auto block = r.ReadBytes();
  EXPECT_EQ(Bytes(block.begin(), block.end()), payload);
  // A count of -1 is an error for a bytes block, unlike an array, where it means null. The second
  // block announces four bytes and has three.
  for (const Bytes& bad : {Bytes{0xff, 0xff, 0xff, 0xff}, Bytes{0x04, 0, 0, 0, 1, 2, 3}}) {
    net::NetReader br(bad);
    br.ReadBytes();
    EXPECT_FALSE(br.Ok());
  }
}

TEST(NetCodec, EnumerationsPassOutOfRangeValues) {
  enum class Colour : std::int32_t { None = -1, A = 0 };
  net::NetWriter w;
  net::NetCodec<Colour>::Write(w, static_cast<Colour>(1234));
  net::NetReader r(w.Data());
  Colour c = Colour::A;
  EXPECT_TRUE(net::NetCodec<Colour>::Read(r, c));
  // The codec checks no range, so code that receives an enumeration must cope with values that
  // have no name.
  EXPECT_EQ(static_cast<std::int32_t>(c), 1234);
}

}  // namespace
