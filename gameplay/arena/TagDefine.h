#pragma once
// The scene tags that the game's collision code compares.
namespace gameplay {

struct TagDefine {
  static constexpr const char* groundTag = "GroundBlock";
  static constexpr const char* bonusPointTag = "BonusPoint";
  static constexpr const char* Player = "Player";
  static constexpr const char* revertZone = "RevertZone";
  static constexpr const char* triggerableTag = "Triggerable";
  static constexpr const char* stamper = "Stamper";
  static constexpr const char* stamperCollider = "StamperCollider";
  static constexpr const char* wall = "Wall";
  static constexpr const char* Food = "Food";
};

}  // namespace gameplay
