/*
 * Routes calls, reads and writes on a member to the cached invoker or accessor of its descriptor,
 * or straight to the descriptor. The descriptor pointer an operation needs must be set, or it
 * throws before a cache is touched. The caches are fetched again on each call, so a replaced one
 * takes effect from the next call.
 */
#include "utility/reflect/ReflectionUtility.h"

#include "utility/reflect/ReflectionErrors.h"
#include "utility/reflect/ReflectorCaches.h"

namespace utility {

engine::Value ReflectionUtility::FastInvoke(const MemberInfo& method, engine::Object& instance,
                                            const std::vector<engine::Value>& parameters) {
  if (method.method == nullptr) throw engine::Error("The member " + std::string(method.Name()) + " is not a method.");
  // The descriptor's address is the key, so members pointing at the same handler share one invoker
  // in the default cache.
  return ReflectorCaches::MethodInvokerCache()->Get(method.method)->Invoke(instance, parameters);
}

engine::Value ReflectionUtility::FastGetValue(const MemberInfo& member, const engine::Object& instance,
                                              bool /*cache*/) {
  if (member.property == nullptr) throw engine::Error("The member " + std::string(member.Name()) + " has no value.");
  if (member.kind == MemberKind::Field)
    return ReflectorCaches::FieldAccessorCache()->Get(member.property)->GetValue(instance);
  return ReflectorCaches::PropertyAccessorCache()->Get(member.property)->GetValue(instance);
}

void ReflectionUtility::FastSetValue(const MemberInfo& member, engine::Object& instance, const engine::Value& value) {
  if (member.property == nullptr) throw engine::Error("The member " + std::string(member.Name()) + " has no value.");
  if (member.kind == MemberKind::Property) {
    ReflectorCaches::PropertyAccessorCache()->Get(member.property)->SetValue(instance, value);
    return;
  }
  // Field writes bypass FieldAccessorCache: a cache set there serves field reads but sees no
  // writes.
  const engine::PropertyInfo& field = *member.property;
  if (!field.set) throw engine::Error("The field " + field.name + " cannot be written.");
  if (!field.set(instance, value)) ReflectionErrors::CannotConvert(value, field.kind, field.name);
}

engine::ValueKind ReflectionUtility::GetMemberInfoType(const MemberInfo& member) {
  if (member.property == nullptr) throw engine::Error("The method or operation is not implemented.");
  return member.property->kind;
}

std::vector<MemberInfo> ReflectionUtility::FilterWithAttribute(const std::vector<MemberInfo>& target,
                                                               std::string_view attribute) {
  std::vector<MemberInfo> out;
  for (const MemberInfo& m : target) {
    // Matches are copied and the input stays as it is; no match gives an empty vector.
    if (m.HasAttribute(attribute)) out.push_back(m);
  }
  return out;
}

}  // namespace utility
