#include "pages/layout/PageSystemLayoutRebuilder.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace pages {
namespace {

engine::Routine RebuildNextFrame(engine::Ref<PageSystemLayoutRebuilder> self) {
  co_await engine::NextFrame{};
  if (!self) co_return;
  if (engine::RectTransform* rect = self->Rect()) ui::LayoutRebuilder::RebuildNow(*rect);
}

}  // namespace

void PageSystemLayoutRebuilder::OnStartShow() { StartRoutine(RebuildNextFrame(engine::Ref<PageSystemLayoutRebuilder>(this))); }

}  // namespace pages
