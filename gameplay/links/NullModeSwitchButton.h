#pragma once
// No mode switch button.
#include "gameplay/links/IModeSwitchButton.h"

namespace gameplay {

class NullModeSwitchButton final : public IModeSwitchButton {
 public:
  static NullModeSwitchButton& Instance() {
    static NullModeSwitchButton instance;
    return instance;
  }
  void RefreshView() override {}
};

}  // namespace gameplay
