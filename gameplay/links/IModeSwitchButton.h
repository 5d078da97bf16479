#pragma once
// The seam to the play-mode switch button of the team room.
namespace gameplay {

class IModeSwitchButton {
 public:
  virtual ~IModeSwitchButton() = default;
  virtual void RefreshView() = 0;
};

}  // namespace gameplay
