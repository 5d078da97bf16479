#pragma once
// One override value: its type and its text form (or an object reference).
#include <optional>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"

namespace pages {

enum class PropertyOverrideType : int {
  _bool = 0,
  _float = 1,
  _int = 2,
  _color = 3,
  _objcetReferenct = 4,
  _string = 5,
  _enum = 6,
  _vector3 = 7,
  _vector2 = 8,
  _enumFlag = 9,
};

struct PropertyOverride {
  using S_Type = PropertyOverrideType;

  int defaultBindingFlags = 52;  // stored, not read
  S_Type s_Type = S_Type::_string;
  engine::Ref<engine::Object> ObjectReferenceValue;
  std::string StringValue;

  // The text codec of the page data (pages/override/PropertyOverride.cpp). Numbers never go through
  // the C++ locale.
  static std::string ConvertToStringValue(const engine::Value& value);
  // Nothing when the text does not decode for the type; a colour that does not parse is black and an
  // enum flag whose number does not parse is 0, as the page data has always read them.
  static std::optional<engine::Value> ConvertFromStringValue(S_Type type, const std::string& text);
  std::optional<engine::Value> GetValue() const;
  // The type follows the value's kind.
  void SetValue(const engine::Value& value);
  void SetType(S_Type type) { s_Type = type; }
};

}  // namespace pages
