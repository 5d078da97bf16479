#pragma once
// One reusable piece of UI made from a template: it carries out the page requests (move into place or
// re-parent, show with its transition, leave with its transition, go back to its pool) as small
// runners on the controller's after-frame runner, and tells its listeners each step.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/asset/RectTransformFlag.h"
#include "pages/asset/ViewElementEventData.h"
#include "pages/asset/ViewElementNavigationData.h"
#include "pages/asset/ViewElementPropertyOverrideData.h"
#include "pages/asset/ViewElementTransform.h"
#include "pages/routine/MicroRoutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"
#include "utility/ease/EaseStyle.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace ui {
class Animator;
class CanvasGroup;
class Graphic;
class Selectable;
}  // namespace ui

namespace pages {

class IViewElementLifeCycle;
class ViewControllerBase;
class ViewElementGroup;
class ViewElementPool;
class ViewElementRuntimePool;
class ViewRuntimeOverride;

class ViewElement : public engine::Cloneable<ViewElement, ui::UiBehaviour> {
 public:
  using RectTransformFlag = pages::RectTransformFlag;
  enum class TransitionType { Animator = 0, CanvasGroupAlpha = 1, ActiveSwitch = 2, Custom = 3 };
  enum class AnimatorTransitionType { Direct = 0, Trigger = 1 };
  static constexpr const char* ButtonAnimationBoolKey = "IsLoop";
  // The longest a custom leave waits for its handler.
  static constexpr float kMaxOutDuration = 2.0f;

  // What the controller publishes to every element of its engine.
  struct Shared {
    engine::Ref<ViewElementRuntimePool> runtimePool;
    engine::Ref<ViewElementPool> viewElementPool;
    engine::Ref<ViewControllerBase> viewController;
    MicroRoutine* microRoutine = nullptr;
  };
  static Shared& shared();

  ViewElement() = default;
  // Settings only: never runners, flags or caches.
  ViewElement(const ViewElement& other);

  // Settings.
  int sortingOrder = 0;
  int PoolKey = 0;
  bool IsUnique = false;
  TransitionType transition = TransitionType::Animator;
  AnimatorTransitionType animatorTransitionType = AnimatorTransitionType::Direct;
  std::string AnimationStateName_In = "In";
  std::string AnimationStateName_Out = "Out";
  std::string AnimationStateName_Loop = "Loop";
  bool isSkipOutAnimation = false;
  float canvasInTime = 0.25f;
  float canvasOutTime = 0.25f;
  utility::EaseStyle canvasInEase = utility::EaseStyle::QuadEaseOut;
  utility::EaseStyle canvasOutEase = utility::EaseStyle::QuadEaseOut;
  // Components implementing IViewElementCustomTransition, set by template builders.
  std::vector<engine::Ref<engine::Component>> OnShowHandle;
  std::vector<engine::Ref<engine::Component>> OnLeaveHandle;
  bool DisableNodeOnComplete = true;
  bool DestroyIfNoPool = true;
  // Called once at the next hand-back to the pool, then cleared.
  std::function<void()> OnBeforeRecoveryToPool;

  // State.
  engine::Ref<ViewElementGroup> parentViewElementGroup;
  bool hasLoopBool = false;
  bool OnLeaveWorking = false;
  bool needPool = true;
  MicroRoutine::Handle changePageRoutine;
  MicroRoutine::Handle showRoutine;
  MicroRoutine::Handle leaveRoutine;
  MicroRoutine::Handle canvasGroupRoutine;

  virtual std::vector<ui::Selectable*> GetSelectables();
  virtual void Setup();
  // `rectTransformData` may be null: no placement.
  virtual void ChangePage(bool show, engine::Transform* parent, const ViewElementTransform* rectTransformData,
                          int sortingOrder = 0, float TweenTime = 0.0f, float delayIn = 0.0f, bool ignoreTransition = false,
                          bool reshowIfSamePage = false);
  virtual void OnShow(bool manual = false);
  virtual void OnLeave(bool NeedPool = true, bool ignoreTransition = false);
  virtual float GetOutDuration();
  virtual float GetInDuration();

  void Reshow() { OnShow(false); }
  bool IsShowed() const { return isShowed_; }
  void SetIsShowed(bool showed) { isShowed_ = showed; }

  // The given flags, else the placement's, in the order size, anchored position, anchor max, anchor
  // min, rotation, scale, pivot.
  void ApplyRectTransform(const ViewElementTransform& placement, std::optional<RectTransformFlag> flags = std::nullopt);

  void RegisterLifeCycleObject(IViewElementLifeCycle* listener);
  void UnRegisterLifeCycleObject(IViewElementLifeCycle* listener);
  std::size_t LifeCycleObjectCount() const { return lifeCyclesObjects.size(); }

  // Through the element's ViewRuntimeOverride, added on first use.
  ViewRuntimeOverride& runtimeOverride();
  virtual void ApplyOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
  virtual void RevertOverrides();
  virtual void ApplyEvent(const std::vector<ViewElementEventData>& eventDatas);
  virtual void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);

  // The end of a leave.
  void OnLeaveAnimationFinish();
  // From a custom leave handler's LeaveDone.
  void OnCustomLeaveDone(std::uint64_t generation);
  std::uint64_t LeaveGeneration() const { return leaveGeneration_; }

  ViewElementGroup* selfViewElementGroup();
  ui::CanvasGroup* canvasGroup();
  ui::Animator* animator();
  engine::RectTransform* rectTransform() { return Rect(); }
  const std::vector<engine::Ref<ui::Graphic>>& allGraphics() const { return _allGraphics; }

  // Listener hooks, each guarded.
  void CallOnBeforeShow();
  void CallOnBeforeLeave();
  void CallOnStartShow();
  void CallOnStartLeave();
  void CallOnChangePage(bool show);
  void CallOnChangedPage();

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  // The move of an element placed by parent path ended at the origin.
  virtual void OnMovedToOrigin();

 private:
  struct Listener {
    engine::Ref<engine::Object> owner;  // null for listeners that are not engine objects
    IViewElementLifeCycle* hook = nullptr;
    bool isObject = false;
  };
  enum class Hook { BeforeShow, BeforeLeave, StartShow, StartLeave, ChangePage, ChangedPage };

  engine::Routine ChangePageRunner(bool show, engine::Ref<engine::Transform> parent,
                                   std::optional<ViewElementTransform> placement, float tweenTime, float delayIn,
                                   bool ignoreTransition, bool reshowIfSamePage);
  engine::Routine LeaveRunner(bool NeedPool, bool ignoreTransition);
  void ShowSteps(bool manual);
  // The canvas group's alpha from `from` to `to` on the runner; a running fade stops.
  void Fade(float from, float to, float duration, utility::EaseStyle ease);
  void Place(engine::Transform& parent, const std::optional<ViewElementTransform>& placement);
  void CallListeners(Hook hook, bool show = false);
  void StopRunner(MicroRoutine::Handle& handle);
  // The one clip whose name contains "_" + state; the first with one error when several do.
  bool FindClipLength(const std::string& state, float& length);

  bool isShowed_ = false;
  bool customLeaveDone_ = false;
  std::uint64_t leaveGeneration_ = 0;
  std::vector<Listener> lifeCyclesObjects;
  std::vector<engine::Ref<ui::Graphic>> _allGraphics;
  engine::Ref<ViewElementGroup> selfGroup_;
  bool selfGroupLooked_ = false;
  engine::Ref<ui::CanvasGroup> canvasGroup_;
  engine::Ref<ui::Animator> animator_;
  engine::Ref<ViewRuntimeOverride> runtimeOverride_;
};

}  // namespace pages
