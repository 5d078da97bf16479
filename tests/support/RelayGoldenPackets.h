#pragma once
// The relay protocol's golden packets (value and bytes), shared by the codec tests, the transport's
// fault suite and the fuzz corpus.
#include <cstdint>
#include <vector>

#include "relay/protocol/RelayPacketCodec.h"

namespace testsupport {

struct RelayGoldenRow {
  const char* name;
  relay::RelayPacket packet;
  std::vector<std::uint8_t> bytes;
  relay::PacketReceiver receiver = relay::PacketReceiver::Guest;
};

// "data" in the rows is 9a b8.
const std::vector<RelayGoldenRow>& RelayGoldenRows();

}  // namespace testsupport
