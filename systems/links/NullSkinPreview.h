#pragma once
// No preview: nothing happens.
#include "systems/links/ISkinPreview.h"

namespace systems {

class NullSkinPreview final : public ISkinPreview {
 public:
  static NullSkinPreview& Instance() {
    static NullSkinPreview instance;
    return instance;
  }
  void SetPreviewSkin(int /*mouth*/, int /*eye*/, ColorType /*colour*/) override {}
  void SwitchCatching(bool /*on*/) override {}
};

}  // namespace systems
