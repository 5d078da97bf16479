/*
 * Packs framed entries into one buffer and hands it to the caller's emit callback when the limit
 * or a Flush calls for it. Add flushes by itself, so entries leave in call order.
 */
#include "platform/net/message/NetBatcher.h"

namespace net {

void NetBatcher::AppendEntry(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> entry) {
  const auto length = static_cast<std::uint16_t>(entry.size());
  // Low byte first: a length of 300 (0x012C) is stored as 2C 01.
  out.push_back(static_cast<std::uint8_t>(length));
  out.push_back(static_cast<std::uint8_t>(length >> 8));
  out.insert(out.end(), entry.begin(), entry.end());
}

void NetBatcher::Add(std::span<const std::uint8_t> entry, std::size_t maxBatch, const Emit& emit) {
  const std::size_t framed = entry.size() + 2;
  // With 1000 bytes held and maxBatch 1200, a 198-byte entry still fits (1000 + 200), while 199
  // bytes flush first.
  if (!bytes_.empty() && bytes_.size() + framed > maxBatch) Flush(emit);
  if (framed > maxBatch) {
    std::vector<std::uint8_t> alone;
    alone.reserve(framed);
    AppendEntry(alone, entry);
    emit(alone);
    return;
  }
  AppendEntry(bytes_, entry);
}

void NetBatcher::Flush(const Emit& emit) {
  if (bytes_.empty()) return;
  emit(bytes_);
  bytes_.clear();
}

}  // namespace net
