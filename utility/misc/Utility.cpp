/*
 * Offers conversions that keep no state of their own; only the type look-up and the time stamp
 * read the engine. Base64 works on raw bytes, and its encoder and decoder must agree on one
 * alphabet. Failures are reported differently: the decoder throws, the type look-up gives null and
 * the byte conversion gives an empty text.
 */
#include "utility/misc/Utility.h"

#include <array>
#include <cmath>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/Engine.h"

namespace utility {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr double kUtcPlus8 = 8.0 * 3600.0;

// The nearest integer, halves to the even neighbour, whatever the FPU's rounding mode.
double RoundHalfEven(double v) {
  const double low = std::floor(v);
  const double diff = v - low;
  if (diff < 0.5) return low;
  if (diff > 0.5) return low + 1.0;
  return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

// The inverse of kAlphabet: a digit's value is its position there, so the two must change
// together. Other characters, '=' among them, give -1.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// A strict check: stray continuation bytes, cut-off sequences, overlong forms, surrogates and
// codes above 0x10FFFF all fail it.
bool ValidUtf8(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t c = p[i];
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07u;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i + k] & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by the number of extra bytes. C0 80
    // decodes to 0, below 0x80, and is refused as overlong.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

const engine::TypeInfo* Utility::GetType(std::string_view TypeName) {
  for (const engine::TypeInfo* type : engine::TypeRegistry::Global().Types()) {
    if (type->fullName == TypeName) return type;
  }
  return nullptr;
}

std::int64_t Utility::GetTimeStamp() {
  const double wall = engine::CurrentEngine().GetPlatform().WallClockUtc();
  // A wall time of 100.5 becomes 28900.5 with the eight hours added, and rounds to the even 28900.
  return static_cast<std::int64_t>(RoundHalfEven(wall + kUtcPlus8));
}

DateTime Utility::GetDateTimeFromTimeStamp(std::int64_t timestamp) { return DateTime::FromSecondsSince1970(timestamp); }

std::string Utility::Base64Encode(std::string_view text) {
  std::string out;
  // Every started group of three bytes takes four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((text.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The step through unsigned char matters where char is signed: a byte such as C3 would otherwise
  // extend its sign over the other bytes of the group.
  auto byte = [&text](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])); };
  // Written as i + 2 < size because size - 2 would wrap round for a text shorter than two bytes.
  for (; i + 2 < text.size(); i += 3) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    // Cuts 24 bits into four 6-bit digits, highest first: "Man" is 0x4D616E, giving 19, 22, 5, 46
    // and so "TWFu".
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 0x3F]);
  }
  const std::size_t rest = text.size() - i;
  // The bits left over are filled up with zeros: "M" gives "TQ==", and "Ma" gives "TWE=".
  if (rest == 1) {
    const std::uint32_t v = byte(i) << 16;
    out.push_back(kAlphabet[(v >> 18) & 0x3F]);
    out.push_back(kAlphabet[(v >> 12) & 0x3F]);
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
    out.push_back(kAlphabet[(v >> 18) & 0x3F]);
    out.push_back(kAlphabet[(v >> 12) & 0x3F]);
    out.push_back(kAlphabet[(v >> 6) & 0x3F]);
    out.push_back('=');
  }
  return out;
}

std::string Utility::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw engine::Error("The input is not a valid Base-64 string");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<std::size_t>(k)];
      // Padding is accepted only as the third or fourth character of the last group.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // Once padding has begun, any other character counts as bad, so "AB=C" throws.
      v[k] = pad > 0 ? -1 : Base64Value(c);
      if (v[k] < 0) throw engine::Error("The input is not a valid Base-64 string");
    }
    const auto bits = static_cast<std::uint32_t>((v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3]);
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    // Each '=' stands for one byte that was not there: "TQ==" yields one byte and "TWE=" two.
    if (pad < 2) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(bits & 0xFF));
  }
  return out;
}

std::string Utility::BytesToString(const std::vector<std::uint8_t>& bytes) {
  // One bad sequence empties the whole result; no valid part is kept.
  if (!ValidUtf8(bytes.data(), bytes.size())) return {};
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Utility::StringToBytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace utility
