/*
 * Turns JSON text into an animator's data and looks states, clips and parameters up by name.
 * FromJson checks the root object, then reads parameters, clips, states, the default state and
 * transitions in that order, because states are checked against the clips already read, and
 * transitions against the states and parameters. Small typed readers log a wrong value with its
 * place and tell the caller to drop the entry, so one mistake does not cost the whole controller.
 * An absent optional key leaves the default set in the struct.
 */
#include "platform/ui/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"

namespace ui {
namespace {

using Json = nlohmann::json;

// Typed access to the members of a JSON object. The readers returning bool give false once an
// entry cannot be used, so callers chain them with || and skip the entry at the first failure.
// They write `out` only when a value of the right type was found.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // Gives lines such as "menu.json: clips[2].curves[0].keys[1]: expected [time, value]", where the
  // indices count from zero.
  void Error(const std::string& place, const std::string& message) const {
    engine::Log::Error(source_ + ": " + place + ": " + message);
  }

  // A missing key fails only when `required`, but a key of the wrong type fails even when
  // optional; otherwise a wrong value would pass for an absent one.
  bool Text(const Json& j, const char* key, const std::string& place, std::string& out, bool required) const {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) Error(place, std::string("missing \"") + key + "\"");
      return !required;
    }
    if (!it->is_string()) {
      Error(place + "." + key, "expected a text");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  // Absence is success and keeps the caller's value, such as a state's speed of 1. Integers count
  // as numbers, true and false do not.
  bool Number(const Json& j, const char* key, const std::string& place, float& out) const {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
      Error(place + "." + key, "expected a number");
      return false;
    }
    out = it->get<float>();
    return true;
  }

  bool Flag(const Json& j, const char* key, const std::string& place, bool& out) const {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
      Error(place + "." + key, "expected true or false");
      return false;
    }
    out = it->get<bool>();
    return true;
  }

  // Null means either absent, which is silent, or not a list, which is logged. The pointer reaches
  // into `j`, so it must not outlive it.
  const Json* Array(const Json& j, const char* key, const std::string& place) const {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) {
      Error(place + "." + key, "expected a list");
      return nullptr;
    }
    return &*it;
  }

 private:
  std::string source_;
};

// Names must match exactly, case included: "bool" is unknown. On false `out` is untouched.
bool ParameterType(const std::string& text, AnimatorParameterType& out) {
  if (text == "Bool") out = AnimatorParameterType::Bool;
  else if (text == "Trigger") out = AnimatorParameterType::Trigger;
  else if (text == "Int") out = AnimatorParameterType::Int;
  else if (text == "Float") out = AnimatorParameterType::Float;
  else return false;
  return true;
}

bool Mode(const std::string& text, ConditionMode& out) {
  if (text == "If") out = ConditionMode::If;
  else if (text == "IfNot") out = ConditionMode::IfNot;
  else if (text == "Greater") out = ConditionMode::Greater;
  else if (text == "Less") out = ConditionMode::Less;
  else if (text == "Equals") out = ConditionMode::Equals;
  else if (text == "NotEqual") out = ConditionMode::NotEqual;
  else return false;
  return true;
}

}  // namespace

