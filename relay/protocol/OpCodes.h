#pragma once
// The first byte of every relay packet. 15 and 16 do not exist; 1, 4 and 19 are reserved and unused.
#include <cstdint>

namespace relay {

enum class OpCodes : std::uint8_t {
  RequestID = 1,
  JoinServer = 2,
  SendData = 3,
  GetID = 4,
  ServerJoined = 5,
  GetData = 6,
  CreateRoom = 7,
  ServerLeft = 8,
  PlayerDisconnected = 9,
  RoomCreated = 10,
  LeaveRoom = 11,
  KickPlayer = 12,
  AuthenticationRequest = 13,
  AuthenticationResponse = 14,
  Authenticated = 17,
  UpdateRoomData = 18,
  ServerConnectionData = 19,
  RequestNATConnection = 20,
  DirectConnectIP = 21,
};

// The heartbeat is the single byte 200, outside the op code table.
inline constexpr std::uint8_t kHeartbeat = 200;

}  // namespace relay
