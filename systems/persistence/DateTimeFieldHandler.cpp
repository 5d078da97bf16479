/*
 * Packs a date's ticks and kind into one 64-bit integer kept as signed decimal text, and unpacks
 * it with a check on the tick range.
 */
#include "systems/persistence/DateTimeFieldHandler.h"

#include "systems/persistence/PrefsNumberText.h"

namespace systems {
namespace {

// The low 62 bits. kMaxTicks is below 2^62, so ticks up to it leave the two kind bits free.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

}  // namespace

std::string DateTimeFieldHandler::Format(const DateTime& value) {
  const std::uint64_t kind = value.kind == DateTimeKind::Unspecified ? 0 : 1;
  const std::uint64_t binary = (static_cast<std::uint64_t>(value.ticks) & kTicksMask) | (kind << 62);
  return std::string(kPrefix) + FormatInt(static_cast<std::int64_t>(binary));
}

bool DateTimeFieldHandler::Parse(std::string_view text, DateTime& out, std::string& error) {
  if (text.substr(0, kPrefix.size()) == kPrefix) text.remove_prefix(kPrefix.size());
  // Read passes "" as the default, so an absent entry ends here as the zero date and not as an
  // error.
  if (text.empty()) {
    out = DateTime{};
    return true;
  }
  std::int64_t binary = 0;
  if (!ParseInt64(text, binary)) {
    error = "\"" + std::string(text) + "\" is not a 64-bit date";
    return false;
  }
  // Unsigned, so that the shift below brings in zeros: a negative decimal gives kind 2 or 3, and
  // both read as Utc.
  const auto bits = static_cast<std::uint64_t>(binary);
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > DateTime::kMaxTicks) {
    error = "the date's ticks are out of range";
    return false;
  }
  const std::uint64_t kind = bits >> 62;
  out = DateTime{ticks, kind == 0 ? DateTimeKind::Unspecified : DateTimeKind::Utc};
  return true;
}

void DateTimeFieldHandler::Write(IPrefsProvider& provider, const std::string& key, const DateTime& value) {
  provider.SetString(key, Format(value));
}

bool DateTimeFieldHandler::Read(IPrefsProvider& provider, const std::string& key, DateTime& out, std::string& error) {
  return Parse(provider.GetString(key, ""), out, error);
}

}  // namespace systems
