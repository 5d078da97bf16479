/*
 * Gives a Value its text, its equality and its wrong-kind error. ToString and operator== both go
 * through std::visit, which hands the stored alternative to TextOf or to a Same overload chosen by
 * its static type. The error text is built from KindName alone, so it shows the kinds but not the
 * stored value.
 */
#include "platform/engine/core/Value.h"

#include "platform/engine/core/LogFormat.h"

namespace engine {
namespace {

template <class T>
bool Same(const T& a, const T& b) {
  // Reached by the types with no overload below: numbers, strings, object references and
  // EnumValue. A float NaN is therefore unequal even to itself.
  return a == b;
}
// A non-template overload wins over the template on an exact match, which keeps the math types'
// own == out of the comparison.
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Vec4 a, Vec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(std::monostate, std::monostate) { return true; }

struct TextOf {
  std::string operator()(std::monostate) const { return "None"; }
  std::string operator()(const std::string& s) const { return s; }
  std::string operator()(const Ref<Object>& r) const {
    const Object* o = r.Get();
    // An empty reference gives "null", while a Value that holds nothing gives "None".
    return o == nullptr ? "null" : o->Name();
  }
  std::string operator()(const Value::EnumValue& e) const {
    return e.enumName + "(" + std::to_string(e.value) + ")";
  }
  template <class T>
  std::string operator()(const T& v) const {
    return FormatText(v);
  }
};

}  // namespace

std::string_view KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
      return "None";
    case ValueKind::Bool:
      return "Bool";
    case ValueKind::Int:
      return "Int";
    case ValueKind::Int64:
      return "Int64";
    case ValueKind::Float:
      return "Float";
    case ValueKind::Double:
      return "Double";
    case ValueKind::String:
      return "String";
    case ValueKind::Vec2:
      return "Vec2";
    case ValueKind::Vec3:
      return "Vec3";
    case ValueKind::Vec4:
      return "Vec4";
    case ValueKind::Quat:
      return "Quat";
    case ValueKind::Color:
      return "Color";
    case ValueKind::Object:
      return "Object";
    case ValueKind::Enum:
      return "Enum";
    case ValueKind::Event:
      return "Event";
  }
  return "?";
}

std::string Value::ToString() const { return std::visit(TextOf{}, v_); }

bool operator==(const Value& a, const Value& b) {
  // Checked first so that std::get below cannot throw. It also makes Value(1) and Value(1.0f)
  // unequal, as no conversion is tried.
  if (a.v_.index() != b.v_.index()) return false;
  return std::visit(
      [&b](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        return Same(x, std::get<T>(b.v_));
      },
      a.v_);
}

void Value::ThrowWrongKind(ValueKind wanted) const {
  throw Error("The value is " + std::string(KindName(Kind())) + ", not " + std::string(KindName(wanted)));
}

}  // namespace engine
