/*
 * Stores layout settings and asks for a layout rebuild when a value really changes.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace ui {

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignore == ignoreLayout_) return;
  ignoreLayout_ = ignore;
  Dirty();
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  Dirty();
}

void LayoutElement::Dirty() {
  // Without an owning engine no rebuild is requested, but the new value is already stored.
  if (OwnerEngine() == nullptr) return;
  if (engine::RectTransform* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

}  // namespace ui
