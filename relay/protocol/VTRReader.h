#pragma once
// Reads relay packet fields at a running position. Every read checks the bytes left first; the first
// failure latches with its reason and later reads give defaults. Counts from the packet never size an
// allocation beyond the bytes the packet holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace relay {

class VTRReader {
 public:
  explicit VTRReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t ReadByte();
  // Any non-zero byte is true.
  bool ReadBool() { return ReadByte() != 0; }
  std::int32_t ReadInt();
  char16_t ReadChar();
  // Count 0 reads as null.
  std::optional<std::string> ReadString();
  // A view into the packet; valid as long as the packet's bytes are.
  std::span<const std::uint8_t> ReadBytes();

  bool Failed() const { return failed_; }
  const std::string& FailureReason() const { return reason_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

 private:
  bool Need(std::size_t count, const char* what);
  void Fail(std::string reason);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace relay
