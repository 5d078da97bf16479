#pragma once
// What a message type provides: its plain name, its id (the stable hash of the name), a writer and a
// reader. A reader returns none when the fields do not read; the layer also refuses trailing bytes.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

template <class T>
concept NetMessage = requires(const T& message, NetWriter& writer, NetReader& reader) {
  { T::kName } -> std::convertible_to<std::u16string_view>;
  { T::kId } -> std::convertible_to<std::uint16_t>;
  { message.Write(writer) } -> std::same_as<bool>;
  { T::Read(reader) } -> std::same_as<std::optional<T>>;
} && (T::kId == StableHash16(T::kName));

}  // namespace net
