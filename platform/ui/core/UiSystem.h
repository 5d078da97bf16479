#pragma once
// The UI state of one engine: its enabled canvases, the event system, the layout queue, the animators
// and the value watches. Made on first use.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {
class Engine;
class Object;
class RectTransform;
}  // namespace engine

namespace ui {

class Animator;
class Canvas;
class LayoutGroup;
class EventSystem;
class WatchList;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Of(engine::Engine& engine);
  static UiSystem& Current();
  // The system of the engine an object belongs to.
  static UiSystem& For(const engine::Object& object);

  engine::Engine* OwnerEngine() const { return engine_; }

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled canvases in the order they were enabled.
  std::vector<Canvas*> Canvases() const;
  // Enabled root overlay canvases in hierarchy order (scene, then depth-first).
  std::vector<Canvas*> RootOverlays() const;

  EventSystem& Events() { return *events_; }
  WatchList& Watches() { return *watches_; }

  void AddAnimator(Animator& animator);
  void RemoveAnimator(Animator& animator);
  std::vector<Animator*> Animators() const;

  void AddLayoutGroup(LayoutGroup& group);
  void RemoveLayoutGroup(LayoutGroup& group);
  std::vector<LayoutGroup*> LayoutGroups() const;

  // Layout roots waiting for the late update.
  std::vector<engine::Ref<engine::RectTransform>> layoutQueue;
  bool performingLayout = false;

 private:
  engine::Engine* engine_ = nullptr;
  std::vector<engine::Ref<Canvas>> canvases_;
  std::vector<engine::Ref<Animator>> animators_;
  std::vector<engine::Ref<LayoutGroup>> layoutGroups_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<WatchList> watches_;
};

}  // namespace ui
