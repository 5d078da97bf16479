#include "utility/misc/RandomUtility.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace utility {
namespace {

// The code points of UTF-8 text; a byte that does not start a valid sequence stands for itself.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
  std::vector<std::uint32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = c;
    // The high bits of the first byte tell how many bytes follow. "é" is C3 A9: C3 announces one
    // more byte and leaves 3, then (3 << 6) | 0x29 gives 0xE9.
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07u;
    }
    // A sequence cut off by the end of the text is invalid; for a single byte extra is 0 and the
    // test holds.
    bool valid = i + extra < text.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        code = (code << 6) | (next & 0x3Fu);
      }
    }
    // Only the first byte is consumed here, so the bytes after it are examined afresh and the loop
    // still advances.
    if (!valid) {
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

// Picks the shortest form that holds the code, so 0xE9 becomes C3 A9. A lone byte FF, kept by
// CodePoints as 0xFF, likewise comes out as two bytes, C3 BF.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

engine::Random& RandomUtility::Generator() { return engine::CurrentEngine().GetRandom(); }

std::int64_t RandomUtility::DrawOneTo(std::int64_t total) {
  if (total < std::numeric_limits<int>::max()) {
    return Generator().Range(1, static_cast<int>(std::max<std::int64_t>(total, 0)) + 1);
  }
  // Sums past int range (weights may add up to over 2^31): 64 random bits, whose remainder is biased by
  // less than total / 2^64.
  engine::Random& r = Generator();
  const std::uint64_t high = r.NextUInt();
  const std::uint64_t bits = (high << 32) | r.NextUInt();
  return 1 + static_cast<std::int64_t>(bits % static_cast<std::uint64_t>(total));
}

int RandomUtility::RandomIndexByWeight(const std::vector<int>& weights) {
  std::int64_t total = 0;
  for (int w : weights) total += w;
  std::int64_t a = DrawOneTo(total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    a -= weights[i];
    if (a <= 0) return static_cast<int>(i);
  }
  return -1;
}

std::string RandomUtility::GetRandomString(int length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  engine::Random& r = Generator();
  // Each pass adds 32 digits, so a length of 40 takes two passes and the surplus is cut below.
  while (static_cast<int>(out.size()) < length) {
    std::uint8_t guid[16];
    for (int w = 0; w < 4; ++w) {
      // Shifting takes the lowest byte first on any machine, so a seed gives the same text
      // whatever the byte order.
      const std::uint32_t word = r.NextUInt();
      for (int b = 0; b < 4; ++b) guid[w * 4 + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    guid[6] = static_cast<std::uint8_t>((guid[6] & 0x0F) | 0x40);  // version 4
    guid[8] = static_cast<std::uint8_t>((guid[8] & 0x3F) | 0x80);  // RFC 4122 variant
    for (std::uint8_t byte : guid) {
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  // Must come before the conversion to size_t, where a negative length would turn into a huge
  // size.
  if (length < 0) length = 0;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string RandomUtility::Random(std::string_view source, int length) {
  const std::vector<std::uint32_t> codes = CodePoints(source);
  std::string out;
  // An empty source leaves no index to draw, so it returns before the generator is touched.
  if (codes.empty()) return out;
  engine::Random& r = Generator();
  for (int i = 0; i < length; ++i) {
    AppendUtf8(out, codes[static_cast<std::size_t>(r.Range(0, static_cast<int>(codes.size())))]);
  }
  return out;
}

std::u16string RandomUtility::Utf16Units(std::string_view text) {
  std::u16string out;
  for (std::uint32_t code : CodePoints(text)) {
    if (code >= 0x10000) {
      // Codes above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
      // D83D and lower ten bits DE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

}  // namespace utility
