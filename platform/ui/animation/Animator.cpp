#include "platform/ui/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/ui/core/UiSystem.h"

namespace ui {
namespace {

constexpr double kTimeSlack = 1e-6;

// Needs keys in ascending time and holds the end values outside them. Keys of 10 at time 0 and 20
// at time 2 give 15 at time 1, or 10 when stepped.
float Evaluate(const AnimationCurveBinding& curve, float t, bool stepped) {
  const auto& keys = curve.keys;
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // The first key after t closes the segment, so among inner keys that share a time the last one
    // is blended from.
    if (t < keys[i].time) {
      const AnimationKey& a = keys[i - 1];
      const AnimationKey& b = keys[i];
      if (stepped || b.time <= a.time) return a.value;
      return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
    }
  }
  return keys.back().value;
}

// Position and colour letters share indexes, so x and r both give 0. With -1, ResolveBindings
// keeps the property name whole.
int ComponentIndex(char c) {
  switch (c) {
    case 'x':
    case 'r':
      return 0;
    case 'y':
    case 'g':
      return 1;
    case 'z':
    case 'b':
      return 2;
    case 'w':
    case 'a':
      return 3;
    default:
      return -1;
  }
}

// Changes one part of v and keeps the rest. False means the kind has no such part, such as index 2
// on a Vec2, and the caller then skips the write.
bool WriteComponent(engine::Value& v, int index, float f) {
  switch (v.Kind()) {
    case engine::ValueKind::Vec2: {
      engine::Vec2 x = v.AsVec2();
      if (index > 1) return false;
      (index == 0 ? x.x : x.y) = f;
      v = x;
      return true;
    }
    case engine::ValueKind::Vec3: {
      engine::Vec3 x = v.AsVec3();
      if (index > 2) return false;
      (index == 0 ? x.x : index == 1 ? x.y : x.z) = f;
      v = x;
      return true;
    }
    case engine::ValueKind::Vec4: {
      engine::Vec4 x = v.AsVec4();
      (index == 0 ? x.x : index == 1 ? x.y : index == 2 ? x.z : x.w) = f;
      v = x;
      return true;
    }
    case engine::ValueKind::Color: {
      engine::Color x = v.AsColor();
      (index == 0 ? x.r : index == 1 ? x.g : index == 2 ? x.b : x.a) = f;
      v = x;
      return true;
    }
    default:
      return false;
  }
}

// Converts a sample for a property animated without a component. Ints round halves away from zero,
// so 2.5 gives 3. Vectors and colours give false, because their curves must name a component.
bool Whole(engine::ValueKind kind, float f, engine::Value& out) {
  switch (kind) {
    case engine::ValueKind::Float:
      out = f;
      return true;
    case engine::ValueKind::Double:
      out = static_cast<double>(f);
      return true;
    case engine::ValueKind::Int:
      out = static_cast<int>(std::lround(f));
      return true;
    case engine::ValueKind::Bool:
      out = f > 0.5f;
      return true;
    default:
      return false;
  }
}

}  // namespace

Animator::Animator(const Animator& other)
    : engine::Cloneable<Animator, UiBehaviour>(other), speed(other.speed), controller_(other.controller_) {}

bool Animator::Warn(const std::string& key) const {
  // Logs each distinct message once. ApplyCurves may retry failed bindings on every step, which
  // would otherwise repeat the warning each time.
  if (!warned_.insert(key).second) return false;
  engine::Log::Warning(key, this);
  return true;
}

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  // Both caches come from the old controller: the behaviours from its state data, the bindings
  // from its clips.
  behaviours_.clear();
  bindings_.clear();
  if (IsActiveAndEnabled()) Restart();
}

// Enabling starts over: Restart discards the state, parameters and triggers left from before.
void Animator::OnEnable() {
  UiSystem::For(*this).AddAnimator(*this);
  Restart();
}

void Animator::OnDisable() { UiSystem::For(*this).RemoveAnimator(*this); }

void Animator::Restart() {
  values_.clear();
  triggers_.clear();
  // Left empty when there is no controller or default state, which makes Step return early.
  state_.clear();
  stateTime_ = 0.0;
  transitionLeft_ = 0.0;
  AnimatorController* c = controller_.Get();
  if (c == nullptr) return;
  for (const AnimatorParameter& p : c->parameters) {
    if (p.type == AnimatorParameterType::Trigger) {
      if (p.defaultValue != 0.0f) triggers_.insert(p.name);
    } else {
      values_[p.name] = p.defaultValue;
    }
  }
  if (c->defaultState.empty()) return;
  // Only the default state's behaviours get this call, before Enter makes the state current.
  EachBehaviour(c->defaultState, [&](AnimatorStateBehaviour& b) { b.OnStateMachineEnter(*this); });
  Enter(c->defaultState, false);
}

