// The relay's HTTP faces over real sockets on 127.0.0.1: the room list, the load balancer, and the
// per-path faults. The in-process relay runs over the in-memory transport.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayAddress.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "relay/protocol/Room.h"
#include "tests/support/RelayMemoryRig.h"
#include "tools/relay/RelayLoadBalancer.h"

namespace {

using testsupport::RelayMemoryRig;

// Turns on HTTP over the rig's defaults. No port is set here, so the tests ask HttpPort() where to
// connect.
tools::RelayServerSettings WithHttp() {
  auto settings = RelayMemoryRig::Defaults();
  settings.serveHttp = true;
  settings.address = "127.0.0.1";
  return settings;
}

httplib::Headers CorsHeaders() {
  httplib::Headers headers;
  for (const auto& [name, value] : relay::RelayHttpApi::kCorsHeaders) headers.emplace(name, value);
  return headers;
}

// Returns a value, so it can't use ASSERT, which needs a void function. A decoding error is
// recorded through EXPECT and answered with an empty list, which lets the caller go on to its own
// size check.
std::vector<relay::Room> DecodeRooms(const std::string& body) {
  const auto json = relay::RelayBody::Decode(body);
  EXPECT_TRUE(json) << json.error;
  if (!json) return {};
  const auto rooms = relay::JsonUtilityHelper::FromJson<relay::Room>(*json.value);
  EXPECT_TRUE(rooms) << rooms.error;
  return rooms ? *rooms.value : std::vector<relay::Room>{};
}

TEST(RelayHttp, ListsThePublicRoomsWithThisRelay) {
  RelayMemoryRig rig(WithHttp());
  // The order of hosting matters: the first Host call draws code AB12, which the guest joins below
  // and the listing must show. The private room is hosted second and must be left out.
  auto& open = rig.AuthenticatedClient();
  rig.Host(open);
  auto& hidden = rig.AuthenticatedClient();
  rig.Host(hidden, 6, /*isPublic=*/false);
  auto& guest = rig.AuthenticatedClient();
  rig.Join(guest, "AB12");

  httplib::Client client("127.0.0.1", rig.Relay().HttpPort());
  const auto answer = client.Get(std::string(relay::RelayHttpApi::kServersPath), CorsHeaders());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  const auto rooms = DecodeRooms(answer->body);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].serverId, "AB12");
  // The host counts as a player: host plus one guest makes 2.
  EXPECT_EQ(rooms[0].currentPlayers(), 2);
  EXPECT_EQ(rooms[0].relayInfo, rig.Relay().Self());
  EXPECT_EQ(rooms[0].relayInfo.EndpointPort, rig.Relay().HttpPort());

  // The relay also records what it was asked. CorsHeaders() puts no x-Region in the request, so
  // looking that header up must give an empty optional, not an empty string.
  const auto recorded = rig.Relay().Http().Requests();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].path, relay::RelayHttpApi::kServersPath);
  EXPECT_EQ(recorded[0].Header("Access-Control-Allow-Origin"), "*");
  EXPECT_FALSE(recorded[0].Header("x-Region").has_value());
}

TEST(RelayHttp, ListingsNameTheAnnouncedAddressNotTheOneServedOn) {
  auto settings = WithHttp();
  settings.announcedAddress = "192.168.1.20";
  RelayMemoryRig rig(settings);
  rig.Host(rig.AuthenticatedClient());
  httplib::Client client("127.0.0.1", rig.Relay().HttpPort());
  const auto answer = client.Get(std::string(relay::RelayHttpApi::kServersPath), CorsHeaders());
  ASSERT_TRUE(answer);
  const auto rooms = DecodeRooms(answer->body);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].relayInfo.Address, "192.168.1.20");
  EXPECT_EQ(rooms[0].relayInfo.EndpointPort, rig.Relay().HttpPort());
}

// Goes through the faults on one path. Each SetFault takes the place of the one before, so no step
// has to clear the path first, and each request shows the latest fault alone.
TEST(RelayHttp, PathFaults) {
  RelayMemoryRig rig(WithHttp());
  auto& http = rig.Relay().Http();
  const std::string path(relay::RelayHttpApi::kServersPath);
  httplib::Client client("127.0.0.1", rig.Relay().HttpPort());

  tools::HttpFault status;
  status.status = 500;
  http.SetFault(path, status);
  auto answer = client.Get(path);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 500);

  tools::HttpFault body;
  body.body = "@@@";
  http.SetFault(path, body);
  answer = client.Get(path);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "@@@");

  tools::HttpFault generated;
  // This rig hosts no room, so all 1001 entries come from the fault, and the body must still
  // decode as a normal room list.
  generated.generatedRooms = 1001;
  http.SetFault(path, generated);
  answer = client.Get(path);
  ASSERT_TRUE(answer);
  EXPECT_EQ(DecodeRooms(answer->body).size(), 1001u);

  tools::HttpFault early;
  early.closeEarly = true;
  http.SetFault(path, early);
  answer = client.Get(path);
  // A request that failed outright passes here: the && stops at the empty result, so neither its
  // status nor its body is read.
  EXPECT_FALSE(answer && answer->status == 200 && !DecodeRooms(answer->body).empty());
}

