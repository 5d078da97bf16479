#pragma once
// A data asset holding one float.
#include "platform/engine/asset/DataAsset.h"

namespace utility {

class FloatVariable : public engine::Cloneable<FloatVariable, engine::DataAsset> {
 public:
  float Value = 0.0f;
};

}  // namespace utility
