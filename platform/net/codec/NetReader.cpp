#include "platform/net/codec/NetReader.h"

#include <bit>

#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/Utf8.h"

namespace net {

// Checks without advancing; the caller moves position_. Subtracting from the size, which position_
// never exceeds, avoids the overflow that position_ + count could have.
bool NetReader::Take(std::size_t count) {
  if (!ok_ || data_.size() - position_ < count) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t NetReader::ReadU8() {
  if (!Take(1)) return 0;
  return data_[position_++];
}

std::uint16_t NetReader::ReadU16() {
  if (!Take(2)) return 0;
  const auto v = static_cast<std::uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
  position_ += 2;
  return v;
}

std::uint32_t NetReader::ReadUInt32() {
  if (!Take(4)) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[position_ + i]) << (8 * i);
  position_ += 4;
  return v;
}

std::uint64_t NetReader::ReadUInt64() {
  if (!Take(8)) return 0;
  std::uint64_t v = 0;
  // The cast widens the byte before the shift; a promoted int could not be shifted by 32 or more.
  for (std::size_t i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[position_ + i]) << (8 * i);
  position_ += 8;
  return v;
}

std::uint32_t NetReader::ReadVarUInt32() {
  std::uint32_t v = 0;
  for (int i = 0; i < 5; ++i) {
    if (!Take(1)) return 0;
    const std::uint8_t b = data_[position_++];
    const bool last = (b & 0x80) == 0;
    if ((i == 4 && b > 0x0f) || (last && i > 0 && b == 0)) break;
    v |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
    if (last) return v;
  }
  ok_ = false;
  return 0;
}

float NetReader::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }

bool NetReader::ReadBool() {
  const std::uint8_t b = ReadU8();
  if (b > 1) {
    ok_ = false;
    return false;
  }
  return b == 1;
}

std::optional<std::string> NetReader::ReadString() {
  const std::uint16_t prefix = ReadU16();
  if (!ok_ || prefix == 0) return std::nullopt;
  // Prefix 1 is the empty string, and 32768 gives the longest text, 32767 bytes.
  const std::size_t length = prefix - 1u;
  if (length >= NetWriter::kMaxStringBytes || !Take(length)) {
    ok_ = false;
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(data_.data() + position_), length);
  if (!IsValidUtf8(text)) {
    ok_ = false;
    return std::nullopt;
  }
  position_ += length;
  return text;
}

engine::Vec3 NetReader::ReadVec3() {
  engine::Vec3 v;
  v.x = ReadFloat();
  v.y = ReadFloat();
  v.z = ReadFloat();
  // A vector cut short comes back as the default, not as a mix of read and zero parts.
  return ok_ ? v : engine::Vec3{};
}

engine::Quat NetReader::ReadQuat() {
  engine::Quat q;
  q.x = ReadFloat();
  q.y = ReadFloat();
  q.z = ReadFloat();
  q.w = ReadFloat();
  return ok_ ? q : engine::Quat{};
}

std::span<const std::uint8_t> NetReader::ReadBytes() {
  const std::int32_t length = ReadInt32();
  // Unlike an array count, a negative length is a failure, not null.
  if (!ok_ || length < 0) {
    ok_ = false;
    return {};
  }
  return ReadRaw(static_cast<std::size_t>(length));
}

std::span<const std::uint8_t> NetReader::ReadRaw(std::size_t count) {
  if (!Take(count)) return {};
  auto out = data_.subspan(position_, count);
  position_ += count;
  return out;
}

std::optional<std::int32_t> NetReader::ReadArrayCount(std::size_t minElementSize) {
  const std::int32_t count = ReadInt32();
  if (!ok_ || count < 0) return std::nullopt;
  // A count of 10 with 4-byte elements needs 40 bytes left. A minimum of 0 is taken as 1 so that
  // the count stays bounded by the packet.
  const std::size_t need = static_cast<std::size_t>(count) * (minElementSize == 0 ? 1 : minElementSize);
  if (need > Remaining()) {
    ok_ = false;
    return std::nullopt;
  }
  return count;
}

}  // namespace net
