#pragma once
// A data asset holding one text.
#include <string>

#include "platform/engine/asset/DataAsset.h"

namespace utility {

class StringVariable : public engine::Cloneable<StringVariable, engine::DataAsset> {
 public:
  std::string value;
};

}  // namespace utility
