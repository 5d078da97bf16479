#pragma once
// One connection's pending batch on one channel: entries (uint16 length, then id and payload) in call
// order, handed out as one transport packet when the next entry would not fit or at the flush.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace net {

class NetBatcher {
 public:
  using Emit = std::function<void(std::span<const std::uint8_t> packet)>;

  // Queues `entry` (id + payload, at most 65,535 bytes). When the batch would pass `maxBatch`, the
  // batch so far goes out first; an entry larger than `maxBatch` on its own goes out alone.
  void Add(std::span<const std::uint8_t> entry, std::size_t maxBatch, const Emit& emit);
  void Flush(const Emit& emit);
  bool Empty() const { return bytes_.empty(); }
  std::size_t Size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

  // The framed form of one entry, appended to `out`.
  static void AppendEntry(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> entry);

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace net
