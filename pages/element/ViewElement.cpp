#include "pages/element/ViewElement.h"

#include <algorithm>
#include <cmath>

#include "pages/controller/PageSystemLog.h"
#include "pages/element/IViewElementCustomTransition.h"
#include "pages/element/IViewElementLifeCycle.h"
#include "pages/element/ViewElementGroup.h"
#include "pages/layout/ViewMarginFixer.h"
#include "pages/override/ViewRuntimeOverride.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/graphic/Graphic.h"
#include "utility/ease/EaseUtility.h"
#include "utility/time/GlobalTimer.h"

namespace pages {
namespace {

const engine::EngineLocal<ViewElement::Shared> gShared;

// Frames whose game times add up to at least `seconds`; 0 waits no frame.
engine::Routine WaitGameSeconds(float seconds) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += utility::GlobalTimer::deltaTime();
  }
}

}  // namespace

ViewElement::Shared& ViewElement::shared() { return gShared.Get(); }

ViewElement::ViewElement(const ViewElement& other)
    : Cloneable(other),
      sortingOrder(other.sortingOrder),
      IsUnique(other.IsUnique),
      transition(other.transition),
      animatorTransitionType(other.animatorTransitionType),
      AnimationStateName_In(other.AnimationStateName_In),
      AnimationStateName_Out(other.AnimationStateName_Out),
      AnimationStateName_Loop(other.AnimationStateName_Loop),
      isSkipOutAnimation(other.isSkipOutAnimation),
      canvasInTime(other.canvasInTime),
      canvasOutTime(other.canvasOutTime),
      canvasInEase(other.canvasInEase),
      canvasOutEase(other.canvasOutEase),
      OnShowHandle(other.OnShowHandle),
      OnLeaveHandle(other.OnLeaveHandle),
      DisableNodeOnComplete(other.DisableNodeOnComplete),
      DestroyIfNoPool(other.DestroyIfNoPool) {}

void ViewElement::OnCreate() { Setup(); }

void ViewElement::OnDestroyed() {
  StopRunner(changePageRoutine);
  StopRunner(showRoutine);
  StopRunner(leaveRoutine);
  StopRunner(canvasGroupRoutine);
}

void ViewElement::StopRunner(MicroRoutine::Handle& handle) {
  if (handle && shared().microRoutine != nullptr) shared().microRoutine->RemoveRoutine(handle);
  handle = nullptr;
}

std::vector<ui::Selectable*> ViewElement::GetSelectables() { return GetNode().GetComponentsInChildren<ui::Selectable>(true); }

void ViewElement::Setup() {
  parentViewElementGroup = GetComponentInParent<ViewElementGroup>();
  // Listeners below the root may have registered before this ran; those stay.
  std::vector<Listener> kept;
  for (const Listener& l : lifeCyclesObjects) {
    if (l.isObject && !l.owner) continue;
    auto* component = dynamic_cast<engine::Component*>(l.owner.Get());
    if (component != nullptr && &component->GetNode() == &GetNode()) continue;
    kept.push_back(l);
  }
  lifeCyclesObjects.clear();
  for (const auto& c : GetNode().Components()) {
    if (auto* listener = dynamic_cast<IViewElementLifeCycle*>(c.get())) lifeCyclesObjects.push_back({c.get(), listener, true});
  }
  lifeCyclesObjects.insert(lifeCyclesObjects.end(), kept.begin(), kept.end());
  _allGraphics.clear();
  if (!parentViewElementGroup || parentViewElementGroup.Get() == selfViewElementGroup()) {
    for (ui::Graphic* g : GetNode().GetComponentsInChildren<ui::Graphic>(false)) _allGraphics.emplace_back(g);
  }
  hasLoopBool = false;
  if (transition == TransitionType::Animator) {
    if (ui::Animator* a = animator()) {
      for (const ui::AnimatorParameter& p : a->parameters()) {
        if (p.name == ButtonAnimationBoolKey) hasLoopBool = true;
      }
    }
  }
}

ViewElementGroup* ViewElement::selfViewElementGroup() {
  if (!selfGroupLooked_) {
    selfGroupLooked_ = true;
    selfGroup_ = GetComponent<ViewElementGroup>();
  }
  return selfGroup_.Get();
}

ui::CanvasGroup* ViewElement::canvasGroup() {
  if (!canvasGroup_) canvasGroup_ = GetComponent<ui::CanvasGroup>();
  return canvasGroup_.Get();
}

ui::Animator* ViewElement::animator() {
  if (!animator_) animator_ = GetComponentInChildren<ui::Animator>(true);
  return animator_.Get();
}

