#pragma once
// One override value: its type and its text form (or an object reference).
#include <string>

#include "platform/engine/core/Ref.h"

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
};

}  // namespace pages
