#pragma once
// Events a platform delivers at the start of each frame: focus, pause, quit, pointers, keys and text.
#include <string>

#include "platform/engine/math/Vec2.h"

namespace engine {

enum class Key { None, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, Space, Other };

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
};

struct PlatformEvent {
  PlatformEventKind kind = PlatformEventKind::Quit;
  bool flag = false;     // Focus: focused; Pause: paused
  int pointerId = -1;    // -1 is the mouse, 0… fingers
  Vec2 position{};       // pixels, origin bottom-left
  Vec2 wheel{};
  Key key = Key::None;
  std::string text;      // UTF-8, for Text
};

}  // namespace engine
