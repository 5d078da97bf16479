/*
 * Writes the length header that Feed decodes: 300 becomes 2C 01 00 00.
 */
#include "platform/net/transport/TcpFrameReader.h"

namespace net {

void TcpFrameReader::AppendHeader(std::vector<std::uint8_t>& out, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
}

}  // namespace net
