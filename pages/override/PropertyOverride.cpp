#include "pages/asset/PropertyOverride.h"

#include <charconv>

#include "pages/override/VectorConvert.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/ui/text/HtmlColor.h"

namespace pages {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

template <class Int>
std::optional<Int> ParseInt(std::string_view text) {
  text = VectorConvert::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Int v = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string PropertyOverride::ConvertToStringValue(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Bool: return value.AsBool() ? "True" : "False";
    case engine::ValueKind::Int: return std::to_string(value.AsInt());
    case engine::ValueKind::Int64: return std::to_string(value.AsInt64());
    case engine::ValueKind::Float: return VectorConvert::FloatToString(value.AsFloat());
    case engine::ValueKind::Double: {
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsDouble());
      return std::string(buffer, result.ptr);
    }
    case engine::ValueKind::String: return value.AsString();
    case engine::ValueKind::Color: return ui::HtmlColor::ToHex(value.AsColor());
    case engine::ValueKind::Vec2: return VectorConvert::Vector2ToString(value.AsVec2());
    case engine::ValueKind::Vec3: return VectorConvert::Vector3ToString(value.AsVec3());
    case engine::ValueKind::Enum: {
      const engine::Value::EnumValue& e = value.AsEnum();
      const engine::EnumInfo* info = engine::TypeRegistry::Global().FindEnum(e.enumName);
      if (info != nullptr && info->isFlags) return e.enumName + "," + std::to_string(e.value);
      const std::string* name = info != nullptr ? info->NameOf(e.value) : nullptr;
      return e.enumName + "," + (name != nullptr ? *name : std::to_string(e.value));
    }
    case engine::ValueKind::Object: {
      const engine::Object* object = value.AsObject().Get();
      return object != nullptr ? object->Name() : std::string("null");
    }
    default: return value.ToString();
  }
}

std::optional<engine::Value> PropertyOverride::ConvertFromStringValue(S_Type type, const std::string& text) {
  switch (type) {
    case S_Type::_bool: {
      const std::string_view t = VectorConvert::Trim(text);
      if (EqualsIgnoringCase(t, "true")) return engine::Value(true);
      if (EqualsIgnoringCase(t, "false")) return engine::Value(false);
      return std::nullopt;
    }
    case S_Type::_float: {
      std::optional<float> v = VectorConvert::ParseFloat(text);
      if (!v) return std::nullopt;
      return engine::Value(*v);
    }
    case S_Type::_int: {
      std::optional<int> v = ParseInt<int>(text);
      if (!v) return std::nullopt;
      return engine::Value(*v);
    }
    case S_Type::_color: {
      std::optional<engine::Color> c = ui::HtmlColor::Parse("#" + text);
      return engine::Value(c ? *c : engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
    case S_Type::_string: return engine::Value(text);
    case S_Type::_objcetReferenct: return std::nullopt;
    case S_Type::_enum:
    case S_Type::_enumFlag: {
      const std::size_t comma = text.find(',');
      if (comma == std::string::npos) return std::nullopt;
      const std::string typeName(VectorConvert::Trim(std::string_view(text).substr(0, comma)));
      const std::string_view rest = VectorConvert::Trim(std::string_view(text).substr(comma + 1));
      const engine::EnumInfo* info = engine::TypeRegistry::Global().FindEnum(typeName);
      if (info == nullptr) return std::nullopt;
      if (type == S_Type::_enumFlag) return engine::Value::Enum(info->fullName, ParseInt<std::int64_t>(rest).value_or(0));
      std::optional<std::int64_t> v = info->ValueOf(rest);
      if (!v) return std::nullopt;
      return engine::Value::Enum(info->fullName, *v);
    }
    case S_Type::_vector3: {
      std::optional<engine::Vec3> v = VectorConvert::StringToVector3(text);
      if (!v) return std::nullopt;
      return engine::Value(*v);
    }
    case S_Type::_vector2: {
      std::optional<engine::Vec2> v = VectorConvert::StringToVector2(text);
      if (!v) return std::nullopt;
      return engine::Value(*v);
    }
  }
  return std::nullopt;
}

std::optional<engine::Value> PropertyOverride::GetValue() const {
  if (s_Type == S_Type::_objcetReferenct) return engine::Value(ObjectReferenceValue);
  return ConvertFromStringValue(s_Type, StringValue);
}

void PropertyOverride::SetValue(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Bool: SetType(S_Type::_bool); break;
    case engine::ValueKind::Float:
    case engine::ValueKind::Double: SetType(S_Type::_float); break;
    case engine::ValueKind::Int:
    case engine::ValueKind::Int64: SetType(S_Type::_int); break;
    case engine::ValueKind::Color: SetType(S_Type::_color); break;
    case engine::ValueKind::Vec2: SetType(S_Type::_vector2); break;
    case engine::ValueKind::Vec3: SetType(S_Type::_vector3); break;
    case engine::ValueKind::Enum: {
      const engine::EnumInfo* info = engine::TypeRegistry::Global().FindEnum(value.AsEnum().enumName);
      SetType(info != nullptr && info->isFlags ? S_Type::_enumFlag : S_Type::_enum);
      break;
    }
    case engine::ValueKind::Object:
      SetType(S_Type::_objcetReferenct);
      ObjectReferenceValue = value.AsObject();
      break;
    default: SetType(S_Type::_string); break;
  }
  StringValue = ConvertToStringValue(value);
}

}  // namespace pages
