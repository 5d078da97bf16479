#pragma once
// The data of an animator: parameters with defaults, the states of layer 0 (clip, speed, behaviours by
// registered type name) with a default state, transitions from a state or from any state, and clips with
// curves on registered properties (or a node's active flag). Shared and not changed once made; from code
// or from JSON (FromJson).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset/DataAsset.h"

namespace ui {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: nonzero is true
};

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  bool fromAny = false;
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // of the clip's length
  float duration = 0.0f;  // seconds in transition (no blending)
};

struct AnimationKey {
  float time = 0.0f;
  float value = 0.0f;
};

// One curve: the node at `path` below the animator ("" for its own), a registered component type (empty
// with property "active" for the node's active flag), and a property or one of its .x/.y/.z/.w or
// .r/.g/.b/.a. Keys are linear; stepped for bools and the active flag.
struct AnimationCurveBinding {
  std::string path;
  std::string type;
  std::string property;
  bool stepped = false;
  std::vector<AnimationKey> keys;
};

struct AnimationClipData {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
};

struct AnimatorStateData {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::vector<std::string> behaviours;
};

class AnimatorController : public engine::Cloneable<AnimatorController, engine::DataAsset> {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationClipData> clips;

  const AnimatorStateData* FindState(std::string_view name) const;
  const AnimationClipData* FindClip(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // A controller on the current engine from JSON; each bad entry is logged with its place and skipped,
  // and a text that is not a controller gives null.
  static AnimatorController* FromJson(std::string_view text, const std::string& source);
};

}  // namespace ui
