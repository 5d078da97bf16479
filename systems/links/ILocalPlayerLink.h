#pragma once
// The seam to the local player of the match (the player registry's local player, its SetSkin and
// RefreshSkin), served under this interface; NullLocalPlayerLink until the match provides it.
#include "systems/enums/ColorType.h"

namespace systems {

class ILocalPlayerLink {
 public:
  virtual ~ILocalPlayerLink() = default;
  virtual bool HasLocalPlayer() = 0;
  virtual int LocalPlayerSeat() = 0;
  // SetSkin with the colour and the two skin indexes, then RefreshSkin.
  virtual void ApplyLocalSkin(ColorType colour, int eye, int mouth) = 0;
};

}  // namespace systems
