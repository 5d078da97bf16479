/*
 * Translates between the RelayPacket variant and its bytes: one op byte, then the fields in a
 * fixed order without labels. Because nothing in the bytes names a field, the order in Write and
 * the order in Decode must be changed together. Encode wraps Write with a buffer that grows until
 * the packet fits, and Decode builds the packet matching the op byte and hands it out only if no
 * read failed. Punch datagrams take a separate path and carry no op byte.
 */
#include "relay/protocol/RelayPacketCodec.h"

#include <type_traits>

#include "relay/protocol/OpCodes.h"

namespace relay {

namespace {

// Joins several lambdas into one overload set for std::visit. Neither visit below has a catch-all,
// so a packet type added to the variant does not compile until both handle it.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the lambda types be deduced from the braces, as they cannot be spelled out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// std::visit needs the same return type from each lambda, so the enum is brought to the uint8_t
// that the unknown and heartbeat cases return.
std::uint8_t Op(OpCodes op) { return static_cast<std::uint8_t>(op); }

// The outer optional says whether the field is sent at all and becomes the flag; the inner one is
// handed to WriteString as it is. When the outer is empty, only false is written.
void WriteOptionalText(VTRWriter& w, const std::optional<std::optional<std::string>>& field) {
  w.WriteBool(field.has_value());
  if (field) w.WriteString(*field);
}

}  // namespace

// An unknown packet answers with the op it was decoded from, so that byte survives a round trip.
std::uint8_t RelayPacketCodec::OpOf(const RelayPacket& packet) {
  return std::visit(
      Overloaded{
          [](const UnknownPacket& p) { return p.op; },
          [](const HeartbeatPacket&) { return kHeartbeat; },
          [](const AuthenticationRequestPacket&) { return Op(OpCodes::AuthenticationRequest); },
          [](const AuthenticatedPacket&) { return Op(OpCodes::Authenticated); },
          [](const ServerLeftPacket&) { return Op(OpCodes::ServerLeft); },
          [](const LeaveRoomPacket&) { return Op(OpCodes::LeaveRoom); },
          [](const AuthenticationResponsePacket&) { return Op(OpCodes::AuthenticationResponse); },
          [](const JoinServerPacket&) { return Op(OpCodes::JoinServer); },
          [](const SendDataPacket&) { return Op(OpCodes::SendData); },
          [](const ServerJoinedPacket&) { return Op(OpCodes::ServerJoined); },
          [](const GetDataPacket&) { return Op(OpCodes::GetData); },
          [](const CreateRoomPacket&) { return Op(OpCodes::CreateRoom); },
          [](const PlayerDisconnectedPacket&) { return Op(OpCodes::PlayerDisconnected); },
          [](const RoomCreatedPacket&) { return Op(OpCodes::RoomCreated); },
          [](const KickPlayerPacket&) { return Op(OpCodes::KickPlayer); },
          [](const UpdateRoomDataPacket&) { return Op(OpCodes::UpdateRoomData); },
          [](const RequestNATConnectionPacket&) { return Op(OpCodes::RequestNATConnection); },
          [](const DirectConnectIPPacket&) { return Op(OpCodes::DirectConnectIP); },
      },
      packet);
}

// Packets with empty lambdas are the op byte alone. An unknown packet keeps no payload, so none is
// written for it. Failure is not reported here: the caller must ask the writer, as Encode does.
void RelayPacketCodec::Write(VTRWriter& w, const RelayPacket& packet) {
  w.WriteByte(OpOf(packet));
  std::visit(Overloaded{
                 [](const UnknownPacket&) {},
                 [](const HeartbeatPacket&) {},
                 [](const AuthenticationRequestPacket&) {},
                 [](const AuthenticatedPacket&) {},
                 [](const ServerLeftPacket&) {},
                 [](const LeaveRoomPacket&) {},
                 [&](const AuthenticationResponsePacket& p) { w.WriteString(p.key); },
                 [&](const JoinServerPacket& p) {
                   w.WriteString(p.code);
                   w.WriteBool(p.directCapable);
                   // No flag precedes the address; Decode infers it from bytes being left. It
                   // therefore has to stay the last field.
                   if (p.hasAddress) w.WriteString(p.address);
                 },
                 [&](const SendDataPacket& p) {
                   w.WriteBytes(p.data);
                   w.WriteInt(p.relayId);
                 },
                 [&](const ServerJoinedPacket& p) { w.WriteInt(p.relayId); },
                 [&](const GetDataPacket& p) {
                   w.WriteBytes(p.data);
                   // The id has no flag either. Decode expects it only when the receiver is the
                   // host, so the sender must set it for the host and leave it empty otherwise.
                   if (p.relayId) w.WriteInt(*p.relayId);
                 },
                 [&](const CreateRoomPacket& p) {
                   w.WriteInt(p.maxPlayers);
                   w.WriteString(p.name);
                   w.WriteBool(p.isPublic);
                   w.WriteString(p.data);
                   w.WriteBool(p.canConnectDirectly);
                   w.WriteString(p.address);
                   w.WriteBool(p.useNatPunch);
                   w.WriteInt(p.port);
                 },
                 [&](const PlayerDisconnectedPacket& p) { w.WriteInt(p.relayId); },
                 [&](const RoomCreatedPacket& p) { w.WriteString(p.code); },
                 [&](const KickPlayerPacket& p) { w.WriteInt(p.relayId); },
                 [&](const UpdateRoomDataPacket& p) {
                   WriteOptionalText(w, p.name);
                   WriteOptionalText(w, p.data);
                   w.WriteBool(p.isPublic.has_value());
                   if (p.isPublic) w.WriteBool(*p.isPublic);
                   w.WriteBool(p.maxPlayers.has_value());
                   if (p.maxPlayers) w.WriteInt(*p.maxPlayers);
                 },
                 [&](const RequestNATConnectionPacket& p) {
                   w.WriteString(p.token);
                   w.WriteInt(p.port);
                 },
                 [&](const DirectConnectIPPacket& p) {
                   w.WriteString(p.address);
                   w.WriteInt(p.port);
                   w.WriteBool(p.usePunch);
                 },
             },
             packet);
}

// Starts with 64 bytes and doubles after each failed attempt, which is taken as lack of room. A
// packet of 150 bytes fails at 64 and 128 and fits at 256. Each attempt uses a new writer and
// starts again from the first byte, so nothing of a cut-off attempt remains.
std::vector<std::uint8_t> RelayPacketCodec::Encode(const RelayPacket& packet) {
  std::vector<std::uint8_t> bytes(64);
  for (;;) {
    VTRWriter w(bytes);
    Write(w, packet);
    if (!w.Failed()) {
      // Drops the unused tail, which a decoder could otherwise take for further fields, such as
      // the optional address of JoinServer.
      bytes.resize(w.Position());
      return bytes;
    }
    bytes.resize(bytes.size() * 2);
  }
}

// The bytes alone do not settle the layout of GetData, so `receiver` must say which side is
// reading; the other packets ignore it. After the op byte is read, the result carries it even if
// decoding fails, so a caller can still name the packet.
DecodedPacket RelayPacketCodec::Decode(std::span<const std::uint8_t> bytes, PacketReceiver receiver) {
  DecodedPacket result;
  if (bytes.empty()) {
    result.error = "empty packet";
    return result;
  }
  VTRReader r(bytes);
  const std::uint8_t op = r.ReadByte();
  result.op = op;
  // The starting value is also the answer for an op without a case: 15, for example, decodes
  // successfully as an UnknownPacket holding 15, not as an error.
  RelayPacket packet = UnknownPacket{op};
  // Tested apart from the switch because 200 is not an enumerator of OpCodes.
  if (op == kHeartbeat) {
    packet = HeartbeatPacket{};
  } else {
    switch (static_cast<OpCodes>(op)) {
      case OpCodes::AuthenticationRequest: packet = AuthenticationRequestPacket{}; break;
      case OpCodes::Authenticated: packet = AuthenticatedPacket{}; break;
      case OpCodes::ServerLeft: packet = ServerLeftPacket{}; break;
      case OpCodes::LeaveRoom: packet = LeaveRoomPacket{}; break;
      case OpCodes::AuthenticationResponse: packet = AuthenticationResponsePacket{r.ReadString()}; break;
      case OpCodes::JoinServer: {
        JoinServerPacket p;
        p.code = r.ReadString();
        p.directCapable = r.ReadBool();
        // Reading the address without this test would make a packet that legitimately ends after
        // the flag fail.
        p.hasAddress = !r.Failed() && r.Remaining() > 0;
        if (p.hasAddress) p.address = r.ReadString();
        packet = p;
        break;
      }
      case OpCodes::SendData: {
        SendDataPacket p;
        p.data = r.ReadBytes();
        p.relayId = r.ReadInt();
        packet = p;
        break;
      }
      case OpCodes::ServerJoined: packet = ServerJoinedPacket{r.ReadInt()}; break;
      case OpCodes::GetData: {
        GetDataPacket p;
        p.data = r.ReadBytes();
        // For other receivers relayId stays empty, which on writing again leaves the id out as
        // well.
        if (receiver == PacketReceiver::Host) p.relayId = r.ReadInt();
        packet = p;
        break;
      }
      case OpCodes::CreateRoom: {
        CreateRoomPacket p;
        // Each read is its own statement because the order is the format: two neighbouring fields
        // of the same type, if swapped, would decode without an error and hold each other's
        // values.
        p.maxPlayers = r.ReadInt();
        p.name = r.ReadString();
        p.isPublic = r.ReadBool();
        p.data = r.ReadString();
        p.canConnectDirectly = r.ReadBool();
        p.address = r.ReadString();
        p.useNatPunch = r.ReadBool();
        p.port = r.ReadInt();
        packet = p;
        break;
      }
      case OpCodes::PlayerDisconnected: packet = PlayerDisconnectedPacket{r.ReadInt()}; break;
      case OpCodes::RoomCreated: packet = RoomCreatedPacket{r.ReadString()}; break;
      case OpCodes::KickPlayer: packet = KickPlayerPacket{r.ReadInt()}; break;
      case OpCodes::UpdateRoomData: {
        UpdateRoomDataPacket p;
        // Each flag must be read even when its value is absent, or the following fields shift. A
        // packet that changes only maxPlayers carries false, false, false, true and then the
        // number.
        if (r.ReadBool()) p.name = r.ReadString();
        if (r.ReadBool()) p.data = r.ReadString();
        if (r.ReadBool()) p.isPublic = r.ReadBool();
        if (r.ReadBool()) p.maxPlayers = r.ReadInt();
        packet = p;
        break;
      }
      case OpCodes::RequestNATConnection: {
        RequestNATConnectionPacket p;
        p.token = r.ReadString();
        p.port = r.ReadInt();
        packet = p;
        break;
      }
      case OpCodes::DirectConnectIP: {
        DirectConnectIPPacket p;
        p.address = r.ReadString();
        p.port = r.ReadInt();
        p.usePunch = r.ReadBool();
        packet = p;
        break;
      }
      // The reserved ops share the default, so they too leave as UnknownPacket with their op
      // number.
      case OpCodes::RequestID:
      case OpCodes::GetID:
      case OpCodes::ServerConnectionData:
      default: break;
    }
  }
  // The single check for all the reads above, which relies on the reader remembering an earlier
  // failure. A partly filled packet is dropped here, leaving only the op and the reason.
  if (r.Failed()) {
    result.error = r.FailureReason();
    return result;
  }
  result.packet = std::move(packet);
  return result;
}

// The leading true marks a request and is what ReadPunchRequest tests first. With no op byte in
// front, these bytes are not meant for Decode.
void RelayPacketCodec::WritePunchRequest(VTRWriter& w, const PunchRequestDatagram& request) {
  w.WriteBool(true);
  w.WriteString(request.token);
}

// Writes `error` only when it returns nothing, so the caller should look at the result first and
// not at the text.
std::optional<PunchRequestDatagram> RelayPacketCodec::ReadPunchRequest(
    std::span<const std::uint8_t> bytes, std::string& error) {
  VTRReader r(bytes);
  if (!r.ReadBool()) {
    // A false here has two causes, input too short to hold the flag or a flag that really is
    // false, and Failed tells them apart.
    error = r.Failed() ? r.FailureReason() : "not a punch request";
    return std::nullopt;
  }
  PunchRequestDatagram request{r.ReadString()};
  if (r.Failed()) {
    error = r.FailureReason();
    return std::nullopt;
  }
  return request;
}

// Takes an int, so values beyond a byte are accepted as well; a number without a name comes back
// as its digits, 15 as "15". The numbers repeat those of OpCodes by hand, so a new op needs a line
// here too.
std::string RelayPacketCodec::OpName(int op) {
  if (op == kHeartbeat) return "Heartbeat";
  switch (op) {
    case 1: return "RequestID";
    case 2: return "JoinServer";
    case 3: return "SendData";
    case 4: return "GetID";
    case 5: return "ServerJoined";
    case 6: return "GetData";
    case 7: return "CreateRoom";
    case 8: return "ServerLeft";
    case 9: return "PlayerDisconnected";
    case 10: return "RoomCreated";
    case 11: return "LeaveRoom";
    case 12: return "KickPlayer";
    case 13: return "AuthenticationRequest";
    case 14: return "AuthenticationResponse";
    case 17: return "Authenticated";
    case 18: return "UpdateRoomData";
    case 19: return "ServerConnectionData";
    case 20: return "RequestNATConnection";
    case 21: return "DirectConnectIP";
    default: return std::to_string(op);
  }
}

}  // namespace relay
