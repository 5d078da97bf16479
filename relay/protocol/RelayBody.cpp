#include "relay/protocol/RelayBody.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "relay/protocol/VTRTools.h"

namespace relay {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Gives -1 for '=' too, so padding anywhere but at the end counts as a foreign character.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string RelayBody::Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of three: 1 byte gives 3 / 3 * 4 = 4 characters, 4 bytes give 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The step through uint8_t matters where char is signed: 0xFF would otherwise widen to
  // 0xFFFFFFFF and spill into the neighbouring bytes.
  const auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 0x3F]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One byte fills two sextets, the second padded with zero bits: "M" is 0x4D, which gives 19
    // and 16, so "TQ==".
    const std::uint32_t v = at(i) << 16;
    out.push_back(kAlphabet[(v >> 18) & 0x3F]);
    out.push_back(kAlphabet[(v >> 12) & 0x3F]);
    out.append("==");
  } else if (rest == 2) {
    const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8);
    out.push_back(kAlphabet[(v >> 18) & 0x3F]);
    out.push_back(kAlphabet[(v >> 12) & 0x3F]);
    out.push_back(kAlphabet[(v >> 6) & 0x3F]);
    out.push_back('=');
  }
  return out;
}

Decoded<std::string> RelayBody::Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (!IsAsciiSpace(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return Decoded<std::string>::Fail("Base64 text of a length that is not padded");
  // At most two '=' are taken as padding; a third stays among the data and is refused by SextetOf.
  std::size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  const std::size_t dataChars = clean.size() - padding;
  // At most 12 bits are pending, so older ones may shift out of the top unharmed. For "TQ==", 19
  // then 16 make 1232 with 12 bits; shifting right by 4 yields 77, "M", and the 4 leftover bits
  // are dropped.
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < dataChars; ++i) {
    const int v = SextetOf(clean[i]);
    if (v < 0) return Decoded<std::string>::Fail("Base64 text with a character outside the alphabet");
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return Decoded<std::string>::Ok(std::move(out));
}

Decoded<std::string> RelayBody::Decode(std::string_view base64) {
  using Result = Decoded<std::string>;
  if (base64.size() > kMaxTextBytes) return Result::Fail("body longer than 8 MiB");
  Result raw = Base64Decode(base64);
  if (!raw) return raw;
  const std::string& bytes = *raw.value;
  if (bytes.size() < 4) return Result::Fail("body shorter than its length field");
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
  const auto length = static_cast<std::int32_t>(bits);
  if (length < 0 || static_cast<std::size_t>(length) > kMaxInflatedBytes) {
    return Result::Fail("body length " + std::to_string(length) + " outside 0 to 4 MiB");
  }

  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Result::Fail("inflate could not start");
  // One byte more than announced, so a longer stream shows itself instead of being cut.
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + 4));
  stream.avail_in = static_cast<uInt>(bytes.size() - 4);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = Z_OK;
  while (status == Z_OK) {
    status = inflate(&stream, Z_NO_FLUSH);
    // gzip allows several members one after another: they inflate on into the same text.
    if (status == Z_STREAM_END && stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b) {
      status = inflateReset(&stream);
      continue;
    }
    if (status == Z_OK && stream.avail_out == 0) break;
    if (status == Z_BUF_ERROR) break;  // no progress possible: input ended early
  }
  // Counted from the buffer: a reset between members restarts zlib's own totals.
  const std::size_t produced = out.size() - stream.avail_out;
  const std::size_t trailing = stream.avail_in;
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    if (produced > static_cast<std::size_t>(length)) return Result::Fail("gzip stream longer than its length field");
    if (status == Z_DATA_ERROR) return Result::Fail("not a valid gzip stream");
    return Result::Fail("gzip stream ends early");
  }
  if (produced != static_cast<std::size_t>(length)) {
    return Result::Fail("gzip stream of " + std::to_string(produced) + " bytes, not the " +
                        std::to_string(length) + " announced");
  }
  if (trailing != 0) return Result::Fail("bytes after the gzip stream");
  out.resize(produced);
  if (!VTRTools::IsValidUtf8(out)) return Result::Fail("body text is not UTF-8");
  return Result::Ok(std::move(out));
}

std::string RelayBody::Encode(std::string_view json) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound depends on the settings made by deflateInit2, so it has to follow it. Room for
  // the worst case lets the single deflate call with Z_FINISH complete the stream.
  std::string bytes(4 + deflateBound(&stream, static_cast<uLong>(json.size())), '\0');
  const auto n = static_cast<std::uint32_t>(json.size());
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
  stream.avail_in = static_cast<uInt>(json.size());
  stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + 4);
  stream.avail_out = static_cast<uInt>(bytes.size() - 4);
  deflate(&stream, Z_FINISH);
  // Cuts the worst-case buffer to the length field plus the bytes really written, since Decode
  // refuses anything after the stream.
  bytes.resize(4 + stream.total_out);
  deflateEnd(&stream);
  return Base64Encode(bytes);
}

}  // namespace relay