// A hanging request blocks its caller, so it runs on a second thread while this one waits until
// the relay reports it, releases it and expects a normal 200 after all.
TEST(RelayHttp, HangsUntilReleased) {
  RelayMemoryRig rig(WithHttp());
  auto& http = rig.Relay().Http();
  const std::string path(relay::RelayHttpApi::kServersPath);
  tools::HttpFault hang;
  hang.hang = true;
  http.SetFault(path, hang);
  // Starts as a failed result without a response, so the check after the join passes only if the
  // thread stored a real answer. The thread writes it by reference; it must not be read before
  // join().
  httplib::Result answer{nullptr, httplib::Error::Unknown};
  std::thread asker([&] {
    httplib::Client client("127.0.0.1", rig.Relay().HttpPort());
    answer = client.Get(path);
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.Hanging() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  // EXPECT rather than ASSERT: returning from here would destroy a thread that is still joinable,
  // which ends the whole program through std::terminate. The release and the join have to run even
  // when the count is wrong.
  EXPECT_EQ(http.Hanging(), 1);
  http.ReleaseHangs();
  asker.join();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

TEST(RelayHttp, LoadBalancerNamesARelayByRegionAndListsTheirRooms) {
  RelayMemoryRig a(WithHttp());
  RelayMemoryRig b(WithHttp());
  auto& host = b.AuthenticatedClient();
  b.Host(host);
  // Declared after both rigs, so it is destroyed before the relays it was given.
  tools::RelayLoadBalancer balancer;
  balancer.AddRelay(a.Relay(), relay::VTRRegions::NorthAmerica);
  balancer.AddRelay(b.Relay(), relay::VTRRegions::Europe);
  std::string error;
  // Port 0 lets the system pick a free port, which Port() then reports.
  ASSERT_TRUE(balancer.Start("127.0.0.1", 0, error)) << error;
  httplib::Client client("127.0.0.1", balancer.Port());

  struct JoinCase {
    const char* region;  // nullptr: no header
    int status;
    const tools::RelayServer* relay;
  };
  // "1" and "3" each reach the relay added for that region, and "0" is answered with a, the first
  // one added. "4" is a valid number without a relay, hence 404; a value that is no number and a
  // missing header are both 400.
  const JoinCase joins[] = {
      {"1", 200, &a.Relay()}, {"3", 200, &b.Relay()}, {"0", 200, &a.Relay()},
      {"4", 404, nullptr},    {"x", 400, nullptr},    {nullptr, 400, nullptr},
  };
  for (const auto& c : joins) {
    SCOPED_TRACE(c.region ? c.region : "(none)");
    auto headers = CorsHeaders();
    if (c.region) headers.emplace("x-Region", c.region);
    const auto answer = client.Get(std::string(relay::RelayHttpApi::kJoinPath), headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    if (c.relay) {
      const auto json = relay::RelayBody::Decode(answer->body);
      ASSERT_TRUE(json);
      const auto address = relay::JsonUtilityHelper::FromJsonObject<relay::RelayAddress>(*json.value);
      ASSERT_TRUE(address);
      EXPECT_EQ(*address.value, c.relay->Self());
    }
  }

  struct ListCase {
    const char* region;
    std::size_t rooms;
  };
  // The one room is on b. Region "0" lists the rooms of both relays, 0 + 1 = 1; "3" lists b's
  // alone, and "1" finds a's empty list, which is still a decodable answer.
  for (const auto& c : {ListCase{"0", 1}, ListCase{"3", 1}, ListCase{"1", 0}}) {
    const auto answer = client.Get(std::string(relay::RelayHttpApi::kMasterListPath), {{"x-Region", c.region}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(DecodeRooms(answer->body).size(), c.rooms) << c.region;
  }
  const auto missing = client.Get(std::string(relay::RelayHttpApi::kMasterListPath));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 400);
}

}  // namespace
