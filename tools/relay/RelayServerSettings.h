#pragma once
// What a development relay is told at its start.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/relay/RelayFaultKnobs.h"

namespace tools {

struct RelayServerSettings {
  // The shared key the devices must send; never logged.
  std::string authenticationKey = "Demo Relay Word";
  // The address this relay is known by: in its room listings, and where its HTTP and punch sockets bind.
  std::string address = "127.0.0.1";
  // The address listings tell devices to connect to, when it is not `address` (a relay serving on
  // 0.0.0.0 must name an address a device can reach); empty: `address`.
  std::string announcedAddress;
  // The relay port announced in listings; 0 takes the transport's own port.
  std::uint16_t announcedPort = 0;
  bool serveHttp = true;
  std::uint16_t httpPort = 0;  // 0: any free port
  bool punchService = true;
  std::uint16_t punchPort = 0;  // 0: any free port
  OfferPolicy offer = OfferPolicy::Lan;
  // Seconds of the relay clock; none gives a steady clock. Tests step their own.
  std::function<double()> clock;
  // Room codes; none gives 5 random characters of A-Z and 2-9 without I and O.
  std::function<std::string()> codeGenerator;
  // Lines of the relay's own log and, with logPackets, of its packet log; none writes to stderr.
  std::function<void(const std::string&)> logSink;
  bool logPackets = false;
};

}  // namespace tools
