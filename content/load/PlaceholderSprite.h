#pragma once
// A named 1x1 white sprite standing in for a sprite that nothing has registered yet; the screens issue
// registers the real pictures under the same names.
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/math/Color.h"

namespace content {

class PlaceholderSprite : public engine::Cloneable<PlaceholderSprite, engine::DataAsset> {
 public:
  int width = 1;
  int height = 1;
  engine::Color color = engine::Color::White();
};

}  // namespace content
