#pragma once
// The HTTP face of a relay and of its load balancer: paths and the exact request headers.
#include <array>
#include <string_view>
#include <utility>

namespace relay {

class RelayHttpApi {
 public:
  static constexpr std::string_view kServersPath = "/api/compressed/servers";
  static constexpr std::string_view kJoinPath = "/api/join/";
  static constexpr std::string_view kMasterListPath = "/api/masterlist/";
  static constexpr std::string_view kRegionHeader = "x-Region";

  // Sent with the room list and relay requests (not with the master list).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCorsHeaders{{
      {"Access-Control-Allow-Credentials", "true"},
      {"Access-Control-Allow-Headers", "Accept, X-Access-Token, X-Application-Name, X-Request-Sent-Time"},
      {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
      {"Access-Control-Allow-Origin", "*"},
  }};
};

}  // namespace relay
