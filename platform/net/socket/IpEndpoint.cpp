/*
 * Converts between text and a host-order IPv4 address with a port. Parse splits off the port and
 * passes the rest through From to ParseAddress, so an endpoint built from text meets the same
 * strict address rules, and malformed input gives nullopt.
 */
#include "platform/net/socket/IpEndpoint.h"

#include <charconv>

namespace net {

std::optional<std::uint32_t> IpEndpoint::ParseAddress(std::string_view text) {
  std::uint32_t address = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      ++pos;
    }
    // The scan takes up to four digits: enough to see that a part is too long, too few to overflow
    // value.
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 4) ++pos;
    const std::size_t length = pos - start;
    if (length == 0 || length > 3 || (length > 1 && text[start] == '0')) return std::nullopt;
    unsigned value = 0;
    std::from_chars(text.data() + start, text.data() + pos, value);
    if (value > 255) return std::nullopt;
    address = (address << 8) | value;
  }
  if (pos != text.size()) return std::nullopt;
  return address;
}

std::optional<IpEndpoint> IpEndpoint::Parse(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view portText = text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // Comparing end with the text's end refuses trailing characters such as "80x"; a sign or an
  // overflowing number already fails in from_chars.
  if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() || port > 65535) {
    return std::nullopt;
  }
  return From(text.substr(0, colon), static_cast<std::uint16_t>(port));
}

std::optional<IpEndpoint> IpEndpoint::From(std::string_view address, std::uint16_t port) {
  const auto parsed = ParseAddress(address);
  if (!parsed) return std::nullopt;
  return IpEndpoint{*parsed, port};
}

std::string IpEndpoint::AddressText() const {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::string IpEndpoint::ToString() const { return AddressText() + ":" + std::to_string(port); }

}  // namespace net