void ViewElement::RegisterLifeCycleObject(IViewElementLifeCycle* listener) {
  if (listener == nullptr) return;
  for (const Listener& l : lifeCyclesObjects) {
    if (l.hook == listener) return;
  }
  auto* object = dynamic_cast<engine::Object*>(listener);
  lifeCyclesObjects.push_back({object, listener, object != nullptr});
}

void ViewElement::UnRegisterLifeCycleObject(IViewElementLifeCycle* listener) {
  lifeCyclesObjects.erase(std::remove_if(lifeCyclesObjects.begin(), lifeCyclesObjects.end(),
                                         [&](const Listener& l) { return l.hook == listener; }),
                          lifeCyclesObjects.end());
}

void ViewElement::CallListeners(Hook hook, bool show) {
  // By index: a hook may register or unregister listeners.
  for (std::size_t i = 0; i < lifeCyclesObjects.size(); ++i) {
    const Listener l = lifeCyclesObjects[i];
    if (l.isObject && !l.owner) continue;
    try {
      switch (hook) {
        case Hook::BeforeShow: l.hook->OnBeforeShow(); break;
        case Hook::BeforeLeave: l.hook->OnBeforeLeave(); break;
        case Hook::StartShow: l.hook->OnStartShow(); break;
        case Hook::StartLeave: l.hook->OnStartLeave(); break;
        case Hook::ChangePage: l.hook->OnChangePage(show); break;
        case Hook::ChangedPage: l.hook->OnChangedPage(); break;
      }
    } catch (const std::exception& e) {
      const bool fullText = hook == Hook::ChangePage || hook == Hook::BeforeShow || hook == Hook::StartShow;
      PageSystemLog::LogError(fullText ? engine::FullText(e) : std::string(e.what()), this);
    } catch (...) {
      PageSystemLog::LogError(engine::FullText(std::current_exception()), this);
    }
  }
}

void ViewElement::CallOnBeforeShow() { CallListeners(Hook::BeforeShow); }
void ViewElement::CallOnBeforeLeave() { CallListeners(Hook::BeforeLeave); }
void ViewElement::CallOnStartShow() { CallListeners(Hook::StartShow); }
void ViewElement::CallOnStartLeave() { CallListeners(Hook::StartLeave); }
void ViewElement::CallOnChangePage(bool show) { CallListeners(Hook::ChangePage, show); }
void ViewElement::CallOnChangedPage() { CallListeners(Hook::ChangedPage); }

void ViewElement::ChangePage(bool show, engine::Transform* parent, const ViewElementTransform* rectTransformData,
                             int order, float TweenTime, float delayIn, bool ignoreTransition, bool reshowIfSamePage) {
  sortingOrder = order;
  StopRunner(changePageRoutine);
  StopRunner(showRoutine);
  StopRunner(leaveRoutine);
  MicroRoutine* runner = shared().microRoutine;
  if (runner == nullptr) {
    PageSystemLog::LogError("There is no ViewController to run " + GetNode().Name() + "'s change of page.", this);
    return;
  }
  std::optional<ViewElementTransform> placement;
  if (rectTransformData != nullptr) placement = *rectTransformData;
  changePageRoutine = runner->AddRoutine(ChangePageRunner(show, engine::Ref<engine::Transform>(parent), std::move(placement),
                                                          TweenTime, delayIn, ignoreTransition, reshowIfSamePage));
}

void ViewElement::Place(engine::Transform& parent, const std::optional<ViewElementTransform>& placement) {
  GetTransform().SetParent(&parent, true);
  if (placement && placement->parentPath.empty()) {
    ApplyRectTransform(*placement);
  } else if (engine::RectTransform* rect = Rect()) {
    rect->SetAnchoredPosition3D({});
    rect->SetLocalScale(engine::Vec3::One());
  } else {
    GetTransform().SetLocalScale(engine::Vec3::One());
  }
}

