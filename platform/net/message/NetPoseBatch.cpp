#include "platform/net/message/NetPoseBatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

namespace net {
namespace {

constexpr std::uint8_t kTeleportMask = 0x0f;
constexpr int kFormShift = 4;
constexpr std::uint8_t kFormMask = 0x30;
constexpr std::uint8_t kHasVelocity = 0x40;
constexpr std::uint8_t kHasTime = 0x80;
enum Form : std::uint8_t { kShort = 0, kWide = 1, kFloat = 2 };

constexpr double kCentimetres = 100.0;
constexpr double kWideLimit = 8388607.0;
constexpr double kRotationScale = 511.0 * std::numbers::sqrt2;
constexpr std::size_t kMinSampleSize = 1 + 1 + 6 + 4;

// The part of a sample that is its pose: flags without the time bit, then position, rotation and
// velocity bytes.
struct Encoded {
  std::uint8_t flags = 0;
  std::array<std::uint8_t, 20> bytes{};
  std::size_t size = 0;

  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[size++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  bool operator==(const Encoded& other) const {
    return flags == other.flags && size == other.size &&
           std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), other.bytes.begin());
  }
};

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void PutPosition(Encoded& e, engine::Vec3 p, const PoseBounds& bounds) {
  const double values[] = {p.x, p.y, p.z};
  std::array<double, 3> shortForm{};
  std::array<double, 3> wideForm{};
  bool fitsShort = true;
  bool fitsWide = true;
  for (int axis = 0; axis < 3; ++axis) {
    shortForm[axis] = std::round((values[axis] - bounds.Origin(axis)) * kCentimetres);
    wideForm[axis] = std::round(values[axis] * kCentimetres);
    fitsShort = fitsShort && shortForm[axis] >= 0.0 && shortForm[axis] <= 65535.0;
    fitsWide = fitsWide && std::fabs(wideForm[axis]) <= kWideLimit;
  }
  if (fitsShort) {
    e.flags |= kShort << kFormShift;
    for (double q : shortForm) e.Put(static_cast<std::uint32_t>(q), 2);
  } else if (fitsWide) {
    e.flags |= kWide << kFormShift;
    for (double q : wideForm) e.Put(static_cast<std::uint32_t>(static_cast<std::int32_t>(q)), 3);
  } else {
    e.flags |= kFloat << kFormShift;
    for (float v : {p.x, p.y, p.z}) e.Put(std::bit_cast<std::uint32_t>(v), 4);
  }
}

std::optional<std::uint32_t> PackRotation(const engine::Quat& rotation) {
  std::array<double, 4> q = {rotation.x, rotation.y, rotation.z, rotation.w};
  double norm = 0.0;
  for (double c : q) norm += c * c;
  norm = std::sqrt(norm);
  if (!std::isfinite(norm) || norm < 1e-6) return std::nullopt;
  std::size_t largest = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    if (std::fabs(q[i]) > std::fabs(q[largest])) largest = i;
  }
  // q and -q are the same rotation: the left-out component is made positive.
  const double sign = q[largest] < 0.0 ? -1.0 : 1.0;
  std::uint32_t word = static_cast<std::uint32_t>(largest) << 30;
  int shift = 20;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const double code = std::clamp(std::round(q[i] * sign / norm * kRotationScale), -511.0, 511.0) + 511.0;
    word |= static_cast<std::uint32_t>(code) << shift;
    shift -= 10;
  }
  return word;
}

// None for the one code no writer makes (1023, past the range).
std::optional<engine::Quat> UnpackRotation(std::uint32_t word) {
  const auto largest = static_cast<std::size_t>(word >> 30);
  std::array<double, 4> q{};
  double sum = 0.0;
  int shift = 20;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const std::uint32_t code = (word >> shift) & 0x3ff;
    if (code == 0x3ff) return std::nullopt;
    q[i] = (static_cast<double>(code) - 511.0) / kRotationScale;
    sum += q[i] * q[i];
    shift -= 10;
  }
  q[largest] = std::sqrt(std::max(0.0, 1.0 - sum));
  const double norm = std::sqrt(sum + q[largest] * q[largest]);
  return engine::Quat(static_cast<float>(q[0] / norm), static_cast<float>(q[1] / norm),
                      static_cast<float>(q[2] / norm), static_cast<float>(q[3] / norm));
}

double VelocityStep(int scale) { return std::ldexp(1.0, 3 * scale - 7); }

// None when every component rounds to zero at the finest scale.
std::optional<std::uint32_t> PackVelocity(engine::Vec3 v) {
  const double values[] = {v.x, v.y, v.z};
  double largest = 0.0;
  for (double c : values) largest = std::max(largest, std::fabs(c));
  if (std::round(largest / VelocityStep(0)) == 0.0) return std::nullopt;
  int scale = 0;
  while (scale < 3 && std::round(largest / VelocityStep(scale)) > 511.0) ++scale;
  std::uint32_t word = static_cast<std::uint32_t>(scale) << 30;
  int shift = 20;
  for (double c : values) {
    const double code = std::clamp(std::round(c / VelocityStep(scale)), -511.0, 511.0) + 512.0;
    word |= static_cast<std::uint32_t>(code) << shift;
    shift -= 10;
  }
  return word;
}

