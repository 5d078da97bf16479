/*
 * Turns a JSON settings text or file into a settings object and copies that onto a transport. Load
 * reads the file and passes its text to FromJson, which starts from the defaults, overwrites the
 * keys it finds and stops at the first bad value; ApplyTo then writes the result to the
 * transport's public fields. Missing keys are fine and unknown ones are ignored, but a known key
 * with a wrong type or range fails the whole decode. The transport is touched only in ApplyTo, so
 * a failed decode leaves it as it was.
 */
#include "relay/VantorTransportSettings.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "relay/VantorTransport.h"

namespace relay {

namespace {

using Json = nlohmann::json;

// Like the other readers, returns true and leaves out unchanged when the key is missing, so the
// default stays. The range is that of the target type: a 16-bit port takes 65535 but refuses
// 70000. A number written as 8080.0 is refused too, because the parser stores it as a float.
template <class Int>
bool ReadInt(const Json& json, const char* key, Int& out, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  if (it->is_number_integer() || it->is_number_unsigned()) {
    const auto value = it->get<long long>();
    if (value >= static_cast<long long>(std::numeric_limits<Int>::min()) &&
        value <= static_cast<long long>(std::numeric_limits<Int>::max())) {
      out = static_cast<Int>(value);
      return true;
    }
  }
  error = std::string(key) + " is not an integer in range";
  return false;
}

// Used for intervals and timeouts, so integers and fractions both pass and 0 is allowed. The
// negated comparison also refuses a value that is not a number, which a plain "less than 0" test
// would let through.
template <class Real>
bool ReadNumber(const Json& json, const char* key, Real& out, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_number() || !(it->get<double>() >= 0.0)) {
    error = std::string(key) + " is not a number of 0 or more";
    return false;
  }
  out = static_cast<Real>(it->get<double>());
  return true;
}

// Takes only true and false; 0, 1 and "true" in quotes are errors.
bool ReadBool(const Json& json, const char* key, bool& out, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_boolean()) {
    error = std::string(key) + " is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// An explicit null is not the same as a missing key: find returns it, and it fails the type check
// here as in the other readers.
bool ReadText(const Json& json, const char* key, std::string& out, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_string()) {
    error = std::string(key) + " is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

Decoded<VantorTransportSettings> VantorTransportSettings::FromJson(std::string_view text) {
  using Result = Decoded<VantorTransportSettings>;
  // The last argument turns exceptions off, so broken or empty text gives a discarded value, which
  // the next line reports as a failure.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Result::Fail("the settings are not a JSON object");
  VantorTransportSettings s;
  std::string error;
  // Read as a plain integer because ReadInt needs numeric limits, and seeded with the default so
  // that a missing key passes the range check below.
  int region = static_cast<int>(s.region);
  // The chain stops at the first reader that fails, so error names that key and no later one
  // overwrites it.
  const bool ok = ReadText(json, "serverIP", s.serverIP, error) && ReadInt(json, "serverPort", s.serverPort, error) &&
                  ReadInt(json, "endpointServerPort", s.endpointServerPort, error) &&
                  ReadNumber(json, "heartBeatInterval", s.heartBeatInterval, error) &&
                  ReadBool(json, "connectOnCreation", s.connectOnCreation, error) &&
                  ReadBool(json, "useNATPunch", s.useNATPunch, error) &&
                  ReadBool(json, "useLoadBalancer", s.useLoadBalancer, error) &&
                  ReadInt(json, "loadBalancerPort", s.loadBalancerPort, error) &&
                  ReadText(json, "loadBalancerAddress", s.loadBalancerAddress, error) &&
                  ReadText(json, "serverName", s.serverName, error) &&
                  ReadText(json, "extraServerData", s.extraServerData, error) &&
                  ReadInt(json, "maxServerPlayers", s.maxServerPlayers, error) &&
                  ReadBool(json, "isPublicServer", s.isPublicServer, error) && ReadInt(json, "region", region, error) &&
                  ReadText(json, "localAddress", s.localAddress, error) &&
                  ReadNumber(json, "joinTimeout", s.joinTimeout, error) &&
                  ReadNumber(json, "httpConnectTimeout", s.httpConnectTimeout, error) &&
                  ReadNumber(json, "httpReadTimeout", s.httpReadTimeout, error) &&
                  ReadNumber(json, "httpTimeout", s.httpTimeout, error) &&
                  ReadNumber(json, "directConnectTimeout", s.directConnectTimeout, error) &&
                  ReadText(json, "authenticationKey", s.authenticationKey, error);
  if (!ok) return Result::Fail(error);
  // ReadInt accepts any int, so -1 or 7 gets this far and must be stopped before the cast to the
  // enum.
  if (region < 0 || region > 6) return Result::Fail("region is not 0 to 6");
  s.region = static_cast<VTRRegions>(region);
  // A missing key and an empty list both allow any relay, unless the defaults already hold
  // entries. A single entry of another type fails the decode instead of being skipped, so the list
  // is never silently shorter than written.
  if (const auto it = json.find("relayAllowList"); it != json.end()) {
    if (!it->is_array()) return Result::Fail("relayAllowList is not a list");
    for (const auto& entry : *it) {
      if (!entry.is_string()) return Result::Fail("relayAllowList holds something that is not a text");
      s.relayAllowList.push_back(entry.get<std::string>());
    }
  }
  return Result::Ok(std::move(s));
}

// A file that cannot be opened fails with its path. An empty file opens but then fails in
// FromJson, since it holds no JSON object.
Decoded<VantorTransportSettings> VantorTransportSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return Decoded<VantorTransportSettings>::Fail("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return FromJson(text.str());
}

// Copies the complete set, including values the JSON did not name, so defaults replace whatever
// was set on the transport before. Make changes in code after this call. The function only assigns
// fields: it neither connects nor restarts anything.
void VantorTransportSettings::ApplyTo(VantorTransport& t) const {
  t.serverIP = serverIP;
  t.serverPort = serverPort;
  t.endpointServerPort = endpointServerPort;
  t.heartBeatInterval = heartBeatInterval;
  t.connectOnCreation = connectOnCreation;
  t.useNATPunch = useNATPunch;
  t.useLoadBalancer = useLoadBalancer;
  t.loadBalancerPort = loadBalancerPort;
  t.loadBalancerAddress = loadBalancerAddress;
  t.serverName = serverName;
  t.extraServerData = extraServerData;
  t.maxServerPlayers = maxServerPlayers;
  t.isPublicServer = isPublicServer;
  t.region = region;
  t.localAddress = localAddress;
  t.joinTimeout = joinTimeout;
  t.httpConnectTimeout = httpConnectTimeout;
  t.httpReadTimeout = httpReadTimeout;
  t.httpTimeout = httpTimeout;
  t.directConnectTimeout = directConnectTimeout;
  // Replaces the transport's list rather than adding to it.
  t.relayAllowList = relayAllowList;
  // The one conditional copy: an empty key leaves the transport's current key in place.
  if (!authenticationKey.empty()) t.authenticationKey = authenticationKey;
}

}  // namespace relay
