#pragma once
// The pose samples one peer sends one connection in one frame (unreliable channel), quantised:
//
//   uint32  base time: the sender's unscaled ms
//   int8 x3 origin of the sender's short-form box (PoseBounds), in 8 m units
//   uint8   count, 1-255
//   count x sample:
//     varuint32  network id
//     uint8      flags: bits 0-3 teleport counter; bits 4-5 position form; 0x40 velocity; 0x80 time
//     [varuint32 time - base time as a zigzag int32, when 0x80; else the base time]
//     position   form 0: 3 x uint16, 1 cm steps above the origin
//                form 1: 3 x int24, 1 cm steps from world zero (+-83,886 m)
//                form 2: 3 x float32;  form 3 is refused
//     uint32     rotation, smallest three: bits 30-31 the index (x, y, z, w) of the largest component,
//                made positive and left out; the other three in order, 10 bits each, as
//                round(c * 511 * sqrt 2) + 511 (so 0-1022)
//     [uint32    velocity, when 0x40 (else zero): bits 30-31 a scale s; three 10-bit components in
//                steps of 2^(3s - 7) m/s, each stored + 512 (so 1-1023)]
//
// Everything is little-endian; a varuint32 is little-endian base-128 groups. A sample that would need
// no velocity bits leaves it out, and one at the base time leaves the time out. Reading checks the
// structure only; the values are the receiver's to check (PositionSample::Checked).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/message/NetPositionSync.h"
#include "platform/net/sync/PoseBounds.h"

namespace net {

struct NetPoseBatch {
  static constexpr std::u16string_view kName = u"NetPoseBatch";
  static constexpr std::uint16_t kId = StableHash16(kName);
  static constexpr std::size_t kMaxSamples = 255;
  static constexpr std::size_t kHeaderSize = 8;
  // A sample's bytes at most (a 5-byte id and time, float position, velocity).
  static constexpr std::size_t kMaxSampleSize = 5 + 1 + 5 + 12 + 4 + 4;
  // The most a decoded position (half a step on each axis, plus float rounding up to the long form's
  // reach) and a decoded rotation, in degrees, differ from what was sent.
  static constexpr float kMaxPositionError = 0.0087f;
  static constexpr float kMaxRotationError = 0.2f;

  std::uint32_t baseMs = 0;
  PoseBounds bounds;
  std::vector<NetPositionSync> samples;

  // False (nothing written) for no samples, more than kMaxSamples, or a rotation that is not finite
  // or has no length: senders send checked samples only.
  bool Write(NetWriter& writer) const;
  static std::optional<NetPoseBatch> Read(NetReader& reader);

  // Whether two samples carry the same pose on the wire (teleport counter, position, rotation and
  // velocity; not the id or time).
  static bool SameOnWire(const NetPositionSync& a, const NetPositionSync& b, const PoseBounds& bounds);
};

}  // namespace net
