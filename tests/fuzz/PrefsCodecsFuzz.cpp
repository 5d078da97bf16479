// Feeds arbitrary stored text to every value reader of the persistence mapper.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "systems/enums/ColorType.h"
#include "systems/enums/CurrencyType.h"
#include "systems/persistence/BoolFieldHandler.h"
#include "systems/persistence/DateTimeFieldHandler.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/ListOfIntsHandler.h"
#include "systems/persistence/ListOfStringsHandler.h"
#include "systems/persistence/Vector2FieldHandler.h"
#include "systems/persistence/Vector3FieldHandler.h"

namespace {

// A reader that succeeds must give a value that writes back to a text it reads again the same way.
template <class H, class V>
void Check(std::string_view text) {
  V value{};
  std::string error;
  if (!H::Parse(text, value, error)) {
    if (error.empty()) __builtin_trap();
    return;
  }
  V again{};
  if (!H::Parse(H::Format(value), again, error)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool flag = false;
  systems::BoolFieldHandler::ParseText(text, flag);
  Check<systems::DateTimeFieldHandler, systems::DateTime>(text);
  Check<systems::Vector2FieldHandler, engine::Vec2>(text);
  Check<systems::Vector3FieldHandler, engine::Vec3>(text);
  Check<systems::ListOfIntsHandler, std::vector<std::int32_t>>(text);
  Check<systems::ListOfStringsHandler, std::vector<std::string>>(text);
  Check<systems::EnumFieldHandler<systems::ColorType>, systems::ColorType>(text);
  Check<systems::EnumFieldHandler<systems::CurrencyType>, systems::CurrencyType>(text);
  return 0;
}