engine::Routine ViewElement::ChangePageRunner(bool show, engine::Ref<engine::Transform> parent,
                                              std::optional<ViewElementTransform> placement, float tweenTime,
                                              float delayIn, bool ignoreTransition, bool reshowIfSamePage) {
  CallListeners(Hook::ChangePage, show);
  if (!show) {
    co_await WaitGameSeconds(delayIn);
    OnLeave(true, ignoreTransition);
    changePageRoutine = nullptr;
    co_return;
  }
  if (!parent) {
    PageSystemLog::LogError(GetNode().Name() + " does not set the parent for next viewpage.", this);
    changePageRoutine = nullptr;
    co_return;
  }
  if (!isShowed_ || OnLeaveWorking) {
    Place(*parent, placement);
    co_await WaitGameSeconds(delayIn);
    OnShow(false);
    changePageRoutine = nullptr;
    co_return;
  }
  const bool byPlacement = placement && placement->parentPath.empty();
  const bool moves = byPlacement || parent.Get() != GetTransform().Parent();
  if (!moves) {
    if (reshowIfSamePage) OnShow(false);
    changePageRoutine = nullptr;
    co_return;
  }
  if (tweenTime < 0.0f || std::isnan(tweenTime)) {
    co_await WaitGameSeconds(delayIn);
    // Not pooled: the element is shown again at once, so it must not go back to its pool meanwhile.
    OnLeave(false, ignoreTransition);
    while (OnLeaveWorking) co_await engine::NextFrame{};
    PageSystemLog::LogWarning("Try to ReShow ", this);
    if (parent) Place(*parent, placement);
    co_await WaitGameSeconds(delayIn);
    OnShow(false);
    changePageRoutine = nullptr;
    co_return;
  }
  GetTransform().SetParent(parent.Get(), true);
  engine::Ref<engine::RectTransform> rect(Rect());
  MicroRoutine* runner = shared().microRoutine;
  if (rect && runner != nullptr) {
    engine::Vec3 targetPosition{};
    engine::Vec3 targetScale = engine::Vec3::One();
    if (byPlacement) {
      const int bits = static_cast<int>(placement->rectTransformFlag);
      const int others = bits & ~(static_cast<int>(RectTransformFlag::AnchoredPosition) | static_cast<int>(RectTransformFlag::LocalScale));
      ApplyRectTransform(*placement, static_cast<RectTransformFlag>(others));
      targetPosition = placement->rectTransformData.anchoredPosition;
      targetScale = placement->rectTransformData.localScale;
    }
    engine::Ref<ViewElement> self(this);
    runner->AddRoutine(utility::EaseUtility::To(
        rect->anchoredPosition3D, targetPosition, tweenTime, utility::EaseStyle::QuadEaseOut,
        [rect](engine::Vec3 v) {
          if (rect) rect->SetAnchoredPosition3D(v);
        },
        [self, byPlacement] {
          if (!byPlacement && self) self->OnMovedToOrigin();
        }));
    runner->AddRoutine(utility::EaseUtility::To(rect->LocalScale(), targetScale, tweenTime, utility::EaseStyle::QuadEaseOut,
                                                [rect](engine::Vec3 v) {
                                                  if (rect) rect->SetLocalScale(v);
                                                },
                                                nullptr));
  }
  changePageRoutine = nullptr;
}

void ViewElement::OnShow(bool manual) {
  StopRunner(showRoutine);
  StopRunner(leaveRoutine);
  ShowSteps(manual);
}

void ViewElement::ShowSteps(bool manual) {
  isShowed_ = true;
  CallListeners(Hook::BeforeShow);
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  bool transitionRuns = true;
  if (ViewElementGroup* group = selfViewElementGroup()) {
    if (group->OnlyManualMode && !manual) {
      GetNode().SetActive(false);
      transitionRuns = false;
    } else {
      group->OnShowChild();
    }
  }
  if (transitionRuns) {
    switch (transition) {
      case TransitionType::Custom:
        for (const auto& handler : OnShowHandle) {
          if (auto* custom = dynamic_cast<IViewElementCustomTransition*>(handler.Get())) custom->OnShowTransition(*this);
        }
        break;
      case TransitionType::CanvasGroupAlpha: {
        if (ui::CanvasGroup* group = canvasGroup()) group->SetAlpha(0.0f);
        Fade(0.0f, 1.0f, canvasInTime, canvasInEase);
        break;
      }
      case TransitionType::Animator:
        if (ui::Animator* a = animator()) {
          a->Play(AnimationStateName_In);
          if (hasLoopBool) a->SetBool(ButtonAnimationBoolKey, true);
        }
        break;
      case TransitionType::ActiveSwitch:
        break;
    }
  }
  CallListeners(Hook::StartShow);
  for (const auto& g : _allGraphics) {
    if (g && !g->raycastTarget) g->UnregisterFromCanvas();
  }
  showRoutine = nullptr;
}

