#include "tools/relay/RelayCommandLine.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace tools {

namespace {

// Accepts plain decimal digits only and writes port only on success. The value is read into an
// unsigned first, so that 70000 is refused and not cut down to 16 bits.
bool ParsePort(const std::string& text, std::uint16_t& port, bool allowZero) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not a digit, so "80x" is caught by comparing
  // end with the end of the text; a number too big for unsigned is caught by error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  if (value == 0 && !allowZero) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

std::optional<RelayCommandLine> RelayCommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  RelayCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    const auto port = [&](std::uint16_t& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParsePort(text, out, true)) {
        error = arg + ": " + text + " is not a port (0 to 65535)";
        return false;
      }
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--address") {
      if (!value(line.address)) return std::nullopt;
    } else if (arg == "--announce") {
      if (!value(line.announce)) return std::nullopt;
      in_addr parsed{};
      if (inet_pton(AF_INET, line.announce.c_str(), &parsed) != 1) {
        error = "--announce: " + line.announce + " is not an IPv4 address";
        return std::nullopt;
      }
    } else if (arg == "--port") {
      if (!port(line.port)) return std::nullopt;
    } else if (arg == "--http-port") {
      if (!port(line.httpPort)) return std::nullopt;
    } else if (arg == "--punch-port") {
      if (!port(line.punchPort)) return std::nullopt;
    } else if (arg == "--lb-port") {
      std::uint16_t lb = 0;
      if (!port(lb)) return std::nullopt;
      line.lbPort = lb;
    } else if (arg == "--tcp") {
      line.tcp = true;
    } else if (arg == "--offer") {
      std::string text;
      if (!value(text)) return std::nullopt;
      if (text == "none") {
        line.offer = OfferPolicy::None;
      } else if (text == "lan") {
        line.offer = OfferPolicy::Lan;
      } else if (text == "punch") {
        line.offer = OfferPolicy::Punch;
      } else {
        error = "--offer takes none, lan or punch";
        return std::nullopt;
      }
    } else if (arg == "--peer-timeout") {
      std::string text;
      if (!value(text)) return std::nullopt;
      int ms = 0;
      const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), ms);
      if (text.empty() || failed != std::errc() || end != text.data() + text.size() || ms < 1) {
        error = "--peer-timeout: " + text + " is not a number of milliseconds (1 or more)";
        return std::nullopt;
      }
      line.peerTimeoutMs = ms;
    } else if (arg == "--log-packets") {
      line.logPackets = true;
    } else if (arg == "--key-file") {
      if (!value(line.keyFile)) return std::nullopt;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return line;
}

std::string RelayCommandLine::HelpText() {
  return "usage: murlo-relay [options]\n"
         "The development relay for murlo team rooms on one machine or a LAN.\n"
         "  --address A       address to serve on (default 127.0.0.1; 0.0.0.0 serves a LAN)\n"
         "  --announce A      address the room listings give devices (default: the address served on;\n"
         "                    with 0.0.0.0, this machine's LAN address)\n"
         "  --port P          relay port (default 7777)\n"
         "  --http-port P     HTTP room list port (default 8080)\n"
         "  --punch-port P    UDP punch-through port (default 7776)\n"
         "  --lb-port P       also serve the load-balancer face on this port (off by default)\n"
         "  --tcp             serve over TCP instead of reliable UDP (ENet)\n"
         "  --offer MODE      direct links to offer: none, lan or punch (default lan)\n"
         "  --peer-timeout MS drop a silent device after MS milliseconds (default 10000; ENet only)\n"
         "  --log-packets     print every packet in and out\n"
         "  --key-file FILE   read the application identifier from FILE (first line)\n"
         "  --help            show this text\n"
         "The application identifier comes from MURLO_RELAY_KEY, else --key-file, else the game's\n"
         "placeholder. It is never printed.\n";
}

// Tries the environment, then the key file, then the built-in word, and stops at the first that
// applies. A key file that was named but cannot be read is an error and does not fall through to
// the built-in word.
bool RelayCommandLine::ReadKey(std::string& key, std::string& error) const {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("MURLO_RELAY_KEY"); env && *env) {
    key = env;
    return true;
  }
  if (!keyFile.empty()) {
    std::ifstream in(keyFile);
    std::string line;
    // getline also fails on a file with no content, which gets the same error as a file that
    // cannot be opened.
    if (!in || !std::getline(in, line)) {
      error = "cannot read the key file " + keyFile;
      return false;
    }
    // getline removes the line feed but keeps the carriage return of a file with Windows line
    // ends, which would otherwise become part of the key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    key = line;
    return true;
  }
  key = "Demo Relay Word";
  return true;
}

}  // namespace tools
