#pragma once
// The options of the murlo-relay process.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/relay/RelayFaultKnobs.h"

namespace tools {

struct RelayCommandLine {
  std::string address = "127.0.0.1";
  // IPv4 text; empty: the address served on, or this machine's LAN address when that is 0.0.0.0.
  std::string announce;
  std::uint16_t port = 7777;
  std::uint16_t httpPort = 8080;
  std::uint16_t punchPort = 7776;
  std::optional<std::uint16_t> lbPort;
  bool tcp = false;
  OfferPolicy offer = OfferPolicy::Lan;
  bool logPackets = false;
  // Milliseconds without an acknowledgement before ENet drops a device (not used with --tcp).
  int peerTimeoutMs = 10000;
  bool help = false;
  std::string keyFile;

  // None with the reason in `error` when an option is unknown or its value is bad.
  static std::optional<RelayCommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
  // MURLO_RELAY_KEY, else the first line of --key-file, else the placeholder. False (with the reason)
  // when the key file cannot be read.
  bool ReadKey(std::string& key, std::string& error) const;
};

}  // namespace tools
