#pragma once
// "scheme://host:port" as transports name their servers ("enet://127.0.0.1:40001", "memory://hub",
// "VTR://code"). The port is optional; no user part, path or IPv6 brackets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct Uri {
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;

  // None when the text is not of that form.
  static std::optional<Uri> Parse(std::string_view text);
  std::string ToString() const;
  friend bool operator==(const Uri&, const Uri&) = default;
};

}  // namespace net
