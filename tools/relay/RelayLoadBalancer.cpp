/*
 * Answers two GET paths on behalf of a list of relays, using the region number in a request
 * header. A join gets the address of the first relay that serves the region, and a master list
 * gets the public rooms of the matching relays joined together. The list is read from HTTP threads
 * without a lock, so it has to be complete before Start.
 */
#include "tools/relay/RelayLoadBalancer.h"

#include <charconv>
#include <optional>

#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "tools/relay/RelayServer.h"

namespace tools {

namespace {

// The whole header has to be a number: "3" gives 3, while "3a" and " 3" give none, which both
// routes answer with 400.
std::optional<int> RegionOf(const RelayHttpRequest& request) {
  const auto text = request.Header(std::string(relay::RelayHttpApi::kRegionHeader));
  if (!text || text->empty()) return std::nullopt;
  int region = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), region);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return region;
}

}  // namespace

RelayLoadBalancer::RelayLoadBalancer() {
  http_.Route(std::string(relay::RelayHttpApi::kJoinPath), [this](const RelayHttpRequest& request) {
    const auto region = RegionOf(request);
    if (!region) return RelayHttpAnswer{400, "x-Region missing or not a number"};
    // Relays are tried in the order they were added, so with several matches the earliest takes
    // the joins.
    for (const auto& entry : relays_) {
      if (Serves(entry, *region)) {
        return RelayHttpAnswer{200, relay::RelayBody::Encode(relay::JsonUtilityHelper::ToJsonObject(entry.relay->Self()))};
      }
    }
    return RelayHttpAnswer{404, "no relay for that region"};
  });
  http_.Route(std::string(relay::RelayHttpApi::kMasterListPath), [this](const RelayHttpRequest& request) {
    const auto region = RegionOf(request);
    if (!region) return RelayHttpAnswer{400, "x-Region missing or not a number"};
    std::vector<relay::Room> rooms;
    for (const auto& entry : relays_) {
      if (*region != 0 && !Serves(entry, *region)) continue;
      auto listed = entry.relay->PublicRooms();
      rooms.insert(rooms.end(), listed.begin(), listed.end());
    }
    return RelayHttpAnswer{200, relay::RelayBody::Encode(relay::JsonUtilityHelper::ToJsonArray(rooms))};
  });
}

RelayLoadBalancer::~RelayLoadBalancer() { Stop(); }

// Only a pointer is kept; the relay stays the caller's.
void RelayLoadBalancer::AddRelay(RelayServer& relay, relay::VTRRegions region) { relays_.push_back({&relay, region}); }

bool RelayLoadBalancer::Start(const std::string& address, std::uint16_t port, std::string& error) {
  return http_.Start(address, port, error);
}

void RelayLoadBalancer::Stop() { http_.Stop(); }

bool RelayLoadBalancer::Serves(const Entry& entry, int region) const {
  // Region 0 in a request matches any relay.
  return region == 0 || entry.region == relay::VTRRegions::Any || static_cast<int>(entry.region) == region;
}

}  // namespace tools
