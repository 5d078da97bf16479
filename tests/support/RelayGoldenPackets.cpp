/*
 * Pairs relay packet values with the exact bytes they stand for on the wire. The bytes are written
 * as hex text, parsed by RelayHex while the table is built, and the finished table is shared by
 * all callers. Each row starts with a one-byte opcode; integers follow as four bytes, lowest
 * first, and text as a character count and two bytes per character.
 */
#include "tests/support/RelayGoldenPackets.h"

#include <string>

#include "tests/support/RelayHex.h"

namespace testsupport {

namespace {

// In the rows these two bytes follow their length, 02 00 00 00.
const std::vector<std::uint8_t> kData = {0x9a, 0xb8};

std::vector<RelayGoldenRow> MakeRows() {
  using namespace relay;
  // The receiver matters for GetData, whose bytes differ by side: the host form ends in a client
  // id (05 00 00 00), the guest form stops after the data. Other rows keep the Guest default.
  const auto row = [](const char* name, RelayPacket packet, const char* hex,
                      PacketReceiver receiver = PacketReceiver::Guest) {
    return RelayGoldenRow{name, std::move(packet), RelayHex(hex), receiver};
  };
  // Shared start of the three create-room rows: opcode 07, 6 players, the 10 characters of "Ann's
  // Room" (0a), the public flag 01, then the 5 characters of "Map 1". A change to those values in
  // the rows must be made here too.
  const std::string roomHead =
      "07 06 00 00 00 0a 00 00 00 41 00 6e 00 6e 00 27 00 73 00 20 00 52 00 6f 00 6f 00 6d 00 01 05 00 00 00 "
      "4d 00 61 00 70 00 20 00 31 00 ";
  // After the head come a flag, the address, a second flag and the port: 7000 is 0x1b58, so it is
  // written 58 1b 00 00. The punch variant sets the second flag and has port 0.
  static const std::string lan =
      roomHead + "01 09 00 00 00 31 00 32 00 37 00 2e 00 30 00 2e 00 30 00 2e 00 33 00 00 58 1b 00 00";
  static const std::string punch =
      roomHead + "01 09 00 00 00 31 00 32 00 37 00 2e 00 30 00 2e 00 30 00 2e 00 33 00 01 00 00 00 00";
  static const std::string plain =
      roomHead + "00 07 00 00 00 30 00 2e 00 30 00 2e 00 30 00 2e 00 30 00 00 01 00 00 00";
  // Absent values are written in different ways. In UpdateRoomData each field has a presence byte,
  // so a false flag that is present reads 01 00 and an absent one just 00. A null room code
  // becomes a text of length 0, and a null join address adds no bytes after the flag. The second
  // flag of JoinServerPacket has no byte of its own: "join relay" has it set, yet only one flag
  // byte, 00, precedes the address.
  return {
      row("heartbeat", HeartbeatPacket{}, "c8"),
      row("auth request", AuthenticationRequestPacket{}, "0d"),
      row("authenticated", AuthenticatedPacket{}, "11"),
      row("server left", ServerLeftPacket{}, "08"),
      row("leave room", LeaveRoomPacket{}, "0b"),
      row("auth response", AuthenticationResponsePacket{"Demo Relay Word"},
          "0e 0f 00 00 00 44 00 65 00 6d 00 6f 00 20 00 52 00 65 00 6c 00 61 00 79 00 20 00 57 00 6f 00 72 00 64 00"),
      row("join direct", JoinServerPacket{"AB12", true, true, "127.0.0.3"},
          "02 04 00 00 00 41 00 42 00 31 00 32 00 01 09 00 00 00 31 00 32 00 37 00 2e 00 30 00 2e 00 30 00 2e 00 33 00"),
      row("join relay", JoinServerPacket{"AB12", false, true, "0.0.0.0"},
          "02 04 00 00 00 41 00 42 00 31 00 32 00 00 07 00 00 00 30 00 2e 00 30 00 2e 00 30 00 2e 00 30 00"),
      row("join fallback", JoinServerPacket{"AB12", false, false, std::nullopt},
          "02 04 00 00 00 41 00 42 00 31 00 32 00 00"),
      row("create room", CreateRoomPacket{6, "Ann's Room", true, "Map 1", false, "0.0.0.0", false, 1},
          plain.c_str()),
      row("create room lan", CreateRoomPacket{6, "Ann's Room", true, "Map 1", true, "127.0.0.3", false, 7000},
          lan.c_str()),
      row("create room punch", CreateRoomPacket{6, "Ann's Room", true, "Map 1", true, "127.0.0.3", true, 0},
          punch.c_str()),
      row("send data guest", SendDataPacket{kData, 0}, "03 02 00 00 00 9a b8 00 00 00 00"),
      row("send data host", SendDataPacket{kData, 5}, "03 02 00 00 00 9a b8 05 00 00 00"),
      row("get data to host", GetDataPacket{kData, 5}, "06 02 00 00 00 9a b8 05 00 00 00", PacketReceiver::Host),
      row("get data to guest", GetDataPacket{kData, std::nullopt}, "06 02 00 00 00 9a b8"),
      row("server joined", ServerJoinedPacket{5}, "05 05 00 00 00"),
      row("player disconnected", PlayerDisconnectedPacket{5}, "09 05 00 00 00"),
      row("kick", KickPlayerPacket{5}, "0c 05 00 00 00"),
      row("room created", RoomCreatedPacket{"AB12"}, "0a 04 00 00 00 41 00 42 00 31 00 32 00"),
      row("room created null", RoomCreatedPacket{std::nullopt}, "0a 00 00 00 00"),
      row("nat request", RequestNATConnectionPacket{"tok", 7776}, "14 03 00 00 00 74 00 6f 00 6b 00 60 1e 00 00"),
      row("direct connect ip", DirectConnectIPPacket{"127.0.0.3", 16500, true},
          "15 09 00 00 00 31 00 32 00 37 00 2e 00 30 00 2e 00 30 00 2e 00 33 00 74 40 00 00 01"),
      row("update name only", UpdateRoomDataPacket{std::optional<std::string>("X"), {}, {}, {}},
          "12 01 01 00 00 00 58 00 00 00 00"),
      row("update all",
          UpdateRoomDataPacket{std::optional<std::string>("X"), std::optional<std::string>("Map 2"), false, 6},
          "12 01 01 00 00 00 58 00 01 05 00 00 00 4d 00 61 00 70 00 20 00 32 00 01 00 01 06 00 00 00"),
  };
}

}  // namespace

const std::vector<RelayGoldenRow>& RelayGoldenRows() {
  // Built on the first call and kept until the program ends, so callers may hold references to
  // rows.
  static const std::vector<RelayGoldenRow> rows = MakeRows();
  return rows;
}

}  // namespace testsupport
