#pragma once
// Hand-made packets for tests of refused peer input: messages framed as one batch, or raw bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/codec/NetWriter.h"
#include "platform/net/message/NetBatcher.h"

namespace testsupport {

template <class T>
std::vector<std::uint8_t> NetEntryOf(const T& message) {
  net::NetWriter w;
  w.WriteU16(T::kId);
  message.Write(w);
  return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
}

// One packet holding the given entries, each framed.
inline std::vector<std::uint8_t> NetPacketOf(std::initializer_list<std::vector<std::uint8_t>> entries) {
  std::vector<std::uint8_t> packet;
  for (const auto& e : entries) net::NetBatcher::AppendEntry(packet, e);
  return packet;
}

}  // namespace testsupport
