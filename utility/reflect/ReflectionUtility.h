#pragma once
// The static front of member access by name: cached accessors and invokers, plain reads, member types
// and attribute filters, over the type registry.
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"
#include "utility/reflect/MemberInfo.h"

namespace utility {

class ReflectionUtility {
 public:
  template <class T>
  struct GetValueResult {
    bool hasValue = false;
    std::optional<T> value;
  };

  // Through the cached invoker of the method.
  static engine::Value FastInvoke(const MemberInfo& method, engine::Object& instance,
                                  const std::vector<engine::Value>& parameters);
  // Properties and fields through their cached accessors (`cache` has no effect).
  static engine::Value FastGetValue(const MemberInfo& member, const engine::Object& instance, bool cache = true);
  // Properties through their cached accessor; fields by a plain write.
  static void FastSetValue(const MemberInfo& member, engine::Object& instance, const engine::Value& value);

  // The value kind of a property or field; a method throws.
  static engine::ValueKind GetMemberInfoType(const MemberInfo& member);

  // A plain read. A member holding none (or a method): hasValue true and no value. Otherwise hasValue
  // tells whether the value is a T.
  template <class T>
  static GetValueResult<T> TryGetValue(const MemberInfo& member, const engine::Object& forObject) {
    if (member.property == nullptr || !member.property->get) return {true, std::nullopt};
    const engine::Value v = member.property->get(forObject);
    if (IsNone(v)) return {true, std::nullopt};
    std::optional<T> typed = As<T>(v);
    return {typed.has_value(), std::move(typed)};
  }
  template <class T>
  static bool TryGetValue(const MemberInfo& member, const engine::Object& forObject, std::optional<T>& value) {
    GetValueResult<T> result = TryGetValue<T>(member, forObject);
    value = std::move(result.value);
    return result.hasValue;
  }
  // The value when TryGetValue has one (none for a member holding none); otherwise throws.
  template <class T>
  static std::optional<T> GetValue(const MemberInfo& member, const engine::Object& forObject) {
    GetValueResult<T> result = TryGetValue<T>(member, forObject);
    if (!result.hasValue) throw engine::Error("The member " + std::string(member.Name()) + " does not hold that type.");
    return result.value;
  }

  // The members carrying the attribute (a registry tag), in order.
  static std::vector<MemberInfo> FilterWithAttribute(const std::vector<MemberInfo>& target, std::string_view attribute);

 private:
  static bool IsNone(const engine::Value& v) {
    return v.IsNone() || (v.Is<engine::Ref<engine::Object>>() && !v.AsObject());
  }
  template <class T>
  static std::optional<T> As(const engine::Value& v) {
    if constexpr (std::is_same_v<T, engine::Value>) {
      return v;
    } else if constexpr (requires { typename T::element_type; }) {
      if (!v.Is<engine::Ref<engine::Object>>()) return std::nullopt;
      auto* typed = dynamic_cast<typename T::element_type*>(v.AsObject().Get());
      if (typed == nullptr) return std::nullopt;
      return T(typed);
    } else {
      if (!v.Is<T>()) return std::nullopt;
      return v.As<T>();
    }
  }
};

}  // namespace utility
