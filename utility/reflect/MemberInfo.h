#pragma once
// A member of a registered type as the reflection front sees it: a field or a property (both are named
// properties of the type registry; the caller says which it means) or a method (a registry handler).
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/core/TypeInfo.h"

namespace utility {

enum class MemberKind { Field, Property, Method };

struct MemberInfo {
  MemberKind kind = MemberKind::Field;
  const engine::TypeInfo* owner = nullptr;
  const engine::PropertyInfo* property = nullptr;  // fields and properties
  const engine::HandlerInfo* method = nullptr;     // methods

  // Found on the type or its registered bases; none when it has no such member.
  static std::optional<MemberInfo> Field(const engine::TypeInfo& type, std::string_view name);
  static std::optional<MemberInfo> Property(const engine::TypeInfo& type, std::string_view name);
  static std::optional<MemberInfo> Method(const engine::TypeInfo& type, std::string_view name);

  std::string_view Name() const;
  // The registry tags of the member, which stand for its attributes.
  bool HasAttribute(std::string_view attribute) const;

  friend bool operator==(const MemberInfo& a, const MemberInfo& b) {
    return a.kind == b.kind && a.property == b.property && a.method == b.method;
  }
};

}  // namespace utility
