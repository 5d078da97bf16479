#include "platform/engine/input/Input.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"

namespace engine {
namespace {

EngineLocal<Input> inputs;

bool Has(const std::vector<Key>& keys, Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

}  // namespace

Input& Input::Current() { return Of(CurrentEngine()); }

Input& Input::Of(Engine& engine) {
  Input& input = inputs.Get(engine);
  if (input.frame_ != engine.frameCount) input.BeginFrame(engine.frameCount, engine.FrameEvents());
  return input;
}

void Input::BeginFrame(long long frame, const std::vector<PlatformEvent>& events) {
  if (frame == frame_) return;
  frame_ = frame;
  // Fingers that came up last frame leave; the others start the frame still.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const PointerState& p) { return p.id >= 0 && !p.held; }),
                  pointers_.end());
  for (PointerState& p : pointers_) {
    p.delta = {};
    p.wheel = {};
    p.downThisFrame = false;
    p.upThisFrame = false;
  }
  down_.clear();
  up_.clear();
  text_.clear();
  events_.clear();
  for (const PlatformEvent& e : events) {
    switch (e.kind) {
      case PlatformEventKind::PointerDown: {
        PointerState& p = Pointer(e.pointerId);
        p.delta += e.position - p.position;
        p.position = e.position;
        p.held = true;
        p.downThisFrame = true;
        break;
      }
      case PlatformEventKind::PointerUp: {
        PointerState& p = Pointer(e.pointerId);
        p.delta += e.position - p.position;
        p.position = e.position;
        p.held = false;
        p.upThisFrame = true;
        break;
      }
      case PlatformEventKind::PointerMove: {
        PointerState& p = Pointer(e.pointerId);
        p.delta += e.position - p.position;
        p.position = e.position;
        break;
      }
      case PlatformEventKind::PointerWheel:
        Pointer(e.pointerId).wheel += e.wheel;
        break;
      case PlatformEventKind::KeyDown:
        if (!Has(held_, e.key)) held_.push_back(e.key);
        down_.push_back(e.key);
        break;
      case PlatformEventKind::KeyUp:
        held_.erase(std::remove(held_.begin(), held_.end(), e.key), held_.end());
        up_.push_back(e.key);
        break;
      case PlatformEventKind::Text:
        text_ += e.text;
        break;
      case PlatformEventKind::GamepadAdded:
        if (FindGamepad(e.gamepad) == nullptr) gamepads_.push_back(Gamepad{e.gamepad, {}, {}});
        break;
      case PlatformEventKind::GamepadRemoved:
        gamepads_.erase(std::remove_if(gamepads_.begin(), gamepads_.end(), [&](const Gamepad& g) { return g.id == e.gamepad; }),
                        gamepads_.end());
        break;
      case PlatformEventKind::GamepadButtonDown:
      case PlatformEventKind::GamepadButtonUp:
        if (Gamepad* g = FindGamepad(e.gamepad); g != nullptr && e.button != GamepadButton::Count) {
          g->held[static_cast<std::size_t>(e.button)] = e.kind == PlatformEventKind::GamepadButtonDown;
        }
        break;
      case PlatformEventKind::GamepadAxisMotion:
        if (Gamepad* g = FindGamepad(e.gamepad); g != nullptr && e.axis != GamepadAxis::Count) {
          g->axes[static_cast<std::size_t>(e.axis)] = e.axisValue;
        }
        break;
      case PlatformEventKind::Focus:
        if (!e.flag) ReleaseAll();
        continue;
      default:
        continue;  // focus, pause and quit belong to the application
    }
    events_.push_back(e);
  }
}

PointerState& Input::Pointer(int id) {
  for (PointerState& p : pointers_) {
    if (p.id == id) return p;
  }
  PointerState p;
  p.id = id;
  // Growing the vector can move its elements, so a reference returned earlier must not be kept
  // across another call.
  pointers_.push_back(p);
  return pointers_.back();
}

const PointerState* Input::FindPointer(int id) const {
  for (const PointerState& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const PointerState* Input::Primary() const {
  // A pressed mouse first, then the lowest finger, then the hovering mouse.
  const PointerState* mouse = FindPointer(-1);
  // The frame of release counts too, otherwise PrimaryUp would miss the mouse coming up.
  if (mouse != nullptr && (mouse->held || mouse->downThisFrame || mouse->upThisFrame)) return mouse;
  const PointerState* best = nullptr;
  for (const PointerState& p : pointers_) {
    // With fingers 0 and 1 down, finger 0 stays primary through the frame it lifts in, and finger
    // 1 takes over on the next.
    if (p.id >= 0 && (best == nullptr || p.id < best->id)) best = &p;
  }
  return best != nullptr ? best : mouse;
}

bool Input::PrimaryDown() const {
  const PointerState* p = Primary();
  return p != nullptr && p->downThisFrame;
}

bool Input::PrimaryHeld() const {
  const PointerState* p = Primary();
  return p != nullptr && p->held;
}

bool Input::PrimaryUp() const {
  const PointerState* p = Primary();
  return p != nullptr && p->upThisFrame;
}

Vec2 Input::PrimaryPosition() const {
  const PointerState* p = Primary();
  return p != nullptr ? p->position : Vec2{};
}

int Input::TouchCount() const {
  // A finger lifted this frame is still in pointers_ but is not counted.
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                        [](const PointerState& p) { return p.id >= 0 && p.held; }));
}

Vec2 Input::MousePosition() const {
  const PointerState* mouse = FindPointer(-1);
  return mouse != nullptr ? mouse->position : Vec2{};
}

Vec2 Input::WheelDelta() const {
  Vec2 sum{};
  for (const PointerState& p : pointers_) sum += p.wheel;
  return sum;
}

Input::Gamepad* Input::FindGamepad(int id) {
  for (Gamepad& g : gamepads_) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

void Input::ReleaseAll() {
  for (Key key : held_) up_.push_back(key);
  held_.clear();
  for (Gamepad& g : gamepads_) {
    g.held = {};
    g.axes = {};
  }
}

bool Input::GamepadButtonHeld(GamepadButton button) const {
  return std::any_of(gamepads_.begin(), gamepads_.end(),
                     [&](const Gamepad& g) { return g.held[static_cast<std::size_t>(button)]; });
}

bool Input::KeyDown(Key key) const { return Has(down_, key); }
bool Input::KeyHeld(Key key) const { return Has(held_, key); }
bool Input::KeyUp(Key key) const { return Has(up_, key); }

}  // namespace engine
