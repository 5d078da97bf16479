/*
 * Answers as a match without a local player and ignores skin changes.
 */
#pragma once
// No local player.
#include "systems/links/ILocalPlayerLink.h"

namespace systems {

class NullLocalPlayerLink final : public ILocalPlayerLink {
 public:
  static NullLocalPlayerLink& Instance() {
    static NullLocalPlayerLink instance;
    return instance;
  }
  bool HasLocalPlayer() override { return false; }
  // Goes with HasLocalPlayer being false; -1 is not a usable seat index.
  int LocalPlayerSeat() override { return -1; }
  void ApplyLocalSkin(ColorType /*colour*/, int /*eye*/, int /*mouth*/) override {}
};

}  // namespace systems