void ViewElement::Fade(float from, float to, float duration, utility::EaseStyle ease) {
  StopRunner(canvasGroupRoutine);
  engine::Ref<ui::CanvasGroup> group(canvasGroup());
  MicroRoutine* runner = shared().microRoutine;
  if (!group || runner == nullptr) return;
  engine::Ref<ViewElement> self(this);
  canvasGroupRoutine = runner->AddRoutine(utility::EaseUtility::To(
      from, to, duration, ease,
      [group](float v) {
        if (group) group->SetAlpha(v);
      },
      [self] {
        if (self) self->canvasGroupRoutine = nullptr;
      }));
}

void ViewElement::OnLeave(bool NeedPool, bool ignoreTransition) {
  DisableNodeOnComplete = !NeedPool;
  StopRunner(leaveRoutine);
  MicroRoutine* runner = shared().microRoutine;
  if (runner == nullptr) {
    PageSystemLog::LogError("There is no ViewController to run " + GetNode().Name() + "'s leave.", this);
    return;
  }
  leaveRoutine = runner->AddRoutine(LeaveRunner(NeedPool, ignoreTransition));
}

engine::Routine ViewElement::LeaveRunner(bool NeedPool, bool ignoreTransition) {
  if (transition == TransitionType::Animator && hasLoopBool) {
    if (ui::Animator* a = animator()) a->SetBool(ButtonAnimationBoolKey, false);
  }
  OnLeaveWorking = true;
  needPool = NeedPool;
  customLeaveDone_ = false;
  const std::uint64_t generation = ++leaveGeneration_;
  CallListeners(Hook::BeforeLeave);
  if (ViewElementGroup* group = selfViewElementGroup()) group->OnLeaveChild(ignoreTransition);
  bool waitsForHandler = false;
  if (!ignoreTransition && GetNode().ActiveInHierarchy()) {
    switch (transition) {
      case TransitionType::Custom:
        for (const auto& handler : OnLeaveHandle) {
          if (auto* custom = dynamic_cast<IViewElementCustomTransition*>(handler.Get())) {
            waitsForHandler = true;
            custom->OnLeaveTransition(*this, LeaveDone(*this, generation));
          }
        }
        break;
      case TransitionType::CanvasGroupAlpha: {
        ui::CanvasGroup* group = canvasGroup();
        if (group == nullptr) PageSystemLog::LogError("No Canvas Group Found on this Object", this);
        Fade(group != nullptr ? group->Alpha() : 0.0f, 0.0f, canvasOutTime, canvasOutEase);
        break;
      }
      case TransitionType::Animator:
        if (ui::Animator* a = animator()) {
          try {
            if (animatorTransitionType == AnimatorTransitionType::Trigger) {
              a->ResetTrigger(AnimationStateName_Out);
              a->SetTrigger(AnimationStateName_Out);
            } else if (a->HasState(0, AnimationStateName_Out)) {
              a->Play(AnimationStateName_Out);
            } else {
              a->Play("Disable");
            }
          } catch (...) {
            // The animator's own failures do not stop a leave.
          }
        }
        break;
      case TransitionType::ActiveSwitch:
        break;
    }
  }
  if (!ignoreTransition && !isSkipOutAnimation) {
    if (waitsForHandler) {
      float elapsed = 0.0f;
      while (!customLeaveDone_ && elapsed < kMaxOutDuration) {
        co_await engine::NextFrame{};
        elapsed += utility::GlobalTimer::deltaTime();
      }
    } else {
      const float duration = GetOutDuration();
      float elapsed = 0.0f;
      while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += utility::GlobalTimer::deltaTime();
      }
    }
  }
  CallListeners(Hook::StartLeave);
  leaveRoutine = nullptr;
  OnLeaveAnimationFinish();
}

void ViewElement::OnCustomLeaveDone(std::uint64_t generation) {
  if (OnLeaveWorking && generation == leaveGeneration_) customLeaveDone_ = true;
}

void ViewElement::OnLeaveAnimationFinish() {
  leaveRoutine = nullptr;
  isShowed_ = false;
  OnLeaveWorking = false;
  // A LeaveDone still out there belongs to a finished leave.
  ++leaveGeneration_;
  for (const auto& g : _allGraphics) {
    if (g) g->UnregisterFromCanvas();
  }
  if (DisableNodeOnComplete) GetNode().SetActive(false);
  if (!needPool) return;
  if (ViewElementRuntimePool* pool = shared().runtimePool.Get()) {
    pool->QueueViewElementToRecovery(this);
    if (OnBeforeRecoveryToPool) {
      std::function<void()> callback = std::move(OnBeforeRecoveryToPool);
      OnBeforeRecoveryToPool = nullptr;
      callback();
    }
    RevertOverrides();
  } else if (DestroyIfNoPool) {
    engine::Destroy(&GetNode());
  }
}

