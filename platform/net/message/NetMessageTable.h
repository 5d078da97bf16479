#pragma once
// The message ids one world knows, with their names: the layer's own from the start, the game's as
// they are registered. An id can name one message only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/message/NetMessage.h"

namespace net {

class NetMessageTable {
 public:
  NetMessageTable();

  // Registering the same (id, name) again is a no-op. An id held by another name, or by the layer,
  // throws engine::Error.
  void Register(std::uint16_t id, std::u16string_view name);
  template <NetMessage T>
  void Register() {
    Register(T::kId, T::kName);
  }

  bool Contains(std::uint16_t id) const { return names_.count(id) != 0; }
  // The name as UTF-8, none for an unknown id.
  std::optional<std::string> NameOf(std::uint16_t id) const;
  // "ScoreMessage" or "0x1acc" for an unknown id.
  std::string Describe(std::uint16_t id) const;
  std::size_t Size() const { return names_.size(); }

 private:
  void Add(std::uint16_t id, std::u16string_view name, bool layer);

  struct Entry {
    std::u16string name;
    bool layer = false;
  };
  std::unordered_map<std::uint16_t, Entry> names_;
};

}  // namespace net