// None for the one code no writer makes (0, past the range).
std::optional<engine::Vec3> UnpackVelocity(std::uint32_t word) {
  const double step = VelocityStep(static_cast<int>(word >> 30));
  float c[3];
  int shift = 20;
  for (float& v : c) {
    const std::uint32_t code = (word >> shift) & 0x3ff;
    if (code == 0) return std::nullopt;
    v = static_cast<float>((static_cast<double>(code) - 512.0) * step);
    shift -= 10;
  }
  return engine::Vec3{c[0], c[1], c[2]};
}

std::optional<Encoded> Encode(const NetPositionSync& s, const PoseBounds& bounds) {
  if (!Finite(s.position) || !Finite(s.velocity)) return std::nullopt;
  const std::optional<std::uint32_t> rotation = PackRotation(s.rotation);
  if (!rotation) return std::nullopt;
  Encoded e;
  e.flags = s.teleport & kTeleportMask;
  PutPosition(e, s.position, bounds);
  e.Put(*rotation, 4);
  if (const std::optional<std::uint32_t> velocity = PackVelocity(s.velocity)) {
    e.flags |= kHasVelocity;
    e.Put(*velocity, 4);
  }
  return e;
}

std::uint32_t ZigZag(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

std::int32_t UnZigZag(std::uint32_t v) {
  return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1u)));
}

std::int32_t ReadInt24(NetReader& reader) {
  std::uint32_t v = reader.ReadU8();
  v |= static_cast<std::uint32_t>(reader.ReadU8()) << 8;
  v |= static_cast<std::uint32_t>(reader.ReadU8()) << 16;
  if ((v & 0x800000u) != 0) v |= 0xff000000u;
  return static_cast<std::int32_t>(v);
}

engine::Vec3 ReadPosition(NetReader& reader, Form form, const PoseBounds& bounds) {
  float c[3];
  for (int axis = 0; axis < 3; ++axis) {
    switch (form) {
      case kShort:
        c[axis] = static_cast<float>(bounds.Origin(axis) + reader.ReadU16() / kCentimetres);
        break;
      case kWide:
        c[axis] = static_cast<float>(ReadInt24(reader) / kCentimetres);
        break;
      default:
        c[axis] = reader.ReadFloat();
        break;
    }
  }
  return {c[0], c[1], c[2]};
}

}  // namespace

bool NetPoseBatch::Write(NetWriter& writer) const {
  if (samples.empty() || samples.size() > kMaxSamples) return false;
  std::vector<Encoded> encoded;
  encoded.reserve(samples.size());
  for (const NetPositionSync& s : samples) {
    std::optional<Encoded> e = Encode(s, bounds);
    if (!e) return false;
    encoded.push_back(*e);
  }
  writer.WriteUInt32(baseMs);
  for (std::int8_t o : bounds.origin) writer.WriteU8(static_cast<std::uint8_t>(o));
  writer.WriteU8(static_cast<std::uint8_t>(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const NetPositionSync& s = samples[i];
    const auto delta = static_cast<std::int32_t>(s.timeMs - baseMs);
    writer.WriteVarUInt32(s.networkId);
    writer.WriteU8(static_cast<std::uint8_t>(encoded[i].flags | (delta != 0 ? kHasTime : 0)));
    if (delta != 0) writer.WriteVarUInt32(ZigZag(delta));
    writer.WriteRaw(std::span<const std::uint8_t>(encoded[i].bytes.data(), encoded[i].size));
  }
  return true;
}

std::optional<NetPoseBatch> NetPoseBatch::Read(NetReader& reader) {
  NetPoseBatch batch;
  batch.baseMs = reader.ReadUInt32();
  for (std::int8_t& o : batch.bounds.origin) o = static_cast<std::int8_t>(reader.ReadU8());
  const std::size_t count = reader.ReadU8();
  if (!reader.Ok() || count == 0 || count * kMinSampleSize > reader.Remaining()) return std::nullopt;
  batch.samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    NetPositionSync s;
    s.networkId = reader.ReadVarUInt32();
    const std::uint8_t flags = reader.ReadU8();
    s.timeMs = batch.baseMs;
    if ((flags & kHasTime) != 0) s.timeMs += static_cast<std::uint32_t>(UnZigZag(reader.ReadVarUInt32()));
    const auto form = static_cast<Form>((flags & kFormMask) >> kFormShift);
    if (form > kFloat) return std::nullopt;
    s.teleport = flags & kTeleportMask;
    s.position = ReadPosition(reader, form, batch.bounds);
    const std::optional<engine::Quat> rotation = UnpackRotation(reader.ReadUInt32());
    if (!rotation) return std::nullopt;
    s.rotation = *rotation;
    if ((flags & kHasVelocity) != 0) {
      const std::optional<engine::Vec3> velocity = UnpackVelocity(reader.ReadUInt32());
      if (!velocity) return std::nullopt;
      s.velocity = *velocity;
    }
    if (!reader.Ok()) return std::nullopt;
    batch.samples.push_back(s);
  }
  return batch;
}

bool NetPoseBatch::SameOnWire(const NetPositionSync& a, const NetPositionSync& b, const PoseBounds& bounds) {
  const std::optional<Encoded> ea = Encode(a, bounds);
  const std::optional<Encoded> eb = Encode(b, bounds);
  return ea && eb && *ea == *eb;
}

}  // namespace net