// Makes a state's behaviours on first use and caches them, so the same objects serve later visits
// until SetController clears them. A list shortened by failed names is cached too, so those errors
// are not logged again on each visit.
std::vector<std::shared_ptr<AnimatorStateBehaviour>>& Animator::BehavioursOf(const std::string& state) {
  auto it = behaviours_.find(state);
  if (it != behaviours_.end()) return it->second;
  std::vector<std::shared_ptr<AnimatorStateBehaviour>>& list = behaviours_[state];
  const AnimatorController* c = controller_.Get();
  const AnimatorStateData* data = c != nullptr ? c->FindState(state) : nullptr;
  if (data == nullptr) return list;
  for (const std::string& typeName : data->behaviours) {
    const engine::TypeInfo* type = nullptr;
    try {
      type = engine::TypeRegistry::Global().Find(typeName);
    } catch (const engine::Error& e) {
      // The type stays null after a throw, so the name is skipped by the check below.
      engine::Log::Error(e.what(), this);
    }
    std::shared_ptr<AnimatorStateBehaviour> made = type != nullptr ? type->Create<AnimatorStateBehaviour>() : nullptr;
    if (made == nullptr) {
      engine::Log::Error("The state behaviour " + typeName + " of state " + state + " is not a registered AnimatorStateBehaviour", this);
      continue;
    }
    list.push_back(std::move(made));
  }
  return list;
}

template <class Fn>
void Animator::EachBehaviour(const std::string& state, Fn&& fn) {
  // A copy, because a callback may call SetController, which clears behaviours_; the shared
  // pointers keep the objects alive until the loop ends.
  const std::vector<std::shared_ptr<AnimatorStateBehaviour>> list = BehavioursOf(state);
  for (const auto& b : list) {
    try {
      fn(*b);
    } catch (...) {
      engine::Log::Exception(std::current_exception(), this);
    }
  }
}

void Animator::Enter(const std::string& state, bool raiseExit) {
  // Copied so that the name passed to the exit calls stays the same even if one of them changes
  // state_.
  const std::string old = state_;
  if (raiseExit && !old.empty()) EachBehaviour(old, [&](AnimatorStateBehaviour& b) { b.OnStateExit(*this, old); });
  state_ = state;
  stateTime_ = 0.0;
  bindings_.clear();
  EachBehaviour(state, [&](AnimatorStateBehaviour& b) { b.OnStateEnter(*this, state); });
  // OnStateEnter may have played another state, whose own Enter already wrote its curves.
  // Otherwise the new state's values at time 0 are written at once, without waiting for the next
  // Step.
  if (state_ == state) ApplyCurves();
}

void Animator::Play(const std::string& state) {
  const AnimatorController* c = controller_.Get();
  if (c == nullptr) {
    Warn("Animator has no controller: Play(\"" + state + "\") does nothing");
    return;
  }
  // An unknown name leaves the current state running; entering it would leave Step with no state
  // data to advance.
  if (c->FindState(state) == nullptr) {
    Warn("Animator has no state \"" + state + "\"");
    return;
  }
  transitionLeft_ = 0.0;
  // Playing the current state again restarts it, with its exit and enter calls.
  Enter(state, true);
}

const AnimatorParameter* Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
  const AnimatorController* c = controller_.Get();
  if (c == nullptr) {
    Warn("Animator has no controller: parameter \"" + name + "\" is not set");
    return nullptr;
  }
  const AnimatorParameter* p = c->FindParameter(name);
  // Bool, int and float are interchangeable because they share storage: SetBool on an int
  // parameter stores 1 or 0. Triggers live in their own set and match only the trigger type.
  const bool fits = p != nullptr && (p->type == type || (type != AnimatorParameterType::Trigger &&
                                                         p->type != AnimatorParameterType::Trigger));
  if (!fits) {
    Warn("Animator has no parameter \"" + name + "\" of that type");
    return nullptr;
  }
  return p;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter(name, AnimatorParameterType::Bool) != nullptr) values_[name] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter(name, AnimatorParameterType::Float) != nullptr) values_[name] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter(name, AnimatorParameterType::Int) != nullptr) values_[name] = static_cast<float>(value);
}

