#pragma once
// HandlerInfo: a method that content names as text (button clicks, animation events and the like).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Value.h"

namespace engine {

class Object;

struct HandlerInfo {
  std::string name;
  std::string group = "Default";
  std::vector<std::string> tags;

  // A method with no argument, or with one pointer to a component, is called through `invoke`; it
  // receives `component` cast to componentType (a component of another class throws engine::Error).
  // A method with one argument of a Value kind is called through `invokeWith`, which returns false
  // when the value cannot be passed. The one that does not fit the method is empty. Both throw
  // engine::Error when `self` is not of the registered type.
  std::function<void(Object& self, Object* component)> invoke;
  std::function<bool(Object& self, const Value& argument)> invokeWith;
  const std::type_info* componentType = nullptr;
  ValueKind argumentKind = ValueKind::None;
  std::string argumentEnum;

  bool HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }
  // Handlers are found by name ignoring ASCII case.
  bool Answers(std::string_view text) const {
    return std::equal(name.begin(), name.end(), text.begin(), text.end(), [](char a, char b) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      return lower(a) == lower(b);
    });
  }
};

}  // namespace engine
