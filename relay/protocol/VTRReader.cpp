/*
 * Decodes little-endian fields from a byte span, moving position_ forward as it goes. Each
 * primitive read passes through Need, while ReadString and ReadBytes take a count with ReadInt and
 * check it against the bytes left before touching the payload. Since a failure sticks, a caller
 * can read a run of fields and check Failed once at the end.
 */
#include "relay/protocol/VTRReader.h"

#include <utility>

#include "relay/protocol/VTRTools.h"

namespace relay {

// Keeps the first reason, as later failures only follow from it.
void VTRReader::Fail(std::string reason) {
  if (failed_) return;
  failed_ = true;
  reason_ = std::move(reason);
}

// A short field consumes nothing, and the reason gives the field's start: an int32 at byte 10 of a
// 12-byte packet reports byte 10.
bool VTRReader::Need(std::size_t count, const char* what) {
  if (failed_) return false;
  if (count > Remaining()) {
    Fail(std::string("packet ends before ") + what + " at byte " + std::to_string(position_));
    return false;
  }
  return true;
}

std::uint8_t VTRReader::ReadByte() {
  if (!Need(1, "a byte")) return 0;
  return bytes_[position_++];
}

std::int32_t VTRReader::ReadInt() {
  if (!Need(4, "an int32")) return 0;
  std::uint32_t bits = 0;
  // Lowest byte first: 01 02 00 00 reads as 0x0201, or 513.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

char16_t VTRReader::ReadChar() {
  if (!Need(2, "a char")) return 0;
  const auto low = bytes_[position_++];
  const auto high = bytes_[position_++];
  return static_cast<char16_t>(low | (high << 8));
}

std::optional<std::string> VTRReader::ReadString() {
  const std::int32_t count = ReadInt();
  if (failed_) return std::nullopt;
  if (count < 0) {
    Fail("negative string count " + std::to_string(count));
    return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  // Widened to 64 bits so that doubling a large count cannot overflow a 32-bit size_t.
  if (2 * static_cast<std::uint64_t>(count) > Remaining()) {
    Fail("string count " + std::to_string(count) + " beyond the " + std::to_string(Remaining()) +
         " bytes left");
    return std::nullopt;
  }
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  for (auto& unit : units) unit = ReadChar();
  return VTRTools::Utf16ToUtf8(units);
}

std::span<const std::uint8_t> VTRReader::ReadBytes() {
  const std::int32_t length = ReadInt();
  if (failed_) return {};
  if (length < 0) {
    Fail("negative bytes length " + std::to_string(length));
    return {};
  }
  if (static_cast<std::size_t>(length) > Remaining()) {
    Fail("bytes length " + std::to_string(length) + " beyond the " + std::to_string(Remaining()) +
         " bytes left");
    return {};
  }
  const auto view = bytes_.subspan(position_, static_cast<std::size_t>(length));
  position_ += static_cast<std::size_t>(length);
  return view;
}

}  // namespace relay
