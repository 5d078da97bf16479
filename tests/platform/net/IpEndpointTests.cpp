/*
 * Checks that IPv4 endpoint text is parsed strictly into a number and a port, formatted back to
 * the same text, and hashed, with malformed text giving an empty optional.
 */
#include "platform/net/socket/IpEndpoint.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using net::IpEndpoint;

TEST(IpEndpoint, ParsesAndFormats) {
  const auto e = IpEndpoint::Parse("127.0.0.3:16500");
  ASSERT_TRUE(e.has_value());
  // The first octet is the most significant byte, whatever the machine's byte order.
  EXPECT_EQ(e->address, 0x7f000003u);
  EXPECT_EQ(e->port, 16500);
  EXPECT_EQ(e->ToString(), "127.0.0.3:16500");
  EXPECT_EQ(e->AddressText(), "127.0.0.3");
  EXPECT_TRUE(e->IsLoopback());
  EXPECT_EQ(IpEndpoint::Parse("0.0.0.0:0")->ToString(), "0.0.0.0:0");
  EXPECT_EQ(IpEndpoint::ParseAddress("255.255.255.255"), 0xffffffffu);
}

TEST(IpEndpoint, RefusesWhatIsNotIpv4) {
  // Leading zeros, surrounding spaces, host names and IPv6 are refused too, so callers must
  // resolve and trim beforehand.
  for (const char* text : {"", "127.0.0.1", "127.0.0:1", "127.0.0.1.1:5", "256.0.0.1:1", "1.2.3.4:65536",
                           "1.2.3.4:-1", "a.b.c.d:1", "01.2.3.4:1", "1.2.3.4:", " 1.2.3.4:1", "1.2.3.4:1 ",
                           "localhost:80", "1..3.4:1", "[::1]:80"}) {
    EXPECT_FALSE(IpEndpoint::Parse(text).has_value()) << text;
  }
  EXPECT_FALSE(IpEndpoint::ParseAddress("not-an-ip").has_value());
  EXPECT_FALSE(IpEndpoint::ParseAddress("1.2.3.4567").has_value());
}

TEST(IpEndpoint, HashesByAddressAndPort) {
  std::unordered_set<IpEndpoint> set;
  set.insert(*IpEndpoint::Parse("127.0.0.3:1"));
  set.insert(*IpEndpoint::Parse("127.0.0.3:1"));
  set.insert(*IpEndpoint::Parse("127.0.0.3:2"));
  set.insert(*IpEndpoint::Parse("127.0.0.4:1"));
  // The repeated endpoint collapses, while a change of port or address alone makes a new element.
  EXPECT_EQ(set.size(), 3u);
}

}  // namespace
