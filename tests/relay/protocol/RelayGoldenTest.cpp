// The golden table of the relay protocol: each packet encodes to its bytes and its bytes decode back to
// the same packet, for the codec the device and the development relay share.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/RelayPacketFormat.h"
#include "relay/protocol/VTRReader.h"
#include "relay/protocol/VTRWriter.h"
#include "tests/support/RelayGoldenPackets.h"
#include "tests/support/RelayHex.h"

namespace {

using relay::RelayPacket;
using Bytes = std::vector<std::uint8_t>;

Bytes Hex(const std::string& text) { return testsupport::RelayHex(text); }

// Showing the key matters for the comparison: by default Describe redacts it, and a wrongly
// decoded key would then look the same as the right one.
std::string Describe(const RelayPacket& packet) {
  return relay::RelayPacketFormat::Describe(packet, relay::KeyDisplay::Shown);
}

TEST(RelayGolden, EveryPacketEncodesToItsBytesAndDecodesBack) {
  for (const auto& row : testsupport::RelayGoldenRows()) {
    SCOPED_TRACE(row.name);
    const Bytes& expected = row.bytes;
    EXPECT_EQ(relay::RelayPacketCodec::Encode(row.packet), expected);

    // The receiver is part of decoding, because data sent to a host carries a sender id that the
    // same packet to a guest lacks.
    const auto decoded = relay::RelayPacketCodec::Decode(expected, row.receiver);
    ASSERT_TRUE(decoded.packet.has_value()) << decoded.error;
    EXPECT_EQ(decoded.op, expected.front());
    EXPECT_EQ(Describe(*decoded.packet), Describe(row.packet));
  }
}

TEST(RelayGolden, PunchDatagrams) {
  std::uint8_t buffer[32];
  relay::VTRWriter w(buffer);
  relay::RelayPacketCodec::WritePunchRequest(w, {"tok"});
  // A true flag as 01, the number of UTF-16 units as a little-endian int, then two bytes for each
  // unit: 1 + 4 + 3 * 2 = 11 bytes. Written() covers just these, not the whole buffer.
  EXPECT_EQ(Bytes(w.Written().begin(), w.Written().end()), Hex("01 03 00 00 00 74 00 6f 00 6b 00"));

  std::string error;
  const auto request = relay::RelayPacketCodec::ReadPunchRequest(Hex("01 03 00 00 00 74 00 6f 00 6b 00"), error);
  ASSERT_TRUE(request.has_value()) << error;
  EXPECT_EQ(request->token, "tok");
  // The hole punch [01] and the keep-alive [00] are not requests.
  EXPECT_FALSE(relay::RelayPacketCodec::ReadPunchRequest(Hex("01"), error).has_value());
  // Both are single bytes, so neither holds the token that a request needs.
  EXPECT_FALSE(relay::RelayPacketCodec::ReadPunchRequest(Hex("00"), error).has_value());
}

TEST(RelayGolden, StringsThatGoOutAsNoText) {
  const char* const texts[] = {"", "   ", "\xe3\x80\x80\t"};  // U+3000 and a tab are White_Space
  for (const char* text : texts) {
    std::uint8_t buffer[16];
    relay::VTRWriter w(buffer);
    w.WriteString(std::string_view(text));
    // Blank text is written as a bare count of 0, so its spaces do not survive the trip.
    EXPECT_EQ(Bytes(w.Written().begin(), w.Written().end()), Hex("00 00 00 00")) << text;
    relay::VTRReader r(w.Written());
    // A count of 0 reads back as no text, the same result that a failed read gives. Failed() is
    // what tells the two apart.
    EXPECT_EQ(r.ReadString(), std::nullopt);
    EXPECT_FALSE(r.Failed());
  }
  std::uint8_t buffer[16];
  relay::VTRWriter w(buffer);
  w.WriteString(std::nullopt);
  EXPECT_EQ(Bytes(w.Written().begin(), w.Written().end()), Hex("00 00 00 00"));
}

TEST(RelayGolden, StringsInUtf16) {
  struct Case {
    const char* utf8;
    const char* hex;
  };
  // The count is in UTF-16 units, not bytes or characters: two bytes of UTF-8 give one unit for
  // the first text, while the second needs a pair. U+1F600 less 0x10000 is 0xF600, which splits
  // into d83d and de00, each sent with its low byte first.
  const Case cases[] = {
      {"\xc3\xa9", "01 00 00 00 e9 00"},                 // é
      {"\xf0\x9f\x98\x80", "02 00 00 00 3d d8 00 de"},   // U+1F600, a surrogate pair
  };
  for (const auto& c : cases) {
    std::uint8_t buffer[16];
    relay::VTRWriter w(buffer);
    w.WriteString(std::string_view(c.utf8));
    EXPECT_EQ(Bytes(w.Written().begin(), w.Written().end()), Hex(c.hex));
    relay::VTRReader r(w.Written());
    EXPECT_EQ(r.ReadString(), std::string(c.utf8));
  }
  // A flag byte need not be exactly 1 to read as true.
  const Bytes boolByte = Hex("02");
  relay::VTRReader r(boolByte);
  EXPECT_TRUE(r.ReadBool());
}

TEST(RelayGolden, Bodies) {
  struct Case {
    const char* json;
    const char* body;
  };
  const Case cases[] = {
      {"[]", "AgAAAB+LCAAAAAAAAgOLjgUAKbtMDQIAAAA="},
      {R"({"Address":"127.0.0.2","Port":7777,"EndpointPort":8080})",
       "NwAAAB+LCAAAAAAAAgOrVnJMSSlKLS5WslIyNDLXMwBCIyUdpYD8ohIlK3Mg0FFyzUspyM/MK4GIWRhYGNQCAOFEmg83AAAA"},
  };
  for (const auto& c : cases) {
    // Encode must match this text exactly, so a compressor or level that packs differently fails
    // here even if its output inflates to the same JSON.
    EXPECT_EQ(relay::RelayBody::Encode(c.json), c.body);
    const auto decoded = relay::RelayBody::Decode(c.body);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, c.json);
  }
}

}  // namespace
