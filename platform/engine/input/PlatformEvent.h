#pragma once
// Events a platform delivers at the start of each frame: focus, pause, quit, pointers, keys and text.
#include <string>

#include "platform/engine/math/Vec2.h"

namespace engine {

// W, A, S and D go by their position on the keyboard, whatever the layout.
// K and P are debug shortcuts, by their labels.
enum class Key { None, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, Space, W, A, S, D, K, P, Other };

enum class GamepadButton { South, East, RightShoulder, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
enum class GamepadAxis { LeftX, LeftY, Count };

enum class PlatformEventKind {
  Focus,
  Pause,
  Quit,
  PointerDown,
  PointerUp,
  PointerMove,
  PointerWheel,
  KeyDown,
  KeyUp,
  Text,
  GamepadAdded,
  GamepadRemoved,
  GamepadButtonDown,
  GamepadButtonUp,
  GamepadAxisMotion,
};

struct PlatformEvent {
  PlatformEventKind kind = PlatformEventKind::Quit;
  bool flag = false;     // Focus: focused; Pause: paused
  int pointerId = -1;    // -1 is the mouse, 0… fingers
  Vec2 position{};       // pixels, origin bottom-left
  Vec2 wheel{};
  Key key = Key::None;
  std::string text;      // UTF-8, for Text
  int gamepad = -1;      // the pad's instance id, for the gamepad events
  GamepadButton button = GamepadButton::South;
  GamepadAxis axis = GamepadAxis::LeftX;
  float axisValue = 0.0f;  // raw, -32768 to 32767
};

}  // namespace engine
