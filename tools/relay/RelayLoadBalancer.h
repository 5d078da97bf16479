#pragma once
// The load-balancer face: names a relay for a region (/api/join/) and lists the public rooms of its
// relays (/api/masterlist/). Relays listed with region Any serve every region.
#include <cstdint>
#include <string>
#include <vector>

#include "relay/protocol/VTRRegions.h"
#include "tools/relay/RelayHttpService.h"

namespace tools {

class RelayServer;

class RelayLoadBalancer {
 public:
  RelayLoadBalancer();
  ~RelayLoadBalancer();
  RelayLoadBalancer(const RelayLoadBalancer&) = delete;
  RelayLoadBalancer& operator=(const RelayLoadBalancer&) = delete;

  // Before Start; the relays must outlive the balancer's service.
  void AddRelay(RelayServer& relay, relay::VTRRegions region);
  bool Start(const std::string& address, std::uint16_t port, std::string& error);
  void Stop();
  std::uint16_t Port() const { return http_.Port(); }
  RelayHttpService& Http() { return http_; }

 private:
  struct Entry {
    RelayServer* relay;
    relay::VTRRegions region;
  };

  bool Serves(const Entry& entry, int region) const;

  std::vector<Entry> relays_;
  RelayHttpService http_;
};

}  // namespace tools
