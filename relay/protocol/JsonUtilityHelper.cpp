#include "relay/protocol/JsonUtilityHelper.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "relay/protocol/RelayAddress.h"
#include "relay/protocol/Room.h"

namespace relay {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Reads one field into `out` when present; returns the error text, empty on success.
std::string ReadText(const Json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_null()) {
    out.clear();
    return {};
  }
  if (!it->is_string()) return std::string("field ") + key + " is not a string";
  out = it->get<std::string>();
  return {};
}

// Checks the range in 64 bits before narrowing, so nothing wraps. The parser stores non-negative
// integers as unsigned and negative ones as signed, hence two branches. For a uint16_t, 65535
// passes and 65536 fails in the first branch, while -1 reaches the second and fails against a
// minimum of 0. A number written as 7777.0 is a float and is refused. `out` changes only on
// success.
template <class Int>
bool ToInt(const Json& value, Int& out) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
      return false;
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}

// A missing key is success and leaves `out` as it was, which is how defaults survive. Only a
// present value can fail.
template <class Int>
std::string ReadInt(const Json& object, const char* key, Int& out) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (!ToInt(*it, out)) return std::string("field ") + key + " is not an integer in range";
  return {};
}

// The first error stops the later reads, but fields read before it stay written in `out`, so a
// caller must drop the object when the text is not empty.
std::string Read(const Json& json, RelayAddress& out) {
  if (!json.is_object()) return "a relay address is not an object";
  std::string error = ReadInt(json, "Port", out.Port);
  if (error.empty()) error = ReadInt(json, "EndpointPort", out.EndpointPort);
  if (error.empty()) error = ReadText(json, "Address", out.Address);
  return error;
}

std::string Read(const Json& json, Room& out) {
  if (!json.is_object()) return "a room is not an object";
  std::string error = ReadText(json, "serverName", out.serverName);
  if (error.empty()) error = ReadInt(json, "maxPlayers", out.maxPlayers);
  if (error.empty()) error = ReadText(json, "serverId", out.serverId);
  if (error.empty()) error = ReadText(json, "serverData", out.serverData);
  if (error.empty()) error = ReadInt(json, "hostId", out.hostId);
  if (!error.empty()) return error;
  if (const auto it = json.find("clients"); it != json.end()) {
    if (!it->is_array()) return "field clients is not an array";
    // Cleared only once the key is known to hold an array, so a missing key keeps the existing
    // list and a present one replaces it instead of adding to it.
    out.clients.clear();
    out.clients.reserve(it->size());
    for (const auto& element : *it) {
      std::int32_t id = 0;
      if (!ToInt(element, id)) return "field clients holds a value that is not an int32";
      out.clients.push_back(id);
    }
  }
  if (const auto it = json.find("relayInfo"); it != json.end()) {
    // Prefixing the nested error shows where it arose, as in "field relayInfo: field Port is not
    // an integer in range".
    error = Read(*it, out.relayInfo);
    if (!error.empty()) return "field relayInfo: " + error;
  }
  return {};
}

// Written in a fixed key order, so the relay's bodies are the same bytes on every run.
OrderedJson Write(const RelayAddress& a) {
  OrderedJson json = OrderedJson::object();
  json["Address"] = a.Address;
  json["Port"] = a.Port;
  json["EndpointPort"] = a.EndpointPort;
  return json;
}

OrderedJson Write(const Room& r) {
  OrderedJson json = OrderedJson::object();
  json["serverName"] = r.serverName;
  json["maxPlayers"] = r.maxPlayers;
  json["serverId"] = r.serverId;
  json["serverData"] = r.serverData;
  json["hostId"] = r.hostId;
  json["clients"] = r.clients;
  json["relayInfo"] = Write(r.relayInfo);
  return json;
}

