#pragma once
// Value: one value of a named property or handler argument, as content and tools see it. Typed
// accessors throw engine::Error on the wrong kind. Equality is exact: same kind, and for the math
// types every component equal (not the engine's approximate vector comparison).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec4.h"

namespace engine {

// In the order of Value's storage. Event is a property kind only (UI events); no Value holds one.
enum class ValueKind {
  None, Bool, Int, Int64, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color, Object, Enum, Event
};

// "None", "Bool", ... for messages.
std::string_view KindName(ValueKind kind);

class Value {
 public:
  // A value of a registered enum: its full name and the number.
  struct EnumValue {
    std::string enumName;
    std::int64_t value = 0;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
  };

  Value() = default;
  Value(bool v) : v_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(int v) : v_(v) {}                        // NOLINT(google-explicit-constructor)
  Value(std::int64_t v) : v_(v) {}               // NOLINT(google-explicit-constructor)
  Value(float v) : v_(v) {}                      // NOLINT(google-explicit-constructor)
  Value(double v) : v_(v) {}                     // NOLINT(google-explicit-constructor)
  Value(std::string v) : v_(std::move(v)) {}     // NOLINT(google-explicit-constructor)
  Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT(google-explicit-constructor)
  Value(const char* v) : v_(std::string(v)) {}   // NOLINT(google-explicit-constructor)
  Value(Vec2 v) : v_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(Vec3 v) : v_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(Vec4 v) : v_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(Quat v) : v_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(Color v) : v_(v) {}                      // NOLINT(google-explicit-constructor)
  Value(Ref<Object> v) : v_(std::move(v)) {}     // NOLINT(google-explicit-constructor)
  template <class U>
    requires(std::derived_from<U, Object> && !std::same_as<U, Object>)
  Value(const Ref<U>& v) : v_(Ref<Object>(v)) {}  // NOLINT(google-explicit-constructor)
  // Without this an object pointer would silently become a bool.
  template <class U>
    requires std::derived_from<U, Object>
  Value(U* object) : v_(Ref<Object>(object)) {}  // NOLINT(google-explicit-constructor)
  Value(EnumValue v) : v_(std::move(v)) {}       // NOLINT(google-explicit-constructor)
  // Ambiguous: say Value() for none or Value(Ref<Object>()) for a null object.
  Value(std::nullptr_t) = delete;

  static Value Enum(std::string enumName, std::int64_t value) {
    return Value(EnumValue{std::move(enumName), value});
  }

  ValueKind Kind() const { return static_cast<ValueKind>(v_.index()); }
  bool IsNone() const { return Kind() == ValueKind::None; }

  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(v_);
  }
  template <class T>
  const T& As() const {
    if (const T* p = std::get_if<T>(&v_)) return *p;
    ThrowWrongKind(KindOf<T>());
  }

  bool AsBool() const { return As<bool>(); }
  int AsInt() const { return As<int>(); }
  std::int64_t AsInt64() const { return As<std::int64_t>(); }
  float AsFloat() const { return As<float>(); }
  double AsDouble() const { return As<double>(); }
  const std::string& AsString() const { return As<std::string>(); }
  Vec2 AsVec2() const { return As<Vec2>(); }
  Vec3 AsVec3() const { return As<Vec3>(); }
  Vec4 AsVec4() const { return As<Vec4>(); }
  Quat AsQuat() const { return As<Quat>(); }
  Color AsColor() const { return As<Color>(); }
  const Ref<Object>& AsObject() const { return As<Ref<Object>>(); }
  const EnumValue& AsEnum() const { return As<EnumValue>(); }

  // For messages: numbers in their shortest text, objects by name, enums as "Name(3)".
  std::string ToString() const;

  friend bool operator==(const Value& a, const Value& b);

  // The kind that stores T (T one of the stored types).
  template <class T>
  static constexpr ValueKind KindOf() {
    return static_cast<ValueKind>(IndexOf<T>(std::make_index_sequence<std::variant_size_v<Storage>>()));
  }

 private:
  using Storage = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, Vec2,
                               Vec3, Vec4, Quat, Color, Ref<Object>, EnumValue>;

  template <class T, std::size_t... I>
  static constexpr std::size_t IndexOf(std::index_sequence<I...>) {
    constexpr bool matches[] = {std::is_same_v<T, std::variant_alternative_t<I, Storage>>...};
    static_assert((matches[I] || ...), "not a type a Value stores");
    std::size_t index = 0;
    while (!matches[index]) ++index;
    return index;
  }

  [[noreturn]] void ThrowWrongKind(ValueKind wanted) const;

  Storage v_;
};

}  // namespace engine
