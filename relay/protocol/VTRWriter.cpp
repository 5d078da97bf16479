/*
 * Encodes fields as little-endian bytes into a fixed buffer, in the layout VTRReader reads. Every
 * write has Reserve check its whole size first, so a value goes in complete or not at all. Written
 * still returns the earlier fields after a failure, so Failed has to be checked as well.
 */
#include "relay/protocol/VTRWriter.h"

#include <cstring>
#include <limits>
#include <string>

#include "relay/protocol/VTRTools.h"

namespace relay {

// Only checks and does not move position_. Subtracting cannot wrap because position_ stays within
// the buffer, whereas adding count to it could.
bool VTRWriter::Reserve(std::size_t count) {
  if (failed_ || count > buffer_.size() - position_) {
    failed_ = true;
    return false;
  }
  return true;
}

void VTRWriter::WriteByte(std::uint8_t value) {
  if (!Reserve(1)) return;
  buffer_[position_++] = value;
}

void VTRWriter::WriteInt(std::int32_t value) {
  if (!Reserve(4)) return;
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) buffer_[position_++] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void VTRWriter::WriteChar(char16_t value) {
  if (!Reserve(2)) return;
  buffer_[position_++] = static_cast<std::uint8_t>(value & 0xFF);
  buffer_[position_++] = static_cast<std::uint8_t>(value >> 8);
}

void VTRWriter::WriteString(std::optional<std::string_view> text) {
  const std::u16string units = text ? VTRTools::Utf8ToUtf16(*text) : std::u16string();
  if (VTRTools::IsEmptyOrWhiteSpace(units)) {
    WriteInt(0);
    return;
  }
  // Count and text are checked together, so a count never goes out without its text: "Hi" needs 4
  // + 2 * 2 = 8 bytes.
  if (units.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2) ||
      !Reserve(4 + 2 * units.size())) {
    failed_ = true;
    return;
  }
  WriteInt(static_cast<std::int32_t>(units.size()));
  for (const char16_t unit : units) WriteChar(unit);
}

void VTRWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
      !Reserve(4 + bytes.size())) {
    failed_ = true;
    return;
  }
  WriteInt(static_cast<std::int32_t>(bytes.size()));
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
}

}  // namespace relay
