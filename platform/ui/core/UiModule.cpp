/*
 * Ties the toolkit to the engine's frame hooks and fixes the order of work inside each.
 * Registration stores the engine and sets up the observer and types; the later hooks then fetch
 * the UiSystem from that engine and run input events, watches, animation, layout and drawing on
 * it.
 */
#include "platform/ui/core/UiModule.h"

#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/loop/Engine.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/CanvasUpdate.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/registry/RegisterUiTypes.h"
#include "platform/ui/watch/WatchList.h"

namespace ui {

void UiModule::OnRegistered(engine::Engine& engine) {
  // The engine is not owned, and the other hooks use this pointer unchecked, so registration has
  // to come first.
  engine_ = &engine;
  RectLayout::Install();
  RegisterUiTypes(engine::TypeRegistry::Global());
  UiSystem::Of(engine);
}

void UiModule::OnFrameStart() {
  render::RenderWorld::Of(*engine_).LatchScreenSize();
  engine::Input::Of(*engine_);
}

void UiModule::OnEarlyUpdate() {
  UiSystem& system = UiSystem::Of(*engine_);
  // Canvases are prepared before the events that are processed against them.
  CanvasUpdate::Prepare(system);
  system.Events().Process(system);
}

void UiModule::OnAfterRoutines() { UiSystem::Of(*engine_).Watches().Poll(); }

void UiModule::OnLateUpdate() {
  UiSystem& system = UiSystem::Of(*engine_);
  // Animators step first, so that values they write are in place when the canvases are prepared
  // and the layout queue runs.
  for (Animator* animator : system.Animators()) {
    if (animator->IsActiveAndEnabled()) animator->Step(engine_->deltaTime);
  }
  CanvasUpdate::Prepare(system);
  LayoutRebuilder::RunQueue(system);
}

void UiModule::OnRender() {
  UiSystem& system = UiSystem::Of(*engine_);
  CanvasUpdate::Run(system, render::RenderWorld::Of(*engine_).Overlay());
}

}  // namespace ui
