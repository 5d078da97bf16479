/*
 * Checks what the device accepts about relay and network addresses before it uses them. Settings
 * come from a JSON file or text and yield either a value or an error. An address the device is
 * sent to must have a plausible host and two usable ports, and the device's own address is taken
 * from a setting or found automatically.
 */
#include "relay/VantorTransportSettings.h"

#include <gtest/gtest.h>

#include "relay/LocalAddress.h"
#include "relay/RelayAddressCheck.h"


namespace {

using relay::VantorTransportSettings;

TEST(VantorTransportSettings, TheLocalPlaySampleLoads) {
  const auto settings = VantorTransportSettings::Load(std::string(MURLO_SOURCE_DIR) + "/relay/settings/local-play.json");
  // The sample is read from the source tree, so an edit to that file can fail this test. The
  // assert stops before value is used when loading failed.
  ASSERT_TRUE(settings) << settings.error;
  EXPECT_EQ(settings.value->serverIP, "127.0.0.1");
  EXPECT_EQ(settings.value->serverPort, 7777);
  EXPECT_EQ(settings.value->maxServerPlayers, 6);
  EXPECT_TRUE(settings.value->authenticationKey.empty());
}

TEST(VantorTransportSettings, MissingKeysKeepDefaultsAndBadValuesFail) {
  const auto partial = VantorTransportSettings::FromJson(R"({"serverIP":"10.0.0.2","region":3,"relayAllowList":["a"]})");
  ASSERT_TRUE(partial) << partial.error;
  EXPECT_EQ(partial.value->serverIP, "10.0.0.2");
  EXPECT_EQ(partial.value->region, relay::VTRRegions::Europe);
  EXPECT_EQ(partial.value->endpointServerPort, 8080);
  EXPECT_DOUBLE_EQ(partial.value->joinTimeout, 10.0);
  EXPECT_EQ(partial.value->relayAllowList, std::vector<std::string>{"a"});
  // One bad value fails the whole text instead of falling back to its default. Types are not
  // converted: a port in quotes or 1 for a flag is refused, and 70000 is past the highest port,
  // 65535.
  for (const char* bad : {"[]", "{", R"({"serverPort":70000})", R"({"serverPort":"7777"})", R"({"region":7})",
                          R"({"joinTimeout":-1})", R"({"useNATPunch":1})", R"({"relayAllowList":[1]})"}) {
    EXPECT_FALSE(VantorTransportSettings::FromJson(bad)) << bad;
  }
}

TEST(RelayAddressCheck, AddressesTheDeviceMayBeSentTo) {
  struct Case {
    const char* address;
    std::uint16_t port;
    std::uint16_t endpointPort;
    bool valid;
  };
  const Case cases[] = {
      {"127.0.0.2", 7777, 8080, true},   {"relay.example.org", 7777, 8080, true}, {"relay-1", 1, 65535, true},
      {"127.0.0.2", 0, 8080, false},     {"127.0.0.2", 7777, 0, false},           {"", 7777, 8080, false},
      {"1.2.3.999", 7777, 8080, false},  {"-bad.org", 7777, 8080, false},         {"a..b", 7777, 8080, false},
      {"has space", 7777, 8080, false},  {"x/y", 7777, 8080, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relay::RelayAddressCheck::Valid(relay::RelayAddress{c.port, c.endpointPort, c.address}), c.valid)
        << c.address << " " << c.port << " " << c.endpointPort;
  }
}

TEST(LocalAddress, TheSettingWinsAndMustBeIpv4) {
  EXPECT_EQ(relay::LocalAddress::Find("127.0.0.3"), "127.0.0.3");
  // A setting that is not IPv4 gives no address; there is no fallback to the automatic search.
  EXPECT_FALSE(relay::LocalAddress::Find("not-an-ip").has_value());
  // Found automatically: never a loopback address of the host name.
  if (const auto found = relay::LocalAddress::Find("")) {
    EXPECT_NE(found->rfind("127.", 0), 0u) << *found;
  }
}

}  // namespace
