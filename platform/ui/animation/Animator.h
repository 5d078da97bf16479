#pragma once
// Plays an AnimatorController on its node, each late update in scaled time: advance, take the first
// transition whose conditions hold (any-state ones first, then the state's own; their triggers are
// consumed), tell the state behaviours (exit, then enter), apply the clip's curves (looping clips wrap,
// others clamp). A transition's duration only keeps IsInTransition true that long. Enabling restarts at
// the default state with the default parameters. With no controller, or for an unknown name, an
// operation warns once and does nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/core/UiBehaviour.h"

namespace engine {
struct PropertyInfo;
}

namespace ui {

class AnimatorStateBehaviour;

struct AnimatorClipInfo {
  std::string name;
  float length = 0.0f;
};

class Animator : public engine::Cloneable<Animator, UiBehaviour> {
 public:
  Animator() = default;
  Animator(const Animator& other);

  // Multiplies the time of every state and transition.
  float speed = 1.0f;

  AnimatorController* Controller() const { return controller_.Get(); }
  void SetController(AnimatorController* controller);
  bool HasController() const { return controller_.Get() != nullptr; }

  void Play(const std::string& state);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;

  bool HasState(int layer, const std::string& name) const;
  bool IsInTransition(int layer) const;
  // Named as the game code calls them.
  std::vector<AnimatorParameter> parameters() const;
  std::vector<AnimatorClipInfo> clips() const;

  const std::string& CurrentState() const { return state_; }
  double StateTime() const { return stateTime_; }

  // One step of `dt` scaled seconds (the UI module's late update).
  void Step(double dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    const AnimationCurveBinding* curve = nullptr;
    engine::Ref<engine::Object> target;  // a component, or the node for "active"
    const engine::PropertyInfo* property = nullptr;
    int component = -1;  // -1 whole value, else x/y/z/w (r/g/b/a)
    bool active = false;
    bool resolved = false;
  };

  void Restart();
  void Enter(const std::string& state, bool raiseExit);
  void ApplyCurves();
  void ResolveBindings();
  bool Conditions(const AnimatorTransition& t) const;
  const AnimatorParameter* Parameter(const std::string& name, AnimatorParameterType type) const;
  bool Warn(const std::string& key) const;
  std::vector<std::shared_ptr<AnimatorStateBehaviour>>& BehavioursOf(const std::string& state);
  template <class Fn>
  void EachBehaviour(const std::string& state, Fn&& fn);

  engine::Ref<AnimatorController> controller_;
  std::map<std::string, float> values_;
  std::set<std::string> triggers_;
  std::string state_;
  double stateTime_ = 0.0;
  double transitionLeft_ = 0.0;
  std::vector<Binding> bindings_;
  std::map<std::string, std::vector<std::shared_ptr<AnimatorStateBehaviour>>> behaviours_;
  mutable std::set<std::string> warned_;
};

}  // namespace ui
