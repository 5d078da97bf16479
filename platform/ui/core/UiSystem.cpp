/*
 * Holds the lists of canvases, animators and layout groups for an engine and hands out filtered
 * snapshots of them. The lists keep Refs and own nothing: entries whose object is gone are purged
 * at the next add or remove, and readers skip them until then. The static lookups all end in Of,
 * which fetches the engine's own instance.
 */
#include "platform/ui/core/UiSystem.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/core/HierarchyOrder.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/watch/WatchList.h"

namespace ui {
namespace {

const engine::EngineLocal<UiSystem>& Local() {
  static const engine::EngineLocal<UiSystem> local;
  return local;
}

// A second add of the same item keeps its first place: with A, B in the list, adding A again
// leaves A, B.
template <class T>
void AddUnique(std::vector<engine::Ref<T>>& list, T& item) {
  std::erase_if(list, [](const engine::Ref<T>& r) { return r.Get() == nullptr; });
  for (const auto& r : list) {
    if (r.Get() == &item) return;
  }
  list.emplace_back(&item);
}

// The result is a separate vector, so a caller can loop over it while components register or
// unregister. Its raw pointers hold only as long as the objects do.
template <class T>
std::vector<T*> LiveOf(const std::vector<engine::Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& r : list) {
    if (T* p = r.Get(); p != nullptr && !p->IsDestroyQueued()) out.push_back(p);
  }
  return out;
}

}  // namespace

// The header only declares EventSystem and WatchList, and unique_ptr needs the full types to
// delete them, so the constructor and destructor are defined here.
UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()), watches_(std::make_unique<WatchList>()) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(engine::Engine& engine) {
  UiSystem& system = Local().Get(engine);
  // The default constructor cannot know the engine, so each lookup sets it. EventSystem::Process
  // does nothing while it is null.
  system.engine_ = &engine;
  return system;
}

UiSystem& UiSystem::Current() { return Of(engine::CurrentEngine()); }

UiSystem& UiSystem::For(const engine::Object& object) {
  engine::Engine* engine = object.OwnerEngine();
  return engine != nullptr ? Of(*engine) : Current();
}

void UiSystem::AddCanvas(Canvas& canvas) { AddUnique(canvases_, canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const engine::Ref<Canvas>& r) { return r.Get() == nullptr || r.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const { return LiveOf(canvases_); }

std::vector<Canvas*> UiSystem::RootOverlays() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvases()) {
    if (c->IsActiveAndEnabled() && c->IsRootOverlay()) roots.push_back(c);
  }
  // Each key is built once instead of in every comparison, and the stable sort leaves canvases
  // with equal keys in the order they were enabled.
  std::vector<std::pair<HierarchyOrder::Key, Canvas*>> keyed;
  keyed.reserve(roots.size());
  for (Canvas* c : roots) keyed.emplace_back(HierarchyOrder::KeyOf(c->GetNode()), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
  return roots;
}

void UiSystem::AddAnimator(Animator& animator) { AddUnique(animators_, animator); }

void UiSystem::RemoveAnimator(Animator& animator) {
  std::erase_if(animators_, [&](const engine::Ref<Animator>& r) { return r.Get() == nullptr || r.Get() == &animator; });
}

std::vector<Animator*> UiSystem::Animators() const { return LiveOf(animators_); }

void UiSystem::AddLayoutGroup(LayoutGroup& group) { AddUnique(layoutGroups_, group); }

void UiSystem::RemoveLayoutGroup(LayoutGroup& group) {
  std::erase_if(layoutGroups_, [&](const engine::Ref<LayoutGroup>& r) { return r.Get() == nullptr || r.Get() == &group; });
}

std::vector<LayoutGroup*> UiSystem::LayoutGroups() const { return LiveOf(layoutGroups_); }

}  // namespace ui
