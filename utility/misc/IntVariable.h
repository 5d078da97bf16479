#pragma once
// A data asset holding one int.
#include "platform/engine/asset/DataAsset.h"

namespace utility {

class IntVariable : public engine::Cloneable<IntVariable, engine::DataAsset> {
 public:
  int value = 0;
};

}  // namespace utility
