#pragma once
// Hex text ("9a b8 05") to bytes and back, for the relay's byte tables.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> RelayHex(const std::string& text) {
  std::vector<std::uint8_t> out;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) out.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  return out;
}

template <class Bytes>
std::string RelayHexText(const Bytes& bytes) {
  std::string out;
  for (const auto b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, out.empty() ? "%02x" : " %02x", static_cast<unsigned>(static_cast<std::uint8_t>(b)));
    out += hex;
  }
  return out;
}

}  // namespace testsupport