void Animator::SetTrigger(const std::string& name) {
  // Raising a trigger twice before it is consumed counts as once.
  if (Parameter(name, AnimatorParameterType::Trigger) != nullptr) triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
  if (Parameter(name, AnimatorParameterType::Trigger) != nullptr) triggers_.erase(name);
}

bool Animator::GetBool(const std::string& name) const {
  const AnimatorController* c = controller_.Get();
  const AnimatorParameter* p = c != nullptr ? c->FindParameter(name) : nullptr;
  // Reading a trigger does not consume it.
  if (p != nullptr && p->type == AnimatorParameterType::Trigger) return triggers_.count(name) != 0;
  auto it = values_.find(name);
  return it != values_.end() && it->second != 0.0f;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() ? it->second : 0.0f;
}

int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }

bool Animator::HasState(int layer, const std::string& name) const {
  const AnimatorController* c = controller_.Get();
  return layer == 0 && c != nullptr && c->FindState(name) != nullptr;
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && transitionLeft_ > 0.0; }

std::vector<AnimatorParameter> Animator::parameters() const {
  const AnimatorController* c = controller_.Get();
  return c != nullptr ? c->parameters : std::vector<AnimatorParameter>{};
}

std::vector<AnimatorClipInfo> Animator::clips() const {
  std::vector<AnimatorClipInfo> out;
  if (const AnimatorController* c = controller_.Get()) {
    for (const AnimationClipData& clip : c->clips) out.push_back({clip.name, clip.length});
  }
  return out;
}

