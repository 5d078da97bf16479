#pragma once
// Marks an object that an off-screen indicator points at while it is out of view, with the colour and
// the icon the indicator shows. Data only: the indicator reads it.
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/scene/Behaviour.h"

namespace render {
class Sprite;
}

namespace indicator {

class IndicatorTarget : public engine::Cloneable<IndicatorTarget, engine::Behaviour> {
 public:
  engine::Color color = engine::Color::White();
  std::shared_ptr<render::Sprite> icon;
};

}  // namespace indicator