// With exceptions off, bad text gives a discarded value instead of a throw, so each caller has to
// test is_discarded before reading from the result.
Json Parse(std::string_view text) {
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string Dump(const OrderedJson& json, bool pretty) {
  // Invalid UTF-8 in a field is replaced rather than thrown about.
  return json.dump(pretty ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

template <class T>
Decoded<std::vector<T>> JsonUtilityHelper::FromJson(std::string_view json) {
  if (json.empty() || json.front() != '[' || json.back() != ']') {
    return Decoded<std::vector<T>>::Fail(kNotAnArrayError);
  }
  std::string wrapped;
  wrapped.reserve(json.size() + 10);
  wrapped.append("{\"Items\":").append(json).append("}");
  const Json parsed = Parse(wrapped);
  if (parsed.is_discarded()) return Decoded<std::vector<T>>::Fail("the JSON text is not valid");
  const auto items = parsed.find("Items");
  if (items == parsed.end() || !items->is_array()) {
    return Decoded<std::vector<T>>::Fail(kNotAnArrayError);
  }
  std::vector<T> out;
  out.reserve(items->size());
  for (const auto& element : *items) {
    // A room without an id cannot be joined: it alone is left out.
    if constexpr (std::is_same_v<T, Room>) {
      if (element.is_object() && element.contains("serverId") && element["serverId"].is_null()) continue;
    }
    T value{};
    const std::string error = Read(element, value);
    if (!error.empty()) return Decoded<std::vector<T>>::Fail(error);
    out.push_back(std::move(value));
  }
  return Decoded<std::vector<T>>::Ok(std::move(out));
}

// Has no bracket test of its own; text that is valid JSON but not an object is refused by Read.
template <class T>
Decoded<T> JsonUtilityHelper::FromJsonObject(std::string_view json) {
  const Json parsed = Parse(json);
  if (parsed.is_discarded()) return Decoded<T>::Fail("the JSON text is not valid");
  T value{};
  const std::string error = Read(parsed, value);
  if (!error.empty()) return Decoded<T>::Fail(error);
  return Decoded<T>::Ok(std::move(value));
}

template <class T>
std::string JsonUtilityHelper::ToJson(const std::vector<T>& items, bool pretty) {
  // Made an array explicitly, so an empty list is written as [] and not as null.
  OrderedJson array = OrderedJson::array();
  for (const auto& item : items) array.push_back(Write(item));
  OrderedJson wrapper = OrderedJson::object();
  wrapper["Items"] = std::move(array);
  return Dump(wrapper, pretty);
}

template <class T>
std::string JsonUtilityHelper::ToJsonObject(const T& item, bool pretty) {
  return Dump(Write(item), pretty);
}

// This is the form FromJson accepts. The output of ToJson starts with a brace and would be refused
// there.
template <class T>
std::string JsonUtilityHelper::ToJsonArray(const std::vector<T>& items) {
  OrderedJson array = OrderedJson::array();
  for (const auto& item : items) array.push_back(Write(item));
  return Dump(array, false);
}

// The template bodies live in this .cpp, so other units can link only against the types
// instantiated here. A new type needs its Read and Write overloads and these five lines.
template Decoded<std::vector<Room>> JsonUtilityHelper::FromJson<Room>(std::string_view);
template Decoded<std::vector<RelayAddress>> JsonUtilityHelper::FromJson<RelayAddress>(std::string_view);
template Decoded<Room> JsonUtilityHelper::FromJsonObject<Room>(std::string_view);
template Decoded<RelayAddress> JsonUtilityHelper::FromJsonObject<RelayAddress>(std::string_view);
template std::string JsonUtilityHelper::ToJson<Room>(const std::vector<Room>&, bool);
template std::string JsonUtilityHelper::ToJson<RelayAddress>(const std::vector<RelayAddress>&, bool);
template std::string JsonUtilityHelper::ToJsonObject<Room>(const Room&, bool);
template std::string JsonUtilityHelper::ToJsonObject<RelayAddress>(const RelayAddress&, bool);
template std::string JsonUtilityHelper::ToJsonArray<Room>(const std::vector<Room>&);
template std::string JsonUtilityHelper::ToJsonArray<RelayAddress>(const std::vector<RelayAddress>&);

}  // namespace relay