// True when every condition holds, so an empty list passes and leaves the decision to the exit
// time. A set trigger reads as 1, an unset one as 0. Nothing is consumed here, and the controller
// must exist, which Step checks first.
bool Animator::Conditions(const AnimatorTransition& t) const {
  for (const AnimatorCondition& cond : t.conditions) {
    const AnimatorController* c = controller_.Get();
    const AnimatorParameter* p = c->FindParameter(cond.parameter);
    if (p == nullptr) return false;
    const bool isTrigger = p->type == AnimatorParameterType::Trigger;
    const float v = isTrigger ? (triggers_.count(cond.parameter) != 0 ? 1.0f : 0.0f) : GetFloat(cond.parameter);
    bool ok = false;
    switch (cond.mode) {
      case ConditionMode::If:
        ok = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case ConditionMode::Greater:
        ok = v > cond.threshold;
        break;
      case ConditionMode::Less:
        ok = v < cond.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == cond.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != cond.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Step(double dt) {
  AnimatorController* c = controller_.Get();
  if (c == nullptr || state_.empty()) return;
  const AnimatorStateData* state = c->FindState(state_);
  if (state == nullptr) return;
  dt *= speed;
  stateTime_ += dt * state->speed;
  if (transitionLeft_ > 0.0) {
    transitionLeft_ -= dt;
    if (transitionLeft_ < kTimeSlack) transitionLeft_ = 0.0;
  }
  const AnimationClipData* clip = state->clip.empty() ? nullptr : c->FindClip(state->clip);
  const double normalized = clip != nullptr && clip->length > 0.0f ? stateTime_ / clip->length : 1.0;
  const AnimatorTransition* taken = nullptr;
  for (int pass = 0; pass < 2 && taken == nullptr; ++pass) {
    for (const AnimatorTransition& t : c->transitions) {
      if (pass == 0 ? !t.fromAny : (t.fromAny || t.from != state_)) continue;
      if (t.fromAny && t.to == state_) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;
      if (t.hasExitTime && normalized + kTimeSlack < t.exitTime) continue;
      if (!Conditions(t)) continue;
      taken = &t;
      break;
    }
  }
  if (taken != nullptr) {
    for (const AnimatorCondition& cond : taken->conditions) {
      const AnimatorParameter* p = c->FindParameter(cond.parameter);
      if (p != nullptr && p->type == AnimatorParameterType::Trigger) triggers_.erase(cond.parameter);
    }
    const std::string to = taken->to;
    transitionLeft_ = taken->duration;
    Enter(to, true);
    return;
  }
  ApplyCurves();
}

// Looks up each curve's target and property by name, so that ApplyCurves needn't repeat it every
// step. A curve that fails is warned about and left out, while the others still play.
void Animator::ResolveBindings() {
  bindings_.clear();
  const AnimatorController* c = controller_.Get();
  const AnimatorStateData* state = c != nullptr ? c->FindState(state_) : nullptr;
  const AnimationClipData* clip = state != nullptr && !state->clip.empty() ? c->FindClip(state->clip) : nullptr;
  if (clip == nullptr) return;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  for (const AnimationCurveBinding& curve : clip->curves) {
    Binding b;
    b.curve = &curve;
    b.resolved = true;
    engine::Node* node = &GetNode();
    if (!curve.path.empty()) {
      engine::Transform* t = GetTransform().Find(curve.path);
      node = t != nullptr ? &t->GetNode() : nullptr;
    }
    if (node == nullptr) {
      Warn("Animator clip " + clip->name + ": no node at \"" + curve.path + "\"");
      continue;
    }
    // The active flag is not looked up as a property; ApplyCurves switches it through SetActive.
    if (curve.property == "active" && (curve.type.empty() || curve.type == "Node")) {
      b.target = node;
      b.active = true;
      bindings_.push_back(b);
      continue;
    }
    std::string property = curve.property;
    // Splits a one-letter suffix: "position.x" becomes property "position" with component 0.
    if (property.size() > 2 && property[property.size() - 2] == '.') {
      b.component = ComponentIndex(property.back());
      if (b.component >= 0) property.resize(property.size() - 2);
    }
    const engine::TypeInfo* type = nullptr;
    try {
      type = registry.Find(curve.type);
    } catch (const engine::Error&) {
      type = nullptr;
    }
    engine::Object* component = nullptr;
    if (type != nullptr) {
      for (const auto& comp : node->Components()) {
        const engine::TypeInfo* actual = registry.Find(*comp);
        // The first component of the named type, or of one derived from it, is taken.
        if (actual != nullptr && actual->IsA(*type)) {
          component = comp.get();
          break;
        }
      }
    }
    const engine::PropertyInfo* info = type != nullptr ? type->FindProperty(property) : nullptr;
    if (component == nullptr || info == nullptr || !info->set) {
      Warn("Animator clip " + clip->name + ": cannot animate " + curve.type + "." + curve.property + " at \"" + curve.path + "\"");
      continue;
    }
    b.target = component;
    b.property = info;
    bindings_.push_back(b);
  }
}

void Animator::ApplyCurves() {
  const AnimatorController* c = controller_.Get();
  const AnimatorStateData* state = c != nullptr ? c->FindState(state_) : nullptr;
  const AnimationClipData* clip = state != nullptr && !state->clip.empty() ? c->FindClip(state->clip) : nullptr;
  if (clip == nullptr) return;
  // An empty cache means unresolved. A clip with no usable curve is tried again on each call, but
  // once one curve resolves, the failed ones wait for the next state change.
  if (bindings_.empty() && !clip->curves.empty()) ResolveBindings();
  float t = static_cast<float>(stateTime_);
  // With length 2 and time 5, a looping clip samples at 1 and any other holds at 2. The max is
  // needed because fmod keeps the sign, and a negative speed can take the time below 0.
  if (clip->length > 0.0f) t = clip->loop ? std::fmod(std::max(t, 0.0f), clip->length) : std::clamp(t, 0.0f, clip->length);
  for (const Binding& b : bindings_) {
    engine::Object* target = b.target.Get();
    // A target that is gone is skipped and the other curves go on.
    if (target == nullptr) continue;
    // Bools and the active flag only ever step.
    const bool stepped = b.curve->stepped || b.active || (b.property != nullptr && b.property->kind == engine::ValueKind::Bool);
    const float value = Evaluate(*b.curve, t, stepped);
    try {
      if (b.active) {
        if (auto* node = dynamic_cast<engine::Node*>(target)) node->SetActive(value > 0.5f);
        continue;
      }
      engine::Value v;
      if (b.component >= 0) {
        // Reads the current value first, so the other components survive, including those written
        // by earlier curves in this loop.
        v = b.property->get(*target);
        if (!WriteComponent(v, b.component, value)) continue;
      } else if (!Whole(b.property->kind, value, v)) {
        continue;
      }
      b.property->set(*target, v);
    } catch (...) {
      // One failing property is logged without stopping the remaining curves.
      engine::Log::Exception(std::current_exception(), this);
    }
  }
}

}  // namespace ui
