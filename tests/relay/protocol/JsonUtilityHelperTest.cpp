#include "relay/protocol/JsonUtilityHelper.h"

#include <gtest/gtest.h>

#include "relay/protocol/RelayAddress.h"
#include "relay/protocol/Room.h"

namespace {

using relay::JsonUtilityHelper;
using relay::RelayAddress;
using relay::Room;

TEST(JsonUtilityHelper, ReadsRoomsWithDefaultsForMissingFields) {
  const auto rooms = JsonUtilityHelper::FromJson<Room>(
      R"([{"serverName":"Ann","maxPlayers":6,"serverId":"AB12","serverData":"Map 1","hostId":1,)"
      R"("clients":[2,3],"relayInfo":{"Address":"127.0.0.2","Port":7777,"EndpointPort":8080},"extra":[1]},)"
      R"({"serverId":"CD34"}])");
  ASSERT_TRUE(rooms) << rooms.error;
  ASSERT_EQ(rooms.value->size(), 2u);
  const Room& first = (*rooms.value)[0];
  EXPECT_EQ(first.serverName, "Ann");
  // The count is the clients plus the host: [2,3] gives 3, and the second room, which names no
  // clients, gives 1.
  EXPECT_EQ(first.currentPlayers(), 3);
  // The struct is filled as port, endpoint port, address, while the JSON puts the address first.
  EXPECT_EQ(first.relayInfo, (RelayAddress{7777, 8080, "127.0.0.2"}));
  const Room& second = (*rooms.value)[1];
  EXPECT_EQ(second.serverId, "CD34");
  EXPECT_EQ(second.maxPlayers, 0);
  EXPECT_EQ(second.currentPlayers(), 1);
}

TEST(JsonUtilityHelper, NullTextsReadEmptyAndANullRoomIdDropsThatRoomOnly) {
  const auto rooms = JsonUtilityHelper::FromJson<Room>(
      R"([{"serverName":null,"serverId":"AB12","serverData":null,"relayInfo":{"Address":null,"Port":7777}},)"
      R"({"serverName":"Gone","serverId":null},{"serverId":"CD34","serverName":"Bo"}])");
  ASSERT_TRUE(rooms) << rooms.error;
  ASSERT_EQ(rooms.value->size(), 2u);
  const Room& first = (*rooms.value)[0];
  EXPECT_EQ(first.serverName, "");
  EXPECT_EQ(first.serverData, "");
  EXPECT_EQ(first.relayInfo.Address, "");
  EXPECT_EQ(first.relayInfo.Port, 7777);
  EXPECT_EQ((*rooms.value)[1].serverId, "CD34");
  EXPECT_EQ((*rooms.value)[1].serverName, "Bo");
  // Null stands for a text only.
  EXPECT_FALSE(JsonUtilityHelper::FromJson<Room>(R"([{"serverId":"AB12","maxPlayers":null}])"));
}

TEST(JsonUtilityHelper, EmptyArrayIsAnEmptyList) {
  const auto rooms = JsonUtilityHelper::FromJson<Room>("[]");
  ASSERT_TRUE(rooms);
  EXPECT_TRUE(rooms.value->empty());
}

TEST(JsonUtilityHelper, RefusesBadInput) {
  struct Case {
    const char* name;
    const char* json;
    const char* error;  // exact text, or nullptr for any
  };
  const Case cases[] = {
      {"object", "{}", "The input json string is not a Json Array"},
      {"trailing newline", "[]\n", "The input json string is not a Json Array"},
      {"leading space", " []", "The input json string is not a Json Array"},
      {"empty", "", "The input json string is not a Json Array"},
      {"broken", "[{]", nullptr},
      {"string for a number", R"([{"maxPlayers":"6"}])", nullptr},
      {"float for a number", R"([{"maxPlayers":6.5}])", nullptr},
      {"number past int32", R"([{"hostId":2147483648}])", nullptr},
      {"number below int32", R"([{"hostId":-2147483649}])", nullptr},
      {"number for a text", R"([{"serverName":5}])", nullptr},
      {"clients not an array", R"([{"clients":5}])", nullptr},
      {"clients with text", R"([{"clients":["a"]}])", nullptr},
      {"port past uint16", R"([{"relayInfo":{"Port":65536}}])", nullptr},
      {"negative port", R"([{"relayInfo":{"Port":-1}}])", nullptr},
      {"element not an object", "[1]", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rooms = JsonUtilityHelper::FromJson<Room>(c.json);
    EXPECT_FALSE(rooms);
    EXPECT_FALSE(rooms.error.empty());
    if (c.error) {
      EXPECT_EQ(rooms.error, c.error);
    }
  }
}

TEST(JsonUtilityHelper, RelayAddressObject) {
  // A single address is read without array brackets; an array is refused here, just as FromJson
  // refuses an object.
  const auto address = JsonUtilityHelper::FromJsonObject<RelayAddress>(
      R"({"Address":"127.0.0.2","Port":7777,"EndpointPort":8080})");
  ASSERT_TRUE(address) << address.error;
  EXPECT_EQ(*address.value, (RelayAddress{7777, 8080, "127.0.0.2"}));
  EXPECT_FALSE(JsonUtilityHelper::FromJsonObject<RelayAddress>("[]"));
  EXPECT_FALSE(JsonUtilityHelper::FromJsonObject<RelayAddress>(R"({"Port":true})"));
}

TEST(JsonUtilityHelper, WritesWhatItReads) {
  const std::vector<Room> rooms = {{"Ann", 6, "AB12", "Map 1", 1, {2, 3}, {7777, 8080, "127.0.0.2"}}};
  const auto back = JsonUtilityHelper::FromJson<Room>(JsonUtilityHelper::ToJsonArray(rooms));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back.value, rooms);
  // The exact text is compared, so the key order and the lack of spaces are part of the format.
  EXPECT_EQ(JsonUtilityHelper::ToJsonObject(rooms[0].relayInfo),
            R"({"Address":"127.0.0.2","Port":7777,"EndpointPort":8080})");
  // ToJson wraps the list in an object under Items, unlike ToJsonArray, whose bare array is the
  // form that FromJson reads.
  EXPECT_EQ(JsonUtilityHelper::ToJson(std::vector<RelayAddress>{}), R"({"Items":[]})");
}

}  // namespace
