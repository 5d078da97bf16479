#include "content/ui/UIRootTemplate.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScale.h"
#include "platform/ui/canvas/GraphicRaycaster.h"

namespace content {

engine::Template* UIRootTemplate::Define() {
  if (engine::Template* existing = engine::Template::Find(kName)) return existing;
  return engine::Template::Define(
      kName,
      [](engine::Node& root) {
        auto* canvas = root.AddComponent<ui::Canvas>();
        canvas->renderMode = ui::RenderMode::ScreenOverlay;
        auto* scale = root.AddComponent<ui::CanvasScale>();
        scale->scaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scale->referenceResolution = {750.0f, 1334.0f};
        scale->matchWidthOrHeight = 1.0f;
        root.AddComponent<ui::GraphicRaycaster>();
      },
      true);
}

}  // namespace content
