#pragma once
// One encode and one decode per relay packet, shared by the device and the development relay so that
// both sides agree on every byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "relay/protocol/RelayPackets.h"
#include "relay/protocol/VTRReader.h"
#include "relay/protocol/VTRWriter.h"

namespace relay {

// Who a decoded packet is for: GetData to a host carries the sender's relay id, to a guest it does not.
enum class PacketReceiver { Host, Guest };

struct DecodedPacket {
  int op = -1;  // -1 for an empty packet
  std::optional<RelayPacket> packet;  // none when the packet could not be read whole
  std::string error;
};

class RelayPacketCodec {
 public:
  // Writes the op byte and the fields; the writer's failure flag tells whether it fitted.
  static void Write(VTRWriter& writer, const RelayPacket& packet);
  // Bytes of the packet (grows as needed; for the relay, tests and tools).
  static std::vector<std::uint8_t> Encode(const RelayPacket& packet);
  static std::uint8_t OpOf(const RelayPacket& packet);

  // Fields after the last one are ignored. Ops this system does not act on decode to UnknownPacket.
  static DecodedPacket Decode(std::span<const std::uint8_t> bytes, PacketReceiver receiver);

  static void WritePunchRequest(VTRWriter& writer, const PunchRequestDatagram& request);
  // A punch request is [01][token]; error tells why anything else is not one.
  static std::optional<PunchRequestDatagram> ReadPunchRequest(std::span<const std::uint8_t> bytes,
                                                              std::string& error);

  // Name of an op code for logs ("JoinServer", "Heartbeat", or the number).
  static std::string OpName(int op);
};

}  // namespace relay
