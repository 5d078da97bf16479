#pragma once
// Reads the wire encoding from a span, bounds-checked and without exceptions. The first failed read
// sets a sticky flag; every read after it returns a default value and changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace net {

class NetReader {
 public:
  explicit NetReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
  std::uint32_t ReadUInt32();
  std::uint64_t ReadUInt64();
  // The writer's form only: more than 5 bytes, bits past 32 or a needless trailing zero group fail.
  std::uint32_t ReadVarUInt32();
  float ReadFloat();
  // Only 0 and 1 are bools.
  bool ReadBool();
  // Null for prefix 0 (check Ok() to tell it from a failure).
  std::optional<std::string> ReadString();
  std::uint32_t ReadObjectRef() { return ReadUInt32(); }
  engine::Vec3 ReadVec3();
  engine::Quat ReadQuat();
  // int32 length, then the bytes; the span points into the reader's data.
  std::span<const std::uint8_t> ReadBytes();
  std::span<const std::uint8_t> ReadRaw(std::size_t count);

  // An array's int32 count: none for a negative count (a null array). Fails when `count` elements of
  // at least `minElementSize` bytes cannot fit in what is left, so no outside count is allocated.
  std::optional<std::int32_t> ReadArrayCount(std::size_t minElementSize);

  bool Ok() const { return ok_; }
  // Read whole: no failure and nothing left.
  bool AtEnd() const { return ok_ && position_ == data_.size(); }
  std::size_t Remaining() const { return ok_ ? data_.size() - position_ : 0; }
  std::size_t Position() const { return position_; }
  void Fail() { ok_ = false; }

 private:
  bool Take(std::size_t count);

  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace net
