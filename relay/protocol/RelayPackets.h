#pragma once
// The decoded form of each relay packet, one record per op code (plus the heartbeat and the punch
// socket's datagrams). Byte fields are views into the packet they were read from.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace relay {

struct HeartbeatPacket {};
struct AuthenticationRequestPacket {};
struct AuthenticatedPacket {};
struct ServerLeftPacket {};
struct LeaveRoomPacket {};

struct AuthenticationResponsePacket {
  std::optional<std::string> key;
};

// The fallback join after a failed direct attempt carries no address (hasAddress false).
struct JoinServerPacket {
  std::optional<std::string> code;
  bool directCapable = false;
  bool hasAddress = true;
  std::optional<std::string> address;
};

// relayId: the receiving member on the host's packets, 0 on a guest's.
struct SendDataPacket {
  std::span<const std::uint8_t> data;
  std::int32_t relayId = 0;
};

struct ServerJoinedPacket {
  std::int32_t relayId = 0;
};

// relayId: the sending member, present only on packets to the host.
struct GetDataPacket {
  std::span<const std::uint8_t> data;
  std::optional<std::int32_t> relayId;
};

struct CreateRoomPacket {
  std::int32_t maxPlayers = 0;
  std::optional<std::string> name;
  bool isPublic = false;
  std::optional<std::string> data;
  bool canConnectDirectly = false;
  std::optional<std::string> address;
  bool useNatPunch = false;
  std::int32_t port = 0;
};

struct PlayerDisconnectedPacket {
  std::int32_t relayId = 0;
};

struct RoomCreatedPacket {
  std::optional<std::string> code;
};

struct KickPlayerPacket {
  std::int32_t relayId = 0;
};

// Each field is present when its flag was set; a present text can still be null.
struct UpdateRoomDataPacket {
  std::optional<std::optional<std::string>> name;
  std::optional<std::optional<std::string>> data;
  std::optional<bool> isPublic;
  std::optional<std::int32_t> maxPlayers;
};

struct RequestNATConnectionPacket {
  std::optional<std::string> token;
  std::int32_t port = 0;
};

struct DirectConnectIPPacket {
  std::optional<std::string> address;
  std::int32_t port = 0;
  bool usePunch = false;
};

// An op code that this system does not act on (the reserved ones and anything unknown).
struct UnknownPacket {
  std::uint8_t op = 0;
};

using RelayPacket =
    std::variant<UnknownPacket, HeartbeatPacket, AuthenticationRequestPacket, AuthenticatedPacket,
                 ServerLeftPacket, LeaveRoomPacket, AuthenticationResponsePacket, JoinServerPacket,
                 SendDataPacket, ServerJoinedPacket, GetDataPacket, CreateRoomPacket,
                 PlayerDisconnectedPacket, RoomCreatedPacket, KickPlayerPacket, UpdateRoomDataPacket,
                 RequestNATConnectionPacket, DirectConnectIPPacket>;

// Datagrams of the punch socket (not relay packets): a request to the relay's punch service
// ([01][token]), the hole punch itself ([01]) and the keep-alive ([00]).
struct PunchRequestDatagram {
  std::optional<std::string> token;
};

}  // namespace relay
