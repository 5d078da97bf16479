#pragma once
// Splits a received packet into its entries. A length of 0 or 1 (no room for an id) or one that runs
// past the packet breaks the framing: the rest of the packet is dropped, the entries before it stand.
#include <cstddef>
#include <cstdint>
#include <span>

namespace net {

enum class NetFraming { Whole, Broken };

class NetBatchReader {
 public:
  // fn(entry) for each entry in order; entry = id (2 bytes) + payload.
  template <class Fn>
  static NetFraming ForEachEntry(std::span<const std::uint8_t> packet, Fn&& fn) {
    std::size_t at = 0;
    while (at < packet.size()) {
      if (packet.size() - at < 2) return NetFraming::Broken;
      const std::size_t length = static_cast<std::size_t>(packet[at] | (packet[at + 1] << 8));
      at += 2;
      if (length < 2 || length > packet.size() - at) return NetFraming::Broken;
      fn(packet.subspan(at, length));
      at += length;
    }
    return NetFraming::Whole;
  }

  static std::uint16_t EntryId(std::span<const std::uint8_t> entry) {
    return static_cast<std::uint16_t>(entry[0] | (entry[1] << 8));
  }
};

}  // namespace net
