// Feeds arbitrary bytes to the relay packet decoder; the first byte picks the receiver (host or guest).
// A packet that decodes must encode to bytes that decode and encode to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/RelayPacketFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto receiver = (data[0] & 1) ? relay::PacketReceiver::Host : relay::PacketReceiver::Guest;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const auto decoded = relay::RelayPacketCodec::Decode(bytes, receiver);
  if (!decoded.packet) {
    if (decoded.error.empty()) __builtin_trap();
    return 0;
  }
  // Decoded byte fields are views, so the re-encoded bytes must outlive their decode.
  const auto encoded = relay::RelayPacketCodec::Encode(*decoded.packet);
  const auto again = relay::RelayPacketCodec::Decode(encoded, receiver);
  if (!again.packet) __builtin_trap();
  // Encoding is a fixed point after one round (texts of only White_Space go out as null).
  if (relay::RelayPacketCodec::Encode(*again.packet) != encoded) __builtin_trap();
  (void)relay::RelayPacketFormat::Describe(*decoded.packet);
  std::string error;
  (void)relay::RelayPacketCodec::ReadPunchRequest(bytes, error);
  return 0;
}
