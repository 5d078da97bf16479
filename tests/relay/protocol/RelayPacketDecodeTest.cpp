// Decoding outside packets: cut packets fail with a reason, extra bytes are ignored, and op codes this
// system does not act on decode as unknown.
#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/RelayPacketFormat.h"
#include "tests/support/RelayGoldenPackets.h"
#include "tests/support/RelayHex.h"

namespace {

using relay::PacketReceiver;
using relay::RelayPacketCodec;

TEST(RelayPacketDecode, EveryGoldenPacketCutShortFails) {
  for (const auto& row : testsupport::RelayGoldenRows()) {
    SCOPED_TRACE(row.name);
    // The cuts run from the empty packet up to one byte short of the whole.
    for (std::size_t cut = 0; cut < row.bytes.size(); ++cut) {
      const std::vector<std::uint8_t> prefix(row.bytes.begin(), row.bytes.begin() + static_cast<long>(cut));
      const auto decoded = RelayPacketCodec::Decode(prefix, row.receiver);
      // std::get throws on a packet of another type, so it is reached just for the two rows known
      // by name to be joins with an address.
      const auto* join = row.name == std::string("join direct") || row.name == std::string("join relay")
                             ? &std::get<relay::JoinServerPacket>(row.packet)
                             : nullptr;
      // A join cut right after its flag is the fallback form, which is a whole packet.
      if (join && cut == 14) {
        ASSERT_TRUE(decoded.packet.has_value());
        EXPECT_FALSE(std::get<relay::JoinServerPacket>(*decoded.packet).hasAddress);
        continue;
      }
      EXPECT_FALSE(decoded.packet.has_value()) << "cut at " << cut;
      EXPECT_FALSE(decoded.error.empty()) << "cut at " << cut;
    }
  }
}

TEST(RelayPacketDecode, BytesAfterTheLastFieldAreIgnored) {
  for (const auto& row : testsupport::RelayGoldenRows()) {
    SCOPED_TRACE(row.name);
    // Bytes after a fallback join are read as its address.
    if (row.name == std::string("join fallback")) continue;
    std::vector<std::uint8_t> longer = row.bytes;
    // Three bytes are too few for an int field, and none of them may change what was read before.
    longer.insert(longer.end(), {0xff, 0x00, 0x7f});
    const auto decoded = RelayPacketCodec::Decode(longer, row.receiver);
    ASSERT_TRUE(decoded.packet.has_value()) << decoded.error;
    EXPECT_EQ(relay::RelayPacketFormat::Describe(*decoded.packet), relay::RelayPacketFormat::Describe(row.packet));
  }
}

TEST(RelayPacketDecode, OpsThisSystemDoesNotActOnAreUnknown) {
  for (const int op : {0, 1, 4, 15, 16, 19, 22, 199, 255}) {
    // The bytes after the op match no layout, yet decoding succeeds: an unknown op is kept by
    // number and its content is not checked.
    const std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(op), 1, 2, 3};
    const auto decoded = RelayPacketCodec::Decode(bytes, PacketReceiver::Host);
    ASSERT_TRUE(decoded.packet.has_value()) << op;
    ASSERT_TRUE(std::holds_alternative<relay::UnknownPacket>(*decoded.packet)) << op;
    EXPECT_EQ(std::get<relay::UnknownPacket>(*decoded.packet).op, op);
  }
  const auto empty = RelayPacketCodec::Decode({}, PacketReceiver::Guest);
  EXPECT_FALSE(empty.packet.has_value());
  // The op is a signed int, so -1 for a packet without any bytes cannot be mistaken for op 255.
  EXPECT_EQ(empty.op, -1);
}

TEST(RelayPacketDecode, GetDataToAHostNeedsTheSenderId) {
  // The block has length 2 and its two bytes, and then the packet ends. That is complete for a
  // guest, but a host expects the sender's id behind the block.
  const auto toGuestForm = testsupport::RelayHex("06 02 00 00 00 9a b8");
  EXPECT_FALSE(RelayPacketCodec::Decode(toGuestForm, PacketReceiver::Host).packet.has_value());
  EXPECT_TRUE(RelayPacketCodec::Decode(toGuestForm, PacketReceiver::Guest).packet.has_value());
}

TEST(RelayPacketDecode, FieldsWithOutsideCountsFail) {
  struct Case {
    const char* name;
    const char* hex;
  };
  // Counts are checked against the bytes that are left: length 9 has six behind it, and two units
  // of key need four bytes but find three. A count of 0x7fffffff units would take 2^32 - 2 bytes,
  // which turns into -2 in a signed 32-bit size, so it must be refused before such a sum can
  // matter.
  const Case cases[] = {
      {"send data length -1", "03 ff ff ff ff 00 00 00 00"},
      {"send data length past the end", "03 09 00 00 00 9a b8 00 00 00 00"},
      {"room code count -1", "0a ff ff ff ff"},
      {"room code count 0x7fffffff", "0a ff ff ff 7f 41 00"},
      {"auth key odd length", "0e 02 00 00 00 41 00 42"},
      {"direct ip without its flag", "15 00 00 00 00 01 00 00 00"},
  };
  for (const auto& c : cases) {
    const auto decoded = RelayPacketCodec::Decode(testsupport::RelayHex(c.hex), PacketReceiver::Host);
    EXPECT_FALSE(decoded.packet.has_value()) << c.name;
    EXPECT_FALSE(decoded.error.empty()) << c.name;
  }
}

TEST(RelayPacketFormat, RedactsTheKey) {
  const relay::RelayPacket packet = relay::AuthenticationResponsePacket{"Demo Relay Word"};
  // Without a KeyDisplay argument the key is hidden, so a call that does not ask for it cannot put
  // it into a log.
  const std::string text = relay::RelayPacketFormat::Describe(packet);
  EXPECT_EQ(text.find("Demo"), std::string::npos);
  EXPECT_NE(text.find("<redacted>"), std::string::npos);
}

}  // namespace
