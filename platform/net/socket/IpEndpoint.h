#pragma once
// An IPv4 address and a port: hashable, parsed from and formatted to "a.b.c.d:port".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct IpEndpoint {
  std::uint32_t address = 0;  // host order: 127.0.0.1 is 0x7f000001
  std::uint16_t port = 0;

  // "a.b.c.d" (four decimal parts of 0 to 255, no leading zeros beyond "0").
  static std::optional<std::uint32_t> ParseAddress(std::string_view text);
  // "a.b.c.d:port", port 0 to 65535.
  static std::optional<IpEndpoint> Parse(std::string_view text);
  static std::optional<IpEndpoint> From(std::string_view address, std::uint16_t port);

  std::string AddressText() const;
  std::string ToString() const;
  bool IsLoopback() const { return (address >> 24) == 127; }
  bool IsAny() const { return address == 0; }

  friend bool operator==(const IpEndpoint&, const IpEndpoint&) = default;
};

}  // namespace net

template <>
struct std::hash<net::IpEndpoint> {
  std::size_t operator()(const net::IpEndpoint& e) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(e.address) << 16) | e.port);
  }
};
