/*
 * Builds a one-line log text for a packet: the op name, then, for packets with fields, a braced
 * list of them. Describe hands the packet to std::visit, which picks the lambda for the type the
 * variant holds. The small helpers above it turn single values into text, and everything is
 * collected in one string stream. Packets without fields have empty lambdas, so their line is the
 * op name alone.
 */
#include "relay/protocol/RelayPacketFormat.h"

#include <cstdio>
#include <sstream>

#include "relay/protocol/RelayPacketCodec.h"

namespace relay {

namespace {

// Joins the lambdas into one callable by inheriting each operator(), so std::visit can choose by
// packet type. As Describe has no catch-all lambda, a type added to RelayPacket does not compile
// until it gets a case there.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Null prints bare and real text prints in quotes, so a text that reads null stays distinct from
// no text. A quote or backslash gets a backslash before it, and a line feed becomes \x0a, which
// keeps the result on one line.
std::string Text(const std::optional<std::string>& text) {
  if (!text) return "null";
  std::string out = "\"";
  for (const char c : *text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
    // count as control characters and be escaped.
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

// The full size comes first and at most 16 bytes follow, so 20 bytes print as "[20 bytes", sixteen
// hex pairs and " ...]".
std::string Data(std::span<const std::uint8_t> data) {
  std::string out = "[" + std::to_string(data.size()) + " bytes";
  const std::size_t shown = data.size() < 16 ? data.size() : 16;
  for (std::size_t i = 0; i < shown; ++i) {
    // Exactly a space, two hex digits and the terminator.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", data[i]);
    out += hex;
  }
  if (shown < data.size()) out += " ...";
  return out + "]";
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string RelayPacketFormat::Describe(const RelayPacket& packet, KeyDisplay key) {
  std::ostringstream out;
  out << RelayPacketCodec::OpName(RelayPacketCodec::OpOf(packet));
  std::visit(
      Overloaded{
          [](const UnknownPacket&) {},
          [](const HeartbeatPacket&) {},
          [](const AuthenticationRequestPacket&) {},
          [](const AuthenticatedPacket&) {},
          [](const ServerLeftPacket&) {},
          [](const LeaveRoomPacket&) {},
          [&](const AuthenticationResponsePacket& p) {
            out << " {key " << (key == KeyDisplay::Shown ? Text(p.key) : std::string("<redacted>")) << "}";
          },
          [&](const JoinServerPacket& p) {
            out << " {code " << Text(p.code) << ", direct " << Bool(p.directCapable);
            // An address the packet did not carry is left out, while one that was carried as null
            // prints as null.
            if (p.hasAddress) out << ", address " << Text(p.address);
            out << "}";
          },
          [&](const SendDataPacket& p) { out << " {data " << Data(p.data) << ", relayId " << p.relayId << "}"; },
          [&](const ServerJoinedPacket& p) { out << " {relayId " << p.relayId << "}"; },
          [&](const GetDataPacket& p) {
            out << " {data " << Data(p.data);
            if (p.relayId) out << ", relayId " << *p.relayId;
            out << "}";
          },
          [&](const CreateRoomPacket& p) {
            out << " {maxPlayers " << p.maxPlayers << ", name " << Text(p.name) << ", public "
                << Bool(p.isPublic) << ", data " << Text(p.data) << ", direct " << Bool(p.canConnectDirectly)
                << ", address " << Text(p.address) << ", punch " << Bool(p.useNatPunch) << ", port " << p.port
                << "}";
          },
          [&](const PlayerDisconnectedPacket& p) { out << " {relayId " << p.relayId << "}"; },
          [&](const RoomCreatedPacket& p) { out << " {code " << Text(p.code) << "}"; },
          [&](const KickPlayerPacket& p) { out << " {relayId " << p.relayId << "}"; },
          [&](const UpdateRoomDataPacket& p) {
            std::string fields;
            // Puts the separator in only once a field is there: name and maxPlayers alone give
            // {name "x", maxPlayers 4}, and no fields give {}.
            const auto add = [&](const std::string& field) { fields += (fields.empty() ? "" : ", ") + field; };
            // The outer optional decides whether the field is printed at all; the inner one goes
            // to Text, which prints null for a present but null text.
            if (p.name) add("name " + Text(*p.name));
            if (p.data) add("data " + Text(*p.data));
            if (p.isPublic) add(std::string("public ") + Bool(*p.isPublic));
            if (p.maxPlayers) add("maxPlayers " + std::to_string(*p.maxPlayers));
            out << " {" << fields << "}";
          },
          [&](const RequestNATConnectionPacket& p) {
            out << " {token " << Text(p.token) << ", port " << p.port << "}";
          },
          [&](const DirectConnectIPPacket& p) {
            out << " {address " << Text(p.address) << ", port " << p.port << ", punch " << Bool(p.usePunch)
                << "}";
          },
      },
      packet);
  return out.str();
}

}  // namespace relay
