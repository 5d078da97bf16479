/*
 * Splits the text of a server address into scheme, host and optional port and joins them again,
 * refusing malformed text.
 */
#include "platform/net/transport/Uri.h"

#include <charconv>

namespace net {

std::optional<Uri> Uri::Parse(std::string_view text) {
  const std::size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  Uri uri;
  uri.scheme = std::string(text.substr(0, sep));
  std::string_view rest = text.substr(sep + 3);
  if (rest.empty() || rest.find_first_of("/?#@[]") != std::string_view::npos) return std::nullopt;
  // The last colon starts the port, so b:c:80 gives host b:c and port 80.
  const std::size_t colon = rest.rfind(':');
  if (colon != std::string_view::npos) {
    std::string_view portText = rest.substr(colon + 1);
    unsigned value = 0;
    // Takes no sign or space for an unsigned value; the end test below refuses trailing text such
    // as 80x.
    auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() ||
        value > 65535) {
      return std::nullopt;
    }
    uri.port = static_cast<std::uint16_t>(value);
    rest = rest.substr(0, colon);
  }
  // Catches a port without a host.
  if (rest.empty()) return std::nullopt;
  uri.host = std::string(rest);
  return uri;
}

std::string Uri::ToString() const {
  std::string text = scheme + "://" + host;
  if (port) text += ":" + std::to_string(*port);
  return text;
}

}  // namespace net
