#pragma once
// PropertyInfo: one member that content and tools reach by name.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Value.h"

namespace engine {

class EventAccess;
class Object;

struct PropertyInfo {
  std::string name;
  // Older or alternative names that find the same property.
  std::vector<std::string> aliases;
  ValueKind kind = ValueKind::None;
  // Kind Enum: the enum's full name. Kind Object: the class the reference accepts.
  std::string enumName;
  const std::type_info* objectType = nullptr;
  // Bits whose meaning belongs to the code that registers and reads them.
  std::uint32_t flags = 0;
  std::vector<std::string> tags;

  // Both throw engine::Error when the object is not of the registered type. `set` returns false for
  // a value it cannot take (wrong kind, wrong enum, an object of the wrong class) and is empty for a
  // read-only property.
  std::function<Value(const Object&)> get;
  std::function<bool(Object&, const Value&)> set;
  // Kind Event: the object's event (get and set are empty).
  std::function<EventAccess*(Object&)> event;

  bool ReadOnly() const { return !set; }
  bool Answers(std::string_view text) const {
    return name == text || std::find(aliases.begin(), aliases.end(), text) != aliases.end();
  }
  bool HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }
};

}  // namespace engine
