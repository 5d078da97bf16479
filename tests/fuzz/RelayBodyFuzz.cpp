// Feeds arbitrary text to the relay's HTTP body decoder and on to the room list and relay address
// readers. With first byte 'J' the rest goes to the JSON readers directly, so the fuzzer reaches them
// without having to find a valid gzip stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayAddress.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/Room.h"

namespace {

void ReadJson(std::string_view json) {
  const auto rooms = relay::JsonUtilityHelper::FromJson<relay::Room>(json);
  if (!rooms && rooms.error.empty()) __builtin_trap();
  if (rooms) {
    // What was read writes back to text that reads the same.
    const auto again = relay::JsonUtilityHelper::FromJson<relay::Room>(
        relay::JsonUtilityHelper::ToJsonArray(*rooms.value));
    if (!again || *again.value != *rooms.value) __builtin_trap();
  }
  const auto address = relay::JsonUtilityHelper::FromJsonObject<relay::RelayAddress>(json);
  if (!address && address.error.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!text.empty() && text.front() == 'J') {
    ReadJson(text.substr(1));
    return 0;
  }
  const auto json = relay::RelayBody::Decode(text);
  if (!json) {
    if (json.error.empty()) __builtin_trap();
    return 0;
  }
  if (json.value->size() > relay::RelayBody::kMaxInflatedBytes) __builtin_trap();
  ReadJson(*json.value);
  return 0;
}
