#pragma once
// The arena's cell grid. So far only its wire names and the two entry points that the message handlers
// hand over to, as stand-ins that record their last call; the grid itself comes with the painting.
#include <array>
#include <cstdint>
#include <optional>

#include "framework/ComponentLifeCycle.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"

namespace gameplay {

class GroundBlockController : public engine::Cloneable<GroundBlockController, framework::ComponentLifeCycle> {
 public:
  using DyeLayer = systems::DyeLayer;

  struct HitGroundCall {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t playerIndex = 0;
    systems::ColorType color = systems::ColorType::NoColor;
    DyeLayer layer = DyeLayer::All;
  };

  class GroundScore {
   public:
    // The five counts the host broadcast, in colour order.
    void GetServerScore(const std::array<std::int32_t, 5>& scores) { lastScores = scores; }
    std::optional<std::array<std::int32_t, 5>> lastScores;
  };

  GroundScore groundScore;
  std::optional<HitGroundCall> lastHitGround;

  void Init() override {}
  // Paints one cell on this peer.
  void DoHitGroundImpl(std::int32_t x, std::int32_t y, std::int32_t playerIndex, systems::ColorType color,
                       DyeLayer layer) {
    lastHitGround = HitGroundCall{x, y, playerIndex, color, layer};
  }
};

}  // namespace gameplay