bool ViewElement::FindClipLength(const std::string& state, float& length) {
  ui::Animator* a = animator();
  if (a == nullptr) return false;
  const std::string needle = "_" + state;
  bool found = false;
  int matches = 0;
  for (const ui::AnimatorClipInfo& clip : a->clips()) {
    if (clip.name.find(needle) == std::string::npos) continue;
    if (++matches == 1) {
      length = clip.length;
      found = true;
    }
  }
  if (matches > 1) {
    PageSystemLog::LogError("More than one animation clip contains \"" + needle + "\" on " + GetNode().Name() +
                                "; the first is used.",
                            this);
  }
  return found;
}

float ViewElement::GetOutDuration() {
  float d = 0.0f;
  if (ViewElementGroup* group = selfViewElementGroup()) d = std::max(0.0f, group->GetOutDuration());
  if (transition == TransitionType::CanvasGroupAlpha) d = std::max(d, canvasOutTime);
  if (transition == TransitionType::Animator) {
    float length = 0.0f;
    if (FindClipLength(AnimationStateName_Out, length)) d = std::max(d, length - 0.05f);
  }
  return std::clamp(d, 0.0f, kMaxOutDuration);
}

float ViewElement::GetInDuration() {
  float d = 0.0f;
  if (ViewElementGroup* group = selfViewElementGroup()) d = std::max(0.0f, group->GetInDuration());
  if (transition == TransitionType::CanvasGroupAlpha) d = std::max(d, canvasInTime);
  if (transition == TransitionType::Animator) {
    float length = 0.0f;
    if (FindClipLength(AnimationStateName_In, length)) d = std::max(d, length);
  }
  return d;
}

void ViewElement::ApplyRectTransform(const ViewElementTransform& placement, std::optional<RectTransformFlag> flags) {
  engine::RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const int bits = static_cast<int>(flags ? *flags : placement.rectTransformFlag);
  auto has = [bits](RectTransformFlag f) { return (bits & static_cast<int>(f)) != 0; };
  const PageSystemRectTransformData& data = placement.rectTransformData;
  if (has(RectTransformFlag::SizeDelta)) rect->SetSizeDelta(data.sizeDelta);
  if (has(RectTransformFlag::AnchoredPosition)) rect->SetAnchoredPosition3D(data.anchoredPosition);
  if (has(RectTransformFlag::AnchorMax)) rect->SetAnchorMax(data.anchorMax);
  if (has(RectTransformFlag::AnchorMin)) rect->SetAnchorMin(data.anchorMin);
  if (has(RectTransformFlag::LocalEulerAngles)) rect->SetLocalEulerAngles(data.localEulerAngles);
  if (has(RectTransformFlag::LocalScale)) rect->SetLocalScale(data.localScale);
  if (has(RectTransformFlag::Pivot)) rect->SetPivot(data.pivot);
}

ViewRuntimeOverride& ViewElement::runtimeOverride() {
  if (!runtimeOverride_) runtimeOverride_ = GetComponent<ViewRuntimeOverride>();
  if (!runtimeOverride_) runtimeOverride_ = GetNode().AddComponent<ViewRuntimeOverride>();
  return *runtimeOverride_;
}

void ViewElement::ApplyOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
  RevertOverrides();
  if (!overrideDatas.empty()) runtimeOverride().ApplyOverride(overrideDatas);
}

void ViewElement::RevertOverrides() {
  // An element never overridden has nothing to revert: no component is added for it.
  if (!runtimeOverride_ && GetComponent<ViewRuntimeOverride>() == nullptr) return;
  ViewRuntimeOverride& o = runtimeOverride();
  o.ClearAllEvent();
  o.ResetToDefaultValues();
  o.RevertToLastNavigation();
}

void ViewElement::ApplyEvent(const std::vector<ViewElementEventData>& eventDatas) {
  if (!eventDatas.empty()) runtimeOverride().SetEvent(eventDatas);
}

void ViewElement::ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas) {
  if (!navigationDatas.empty()) runtimeOverride().ApplyNavigation(navigationDatas);
}

void ViewElement::OnMovedToOrigin() {
  for (ViewMarginFixer* fixer : GetNode().GetComponents<ViewMarginFixer>()) fixer->ApplyModifyValue();
}

LeaveDone::LeaveDone(ViewElement& element, std::uint64_t generation) : element_(&element), generation_(generation) {}

void LeaveDone::operator()() const {
  if (ViewElement* element = element_.Get()) element->OnCustomLeaveDone(generation_);
}

}  // namespace pages
