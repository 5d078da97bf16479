#pragma once
// Keeps a second label (the shadow drawn behind) showing the text of the label on its own node: every
// change is copied in the frame's watch pass.
#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/watch/WatchSubscription.h"
#include "platform/ui/text/Label.h"

namespace screens {

class UI_TextShadow : public engine::Cloneable<UI_TextShadow, ui::UiBehaviour> {
 public:
  UI_TextShadow() = default;
  UI_TextShadow(const UI_TextShadow& other)
      : engine::Cloneable<UI_TextShadow, ui::UiBehaviour>(other), shadowTarget(other.shadowTarget) {}

  engine::Ref<ui::Label> shadowTarget;
  engine::Ref<ui::Label> selfText;

 protected:
  void OnStart() override;

 private:
  ui::WatchSubscription watch_;
};

}  // namespace screens
