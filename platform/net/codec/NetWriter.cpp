#include "platform/net/codec/NetWriter.h"

#include <bit>
#include <limits>

#include "platform/net/codec/Utf8.h"

namespace net {

void NetWriter::WriteU16(std::uint16_t value) {
  // Low byte first: 0x1234 goes out as 34 12.
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void NetWriter::WriteUInt32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetWriter::WriteUInt64(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetWriter::WriteVarUInt32(std::uint32_t value) {
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void NetWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }

bool NetWriter::WriteString(const std::optional<std::string>& text) {
  if (!text) {
    WriteU16(0);
    return true;
  }
  return WriteString(std::string_view(*text));
}

bool NetWriter::WriteString(std::string_view text) {
  if (text.size() >= kMaxStringBytes || !IsValidUtf8(text)) {
    failed_ = true;
    return false;
  }
  // The added 1 keeps 0 free for null, so an empty string has prefix 1. The longest text, 32767
  // bytes, gives 32768, which still fits.
  WriteU16(static_cast<std::uint16_t>(text.size() + 1));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return true;
}

void NetWriter::WriteVec3(engine::Vec3 v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void NetWriter::WriteQuat(engine::Quat q) {
  WriteFloat(q.x);
  WriteFloat(q.y);
  WriteFloat(q.z);
  WriteFloat(q.w);
}

bool NetWriter::WriteBytes(std::span<const std::uint8_t> block) {
  // A larger size would turn negative in the int32 prefix, which ReadBytes rejects.
  if (block.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    failed_ = true;
    return false;
  }
  WriteInt32(static_cast<std::int32_t>(block.size()));
  WriteRaw(block);
  return true;
}

void NetWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void NetWriter::PatchU16(std::size_t at, std::uint16_t value) {
  // A patch must fit whole within what is written: with 10 bytes, at 8 works and at 9 is ignored.
  if (at + 2 > bytes_.size()) return;
  bytes_[at] = static_cast<std::uint8_t>(value);
  bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void NetWriter::PatchInt32(std::size_t at, std::int32_t value) {
  if (at + 4 > bytes_.size()) return;
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void NetWriter::Truncate(std::size_t size) {
  // Only shrinks; a larger size would otherwise pad with zeros. The failure flag stays set.
  if (size < bytes_.size()) bytes_.resize(size);
}

}  // namespace net
