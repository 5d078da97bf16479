/*
 * Converts numbers to stored text and back. The three parsers share one template: Prepare
 * normalizes the text, from_chars reads it, and the caller's variable is assigned only once the
 * whole text has been accepted, so a failed parse leaves it unchanged.
 */
#include "systems/persistence/PrefsNumberText.h"

#include <charconv>
#include <system_error>

namespace systems {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The digits to hand to from_chars: trimmed, one "+" dropped (from_chars takes none), nothing empty.
bool Prepare(std::string_view& text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would be read as -5, because from_chars accepts the minus left
    // behind the dropped plus. "+5" goes on as "5".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  return !text.empty();
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (!Prepare(text)) return false;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" fails because reading stops at the x, and "2147483648" fails for a 32-bit target because
  // it overflows.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string FormatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatInt(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so it fits.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseInt32(std::string_view text, std::int32_t& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

}  // namespace systems