// A linear search, so the first of two equal names wins. The pointer goes into `states` and
// dangles once that vector reallocates; the two finders below work alike on their own lists.
const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (const auto& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

AnimatorController* AnimatorController::FromJson(std::string_view text, const std::string& source) {
  const Reader r(source);
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    r.Error("file", "not a JSON object");
    return nullptr;
  }
  // Tested before the asset is created below, so refused text leaves no asset behind.
  if (auto t = root.find("$type"); t == root.end() || !t->is_string() || t->get<std::string>() != "AnimatorController") {
    r.Error("$type", "expected \"AnimatorController\"");
    return nullptr;
  }
  AnimatorController* c = engine::DataAsset::Create<AnimatorController>();
  if (std::string name; r.Text(root, "name", "file", name, false) && !name.empty()) c->SetName(name);
  if (const Json* list = r.Array(root, "parameters", "file")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      const std::string place = "parameters[" + std::to_string(i) + "]";
      AnimatorParameter p;
      std::string type;
      if (!j.is_object() || !r.Text(j, "name", place, p.name, true) || !r.Text(j, "type", place, type, true)) continue;
      if (!ParameterType(type, p.type)) {
        r.Error(place + ".type", "unknown parameter type \"" + type + "\"");
        continue;
      }
      // The value is held as a float whatever the declared type: true becomes 1, and an integer
      // beyond 16777216 may be rounded. A default of another kind drops the parameter, and with it
      // the transitions that test it.
      if (auto d = j.find("default"); d != j.end()) {
        if (d->is_boolean()) p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        else if (d->is_number()) p.defaultValue = d->get<float>();
        else {
          r.Error(place + ".default", "expected a number or true/false");
          continue;
        }
      }
      c->parameters.push_back(std::move(p));
    }
  }
  if (const Json* list = r.Array(root, "clips", "file")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      const std::string place = "clips[" + std::to_string(i) + "]";
      AnimationClipData clip;
      if (!j.is_object() || !r.Text(j, "name", place, clip.name, true) || !r.Number(j, "length", place, clip.length) ||
          !r.Flag(j, "loop", place, clip.loop)) {
        continue;
      }
      if (const Json* curves = r.Array(j, "curves", place)) {
        for (std::size_t k = 0; k < curves->size(); ++k) {
          const Json& cj = (*curves)[k];
          const std::string cplace = place + ".curves[" + std::to_string(k) + "]";
          AnimationCurveBinding b;
          // Only the property is required. A failure here loses this curve, while the clip and its
          // other curves stay.
          if (!cj.is_object() || !r.Text(cj, "path", cplace, b.path, false) || !r.Text(cj, "type", cplace, b.type, false) ||
              !r.Text(cj, "property", cplace, b.property, true) || !r.Flag(cj, "stepped", cplace, b.stepped)) {
            continue;
          }
          const Json* keys = r.Array(cj, "keys", cplace);
          // One bad key drops the whole curve, as interpolating over the gap would give a
          // different motion. With [[0, 0], [0.5, "x"], [1, 1]] the second key clears `good` and
          // the curve is not added.
          bool good = keys != nullptr;
          if (keys == nullptr) r.Error(cplace, "missing \"keys\"");
          for (std::size_t n = 0; good && n < keys->size(); ++n) {
            const Json& kj = (*keys)[n];
            // The size is tested before the elements, because indexing a const JSON array past its
            // end is undefined.
            if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number() || !kj[1].is_number()) {
              r.Error(cplace + ".keys[" + std::to_string(n) + "]", "expected [time, value]");
              good = false;
              break;
            }
            b.keys.push_back({kj[0].get<float>(), kj[1].get<float>()});
          }
          if (good) clip.curves.push_back(std::move(b));
        }
      }
      c->clips.push_back(std::move(clip));
    }
  }
  if (const Json* list = r.Array(root, "states", "file")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      const std::string place = "states[" + std::to_string(i) + "]";
      AnimatorStateData s;
      if (!j.is_object() || !r.Text(j, "name", place, s.name, true) || !r.Text(j, "clip", place, s.clip, false) ||
          !r.Number(j, "speed", place, s.speed)) {
        continue;
      }
      if (const Json* behaviours = r.Array(j, "behaviours", place)) {
        for (const Json& b : *behaviours) {
          if (b.is_string()) s.behaviours.push_back(b.get<std::string>());
          else r.Error(place + ".behaviours", "expected type names");
        }
      }
      // An unknown clip is only logged. The state is kept, so transitions that name it still load.
      if (!s.clip.empty() && c->FindClip(s.clip) == nullptr) r.Error(place + ".clip", "no clip named \"" + s.clip + "\"");
      c->states.push_back(std::move(s));
    }
  }
  r.Text(root, "defaultState", "file", c->defaultState, false);
  // With no usable default given, the first state in the list takes its place.
  if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
  // An unknown name falls back the same way: with states "idle" and "walk", a default of "run" is
  // logged and becomes "idle". With no states it ends empty.
  if (!c->defaultState.empty() && c->FindState(c->defaultState) == nullptr) {
    r.Error("defaultState", "no state named \"" + c->defaultState + "\"");
    c->defaultState = c->states.empty() ? std::string() : c->states.front().name;
  }
  if (const Json* list = r.Array(root, "transitions", "file")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      const std::string place = "transitions[" + std::to_string(i) + "]";
      AnimatorTransition t;
      // The chain runs left to right, and `fromAny` has to be read first because it decides
      // whether "from" is required.
      if (!j.is_object() || !r.Flag(j, "fromAny", place, t.fromAny) || !r.Text(j, "from", place, t.from, !t.fromAny) ||
          !r.Text(j, "to", place, t.to, true) || !r.Flag(j, "hasExitTime", place, t.hasExitTime) ||
          !r.Number(j, "exitTime", place, t.exitTime) || !r.Number(j, "duration", place, t.duration)) {
        continue;
      }
      // With `fromAny` set, "from" is not checked. This needs the full state list, so states must
      // be read before transitions.
      if (c->FindState(t.to) == nullptr || (!t.fromAny && c->FindState(t.from) == nullptr)) {
        r.Error(place, "names a state that does not exist");
        continue;
      }
      // A transition needs its conditions to hold together, so leaving out just a bad one would
      // let it fire too easily. The whole transition is dropped instead.
      bool good = true;
      if (const Json* conditions = r.Array(j, "conditions", place)) {
        for (std::size_t k = 0; k < conditions->size() && good; ++k) {
          const Json& cj = (*conditions)[k];
          const std::string cplace = place + ".conditions[" + std::to_string(k) + "]";
          AnimatorCondition cond;
          std::string mode;
          if (!cj.is_object() || !r.Text(cj, "mode", cplace, mode, true) || !r.Text(cj, "parameter", cplace, cond.parameter, true) ||
              !r.Number(cj, "threshold", cplace, cond.threshold)) {
            good = false;
            break;
          }
          if (!Mode(mode, cond.mode)) {
            r.Error(cplace + ".mode", "unknown condition \"" + mode + "\"");
            good = false;
            break;
          }
          if (c->FindParameter(cond.parameter) == nullptr) {
            r.Error(cplace + ".parameter", "no parameter named \"" + cond.parameter + "\"");
            good = false;
            break;
          }
          t.conditions.push_back(std::move(cond));
        }
      }
      if (good) c->transitions.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace ui
