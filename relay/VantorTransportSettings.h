#pragma once
// The relay transport's settings as a small JSON file names them (the same keys as the transport's
// fields); missing keys keep the defaults. The sample relay/settings/local-play.json points at a
// development relay on 127.0.0.1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relay/protocol/Decoded.h"
#include "relay/protocol/VTRRegions.h"

namespace relay {

class VantorTransport;

struct VantorTransportSettings {
  std::string serverIP = "127.0.0.1";
  std::uint16_t serverPort = 7777;
  std::uint16_t endpointServerPort = 8080;
  float heartBeatInterval = 3.0f;
  bool connectOnCreation = true;
  bool useNATPunch = false;
  bool useLoadBalancer = false;
  std::uint16_t loadBalancerPort = 7070;
  std::string loadBalancerAddress;
  std::string serverName = "My awesome server!";
  std::string extraServerData = "Map 1";
  std::int32_t maxServerPlayers = 10;
  bool isPublicServer = true;
  VTRRegions region = VTRRegions::NorthAmerica;
  std::string localAddress;
  double joinTimeout = 10.0;
  double httpConnectTimeout = 3.0;
  double httpReadTimeout = 5.0;
  double httpTimeout = 10.0;
  double directConnectTimeout = 3.0;
  std::vector<std::string> relayAllowList;
  // Empty keeps the transport's own (the placeholder, or MURLO_RELAY_KEY).
  std::string authenticationKey;

  static Decoded<VantorTransportSettings> FromJson(std::string_view json);
  static Decoded<VantorTransportSettings> Load(const std::string& path);
  void ApplyTo(VantorTransport& transport) const;
};

}  // namespace relay
