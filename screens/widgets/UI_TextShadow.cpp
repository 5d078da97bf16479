#include "screens/widgets/UI_TextShadow.h"

#include <string>

#include "platform/engine/scene/Node.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/watch/WatchValue.h"

namespace screens {

void UI_TextShadow::OnStart() {
  selfText = GetComponent<ui::Label>();
  if (selfText.Get() == nullptr) return;
  engine::Ref<ui::Label> self = selfText;
  engine::Ref<UI_TextShadow> owner(this);
  watch_ = ui::WatchValue<std::string>(
      *this, [self]() { return self.Get() != nullptr ? self.Get()->Text() : std::string(); },
      [owner](const std::string& text) {
        UI_TextShadow* shadow = owner.Get();
        if (shadow == nullptr) return;
        if (ui::Label* target = shadow->shadowTarget.Get()) target->SetText(text);
      });
}

}  // namespace screens
