/*
 * Maps a member's C++ type to the codec that stores it, by template specialisation. DataMemberInfo
 * asks through the alias at the end and then calls the codec's static Write and Read. Supporting
 * another type takes a codec with these two functions and a specialisation here.
 */
#pragma once
// The codec of a member type, chosen at compile time. Any other type fails to compile with "Not
// supported field type".
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "systems/persistence/BoolFieldHandler.h"
#include "systems/persistence/DateTime.h"
#include "systems/persistence/DateTimeFieldHandler.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/FloatFieldHandler.h"
#include "systems/persistence/IntFieldHandler.h"
#include "systems/persistence/ListOfIntsHandler.h"
#include "systems/persistence/ListOfStringsHandler.h"
#include "systems/persistence/StringFieldHandler.h"
#include "systems/persistence/Vector2FieldHandler.h"
#include "systems/persistence/Vector3FieldHandler.h"

namespace systems {

// Depends on F so that an assertion on it fails only when a template is instantiated with that
// type; a plain false could reject the template itself.
template <class F>
inline constexpr bool kNoFieldHandler = false;

// The second parameter is there for the enum specialisation below, which needs a place for its
// condition.
template <class F, class = void>
struct PrefsFieldHandlerFor {
  static_assert(kNoFieldHandler<F>, "Not supported field type");
};
template <>
struct PrefsFieldHandlerFor<std::string> {
  using type = StringFieldHandler;
};
template <>
struct PrefsFieldHandlerFor<bool> {
  using type = BoolFieldHandler;
};
// The match is on the exact type: an int64 or unsigned member does not convert to this one but
// ends in the assertion above.
template <>
struct PrefsFieldHandlerFor<std::int32_t> {
  using type = IntFieldHandler;
};
template <>
struct PrefsFieldHandlerFor<float> {
  using type = FloatFieldHandler;
};
template <>
struct PrefsFieldHandlerFor<DateTime> {
  using type = DateTimeFieldHandler;
};
template <>
struct PrefsFieldHandlerFor<engine::Vec2> {
  using type = Vector2FieldHandler;
};
template <>
struct PrefsFieldHandlerFor<engine::Vec3> {
  using type = Vector3FieldHandler;
};
template <>
struct PrefsFieldHandlerFor<std::vector<std::int32_t>> {
  using type = ListOfIntsHandler;
};
template <>
struct PrefsFieldHandlerFor<std::vector<std::string>> {
  using type = ListOfStringsHandler;
};
// The condition yields void, the parameter's default, only for a NamedEnum. For other types the
// specialisation drops out, so an enum that does not satisfy NamedEnum is rejected like any
// unsupported type.
template <class E>
struct PrefsFieldHandlerFor<E, std::enable_if_t<NamedEnum<E>>> {
  using type = EnumFieldHandler<E>;
};

template <class F>
using PrefsFieldHandlerOf = typename PrefsFieldHandlerFor<F>::type;

}  // namespace systems
