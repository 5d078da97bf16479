#pragma once
// The raw input states of one engine, filled from the frame's platform events: pointers (the mouse as
// −1, fingers from 0), a few keys and the typed UTF-8 text. The UI module fills it at the start of each
// frame; a read in a frame it has not seen yet fills it then. The UI's events come from the same
// events, so raw states and UI events agree.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/input/PointerState.h"

namespace engine {

class Engine;

class Input {
 public:
  // The current engine's, brought up to its frame.
  static Input& Current();
  static Input& Of(Engine& engine);

  // The primary pointer (the mouse, else the lowest finger): went down this frame, is held, came up.
  bool PrimaryDown() const;
  bool PrimaryHeld() const;
  bool PrimaryUp() const;
  Vec2 PrimaryPosition() const;

  // Live pointers: every finger that is down or came up this frame, and the mouse once it has moved.
  const std::vector<PointerState>& Pointers() const { return pointers_; }
  const PointerState* FindPointer(int id) const;
  // Fingers touching the screen now.
  int TouchCount() const;
  Vec2 MousePosition() const;
  Vec2 WheelDelta() const;

  bool KeyDown(Key key) const;
  bool KeyHeld(Key key) const;
  bool KeyUp(Key key) const;
  const std::string& Text() const { return text_; }

  // Connected gamepads, in the order they came.
  struct Gamepad {
    int id = -1;
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> held{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};  // raw
  };
  const std::vector<Gamepad>& Gamepads() const { return gamepads_; }
  bool GamepadButtonHeld(GamepadButton button) const;

  // This frame's pointer, key and text events in their order.
  const std::vector<PlatformEvent>& Events() const { return events_; }

  // Takes one frame's events (called once per frame; a repeated frame number does nothing).
  void BeginFrame(long long frame, const std::vector<PlatformEvent>& events);

 private:
  PointerState& Pointer(int id);
  const PointerState* Primary() const;

  long long frame_ = -1;
  std::vector<PointerState> pointers_;
  std::vector<Key> held_;
  std::vector<Key> down_;
  std::vector<Key> up_;
  std::string text_;
  std::vector<PlatformEvent> events_;
  std::vector<Gamepad> gamepads_;
  Gamepad* FindGamepad(int id);
  // Focus loss: nothing stays held.
  void ReleaseAll();
};

}  // namespace engine
