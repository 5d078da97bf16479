#pragma once
// NetCodec<T>: how a value type goes on the wire, for synchronised variables and lists, function
// arguments and arrays. Each codec gives Write (false when the value is refused), Read (false when the
// bytes do not read) and kMinSize, the fewest bytes one value takes (used to refuse array counts that
// cannot fit). The game adds codecs for its own records.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"

namespace net {

template <class T, class Enable = void>
struct NetCodec;

template <>
struct NetCodec<bool> {
  static constexpr std::size_t kMinSize = 1;
  static bool Write(NetWriter& w, bool v) {
    w.WriteBool(v);
    return true;
  }
  static bool Read(NetReader& r, bool& v) {
    v = r.ReadBool();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::uint8_t> {
  static constexpr std::size_t kMinSize = 1;
  static bool Write(NetWriter& w, std::uint8_t v) {
    w.WriteU8(v);
    return true;
  }
  static bool Read(NetReader& r, std::uint8_t& v) {
    v = r.ReadU8();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::uint16_t> {
  static constexpr std::size_t kMinSize = 2;
  static bool Write(NetWriter& w, std::uint16_t v) {
    w.WriteU16(v);
    return true;
  }
  static bool Read(NetReader& r, std::uint16_t& v) {
    v = r.ReadU16();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::int32_t> {
  static constexpr std::size_t kMinSize = 4;
  static bool Write(NetWriter& w, std::int32_t v) {
    w.WriteInt32(v);
    return true;
  }
  static bool Read(NetReader& r, std::int32_t& v) {
    v = r.ReadInt32();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::uint32_t> {
  static constexpr std::size_t kMinSize = 4;
  static bool Write(NetWriter& w, std::uint32_t v) {
    w.WriteUInt32(v);
    return true;
  }
  static bool Read(NetReader& r, std::uint32_t& v) {
    v = r.ReadUInt32();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::uint64_t> {
  static constexpr std::size_t kMinSize = 8;
  static bool Write(NetWriter& w, std::uint64_t v) {
    w.WriteUInt64(v);
    return true;
  }
  static bool Read(NetReader& r, std::uint64_t& v) {
    v = r.ReadUInt64();
    return r.Ok();
  }
};

template <>
struct NetCodec<float> {
  static constexpr std::size_t kMinSize = 4;
  static bool Write(NetWriter& w, float v) {
    w.WriteFloat(v);
    return true;
  }
  static bool Read(NetReader& r, float& v) {
    v = r.ReadFloat();
    return r.Ok();
  }
};

template <>
struct NetCodec<std::optional<std::string>> {
  static constexpr std::size_t kMinSize = 2;
  static bool Write(NetWriter& w, const std::optional<std::string>& v) { return w.WriteString(v); }
  static bool Read(NetReader& r, std::optional<std::string>& v) {
    v = r.ReadString();
    return r.Ok();
  }
};

template <>
struct NetCodec<engine::Vec3> {
  static constexpr std::size_t kMinSize = 12;
  static bool Write(NetWriter& w, engine::Vec3 v) {
    w.WriteVec3(v);
    return true;
  }
  static bool Read(NetReader& r, engine::Vec3& v) {
    v = r.ReadVec3();
    return r.Ok();
  }
};

template <>
struct NetCodec<engine::Quat> {
  static constexpr std::size_t kMinSize = 16;
  static bool Write(NetWriter& w, engine::Quat v) {
    w.WriteQuat(v);
    return true;
  }
  static bool Read(NetReader& r, engine::Quat& v) {
    v = r.ReadQuat();
    return r.Ok();
  }
};

// Enumerations are their int32 value; values outside the enumeration pass through unchanged.
template <class E>
struct NetCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(sizeof(E) == 4, "enumerations travel as int32");
  static constexpr std::size_t kMinSize = 4;
  static bool Write(NetWriter& w, E v) {
    w.WriteInt32(static_cast<std::int32_t>(v));
    return true;
  }
  static bool Read(NetReader& r, E& v) {
    v = static_cast<E>(r.ReadInt32());
    return r.Ok();
  }
};

// Array: int32 count (-1 for null), then the elements. Any negative count reads as null.
template <class T>
struct NetCodec<std::optional<std::vector<T>>> {
  static constexpr std::size_t kMinSize = 4;
  static bool Write(NetWriter& w, const std::optional<std::vector<T>>& v) {
    if (!v) {
      w.WriteInt32(-1);
      return true;
    }
    if (v->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      w.Fail();
      return false;
    }
    w.WriteInt32(static_cast<std::int32_t>(v->size()));
    for (const T& item : *v) {
      if (!NetCodec<T>::Write(w, item)) return false;
    }
    return true;
  }
  static bool Read(NetReader& r, std::optional<std::vector<T>>& v) {
    v.reset();
    const std::optional<std::int32_t> count = r.ReadArrayCount(NetCodec<T>::kMinSize);
    if (!r.Ok()) return false;
    if (!count) return true;
    std::vector<T> items(static_cast<std::size_t>(*count));
    for (T& item : items) {
      if (!NetCodec<T>::Read(r, item)) return false;
    }
    v = std::move(items);
    return true;
  }
};

// Value equality as the wire sees it: floats compare by their bits, so a set of NaN over NaN or of -0
// over 0 is judged like the bytes it would send.
template <class T>
bool SameWireValue(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    return SameWireValue(a.x, b.x) && SameWireValue(a.y, b.y) && SameWireValue(a.z, b.z);
  } else if constexpr (std::is_same_v<T, engine::Quat>) {
    return SameWireValue(a.x, b.x) && SameWireValue(a.y, b.y) && SameWireValue(a.z, b.z) &&
           SameWireValue(a.w, b.w);
  } else {
    return a == b;
  }
}

}  // namespace net
