#pragma once
// Writes relay packet fields at a running position into a caller's buffer. It never writes past the
// buffer: the first value that does not fit latches the failure and nothing more is written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace relay {

class VTRWriter {
 public:
  explicit VTRWriter(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  void WriteByte(std::uint8_t value);
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt(std::int32_t value);
  void WriteChar(char16_t value);
  // UTF-8 in, UTF-16 LE out; null, empty and White_Space-only texts go out as count 0.
  void WriteString(std::optional<std::string_view> text);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  bool Failed() const { return failed_; }
  std::size_t Position() const { return position_; }
  std::span<const std::uint8_t> Written() const { return buffer_.first(position_); }

 private:
  bool Reserve(std::size_t count);

  std::span<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace relay
