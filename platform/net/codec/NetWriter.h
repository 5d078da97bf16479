#pragma once
// Appends values in the wire encoding (little-endian, floats bit for bit). A refused value (a string of
// 32,768 bytes or more, invalid UTF-8, an oversized block) writes nothing and sets a sticky failure flag.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace net {

class NetWriter {
 public:
  // Strings of this many UTF-8 bytes or more are refused on both sides.
  static constexpr std::size_t kMaxStringBytes = 32768;

  NetWriter() = default;

  void WriteU8(std::uint8_t value) { bytes_.push_back(value); }
  void WriteU16(std::uint16_t value);
  void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
  void WriteUInt32(std::uint32_t value);
  void WriteUInt64(std::uint64_t value);
  // Little-endian base-128 groups, 1 to 5 bytes: small values take one byte.
  void WriteVarUInt32(std::uint32_t value);
  void WriteFloat(float value);
  void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
  // uint16 prefix: 0 for null, else byte count + 1.
  bool WriteString(const std::optional<std::string>& text);
  bool WriteString(std::string_view text);
  bool WriteString(const std::string& text) { return WriteString(std::string_view(text)); }
  bool WriteString(const char* text) { return WriteString(std::string_view(text)); }
  void WriteObjectRef(std::uint32_t networkId) { WriteUInt32(networkId); }
  void WriteVec3(engine::Vec3 v);
  void WriteQuat(engine::Quat q);
  // int32 length, then the bytes.
  bool WriteBytes(std::span<const std::uint8_t> block);
  void WriteRaw(std::span<const std::uint8_t> bytes);

  // Fills in a value written earlier as a placeholder.
  void PatchU16(std::size_t at, std::uint16_t value);
  void PatchInt32(std::size_t at, std::int32_t value);

  std::span<const std::uint8_t> Data() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }
  void Clear() {
    bytes_.clear();
    failed_ = false;
  }
  // Drops everything after `size` (what a refused message had written).
  void Truncate(std::size_t size);

 private:
  std::vector<std::uint8_t> bytes_;
  bool failed_ = false;
};

}  // namespace net
