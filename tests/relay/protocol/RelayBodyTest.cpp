#include "relay/protocol/RelayBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using relay::RelayBody;

// Writes the lowest byte first: 2 becomes 02 00 00 00. The cast to unsigned makes the shifts of -1
// well defined and gives ff four times.
std::string LengthPrefix(std::int32_t n) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return out;
}

// The raw bytes of a good body of `json`: length prefix, then the gzip stream.
std::string RawBody(const std::string& json) { return *RelayBody::Base64Decode(RelayBody::Encode(json)).value; }

std::string WithLength(const std::string& raw, std::int32_t n) { return LengthPrefix(n) + raw.substr(4); }

TEST(RelayBody, RefusesBadBodies) {
  // The text is two bytes long, so the right length is 2 and the cases with 3 and 1 miss it by one
  // in each direction.
  const std::string good = RawBody("[]");
  struct Case {
    const char* name;
    std::string text;
  };
  // A gzip stream ends in an eight-byte trailer with checksum and size: the truncated case loses
  // five of those bytes, the bad one has its last byte changed. The overlong text has a length
  // divisible by 4, so it is still well-formed Base64 and its size is what counts against it.
  const Case cases[] = {
      {"not Base64", "@@@@"},
      {"unpadded", "AgAAAB+LCAAAAAAAAgOLjgUAKbtMDQIAAAA"},
      {"padding inside", "Ag==AB+LCAAAAAAAAgOLjgUAKbtMDQIAAAA="},
      {"too short for its length", RelayBody::Base64Encode("\x02")},
      {"N -1", RelayBody::Base64Encode(WithLength(good, -1))},
      {"N larger than inflated", RelayBody::Base64Encode(WithLength(good, 3))},
      {"N smaller than inflated", RelayBody::Base64Encode(WithLength(good, 1))},
      {"N 2^31-1", RelayBody::Base64Encode(WithLength(good, 0x7fffffff))},
      {"N past 4 MiB", RelayBody::Base64Encode(WithLength(good, (4 << 20) + 1))},
      {"truncated stream", RelayBody::Base64Encode(good.substr(0, good.size() - 5))},
      {"bad trailer", RelayBody::Base64Encode(good.substr(0, good.size() - 1) + "\x01")},
      {"not gzip", RelayBody::Base64Encode(LengthPrefix(2) + "[]")},
      {"bytes after the stream", RelayBody::Base64Encode(good + "x")},
      {"not UTF-8", RelayBody::Encode("[\"\xc3\x28\"]")},
      {"longer than 8 MiB", std::string((8u << 20) + 4, 'A')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = RelayBody::Decode(c.text);
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(RelayBody, ReadsEveryGzipMemberAgainstTheOneLength) {
  const std::string first = RawBody("[{\"serverId\":").substr(4);
  const std::string second = RawBody("\"AB12\"}").substr(4);
  const std::string third = RawBody("]").substr(4);
  const std::string members = first + second + third;
  const auto whole = RelayBody::Decode(RelayBody::Base64Encode(LengthPrefix(21) + members));
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_EQ(*whole.value, "[{\"serverId\":\"AB12\"}]");
  // The length still counts all members, and a cut last member still fails.
  EXPECT_FALSE(RelayBody::Decode(RelayBody::Base64Encode(LengthPrefix(13) + members)));
  EXPECT_FALSE(RelayBody::Decode(RelayBody::Base64Encode(LengthPrefix(22) + members)));
  EXPECT_FALSE(RelayBody::Decode(RelayBody::Base64Encode(LengthPrefix(21) + members.substr(0, members.size() - 3))));
}

TEST(RelayBody, IgnoresWhiteSpaceInTheBase64) {
  const auto decoded = RelayBody::Decode(" AgAAAB+LCAAA\r\nAAAAAgOLjgUAKbtMDQIAAAA=\n");
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(*decoded.value, "[]");
}

TEST(RelayBody, RoundTripsLargeBodies) {
  std::string json = "[";
  // The comma goes before each number but the first. The text comes to 148891 bytes, well inside
  // the 4 MiB limit.
  for (int i = 0; i < 20000; ++i) json += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
  json += "]";
  const auto decoded = RelayBody::Decode(RelayBody::Encode(json));
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(*decoded.value, json);
}

// The codec does not judge the JSON: an empty text passes here, while JsonUtilityHelper refuses it
// as no array.
TEST(RelayBody, EmptyJsonTextIsAllowedByTheCodec) {
  const auto decoded = RelayBody::Decode(RelayBody::Encode(""));
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(*decoded.value, "");
}

}  // namespace
