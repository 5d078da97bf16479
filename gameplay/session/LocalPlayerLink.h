#pragma once
// The game systems' seam to the local player, served by the current engine's player registry.
#include "systems/links/ILocalPlayerLink.h"

namespace gameplay {

class LocalPlayerLink final : public systems::ILocalPlayerLink {
 public:
  bool HasLocalPlayer() override;
  int LocalPlayerSeat() override;
  void ApplyLocalSkin(systems::ColorType colour, int eye, int mouth) override;
};

}  // namespace gameplay
