/*
 * Looks up members of a registered type by name and wraps the descriptor found. Each lookup fills
 * either the property or the method pointer, and Name and HasAttribute go by whichever is set.
 */
#include "utility/reflect/MemberInfo.h"

namespace utility {

std::optional<MemberInfo> MemberInfo::Field(const engine::TypeInfo& type, std::string_view name) {
  const engine::PropertyInfo* p = type.FindProperty(name);
  if (p == nullptr) return std::nullopt;
  return MemberInfo{MemberKind::Field, &type, p, nullptr};
}

// The same lookup as Field; only the kind differs, which is enough to make the two results compare
// unequal.
std::optional<MemberInfo> MemberInfo::Property(const engine::TypeInfo& type, std::string_view name) {
  const engine::PropertyInfo* p = type.FindProperty(name);
  if (p == nullptr) return std::nullopt;
  return MemberInfo{MemberKind::Property, &type, p, nullptr};
}

std::optional<MemberInfo> MemberInfo::Method(const engine::TypeInfo& type, std::string_view name) {
  const engine::HandlerInfo* h = type.FindHandler(name);
  if (h == nullptr) return std::nullopt;
  return MemberInfo{MemberKind::Method, &type, nullptr, h};
}

// The view points into the descriptor's own string; a default-made MemberInfo gives an empty one.
std::string_view MemberInfo::Name() const {
  if (property != nullptr) return property->name;
  if (method != nullptr) return method->name;
  return {};
}

bool MemberInfo::HasAttribute(std::string_view attribute) const {
  if (property != nullptr) return property->HasTag(attribute);
  if (method != nullptr) return method->HasTag(attribute);
  return false;
}

}  // namespace utility
