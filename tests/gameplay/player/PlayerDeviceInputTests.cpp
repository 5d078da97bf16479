// The desktop devices as the stick: SDL key and controller events through the platform's translation
// into the engine's input, then the direction the player gets.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "gameplay/player/input/DeviceStick.h"
#include "platform/engine/input/Input.h"
#include "platform/render/gl/SdlPlatform.h"

namespace {

using gameplay::DeviceStick;

SDL_Event KeyEvent(SDL_Scancode code, SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  return e;
}

class PlayerDevices : public ::testing::Test {
 protected:
  void Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) platform_.Translate(e);
    input_.BeginFrame(++frame_, platform_.TakeEvents());
  }
  render::SdlPlatform platform_{{100, 100}, {100, 100}};
  engine::Input input_;
  long long frame_ = 0;
};

TEST_F(PlayerDevices, KeysByPositionAndTheirCombinations) {
  struct Row {
    std::string name;
    std::vector<std::pair<SDL_Scancode, SDL_Keycode>> held;
    engine::Vec2 direction;
  };
  const float h = 0.70710678f;
  const std::vector<Row> rows = {
      {"up", {{SDL_SCANCODE_UP, SDLK_UP}}, {0, 1}},
      {"W on an AZERTY layout (sym z)", {{SDL_SCANCODE_W, SDLK_z}}, {0, 1}},
      {"S", {{SDL_SCANCODE_S, SDLK_s}}, {0, -1}},
      {"A", {{SDL_SCANCODE_A, SDLK_q}}, {-1, 0}},
      {"right", {{SDL_SCANCODE_RIGHT, SDLK_RIGHT}}, {1, 0}},
      {"up and right", {{SDL_SCANCODE_UP, SDLK_UP}, {SDL_SCANCODE_D, SDLK_d}}, {h, h}},
      {"left and right", {{SDL_SCANCODE_LEFT, SDLK_LEFT}, {SDL_SCANCODE_RIGHT, SDLK_RIGHT}}, {0, 0}},
  };
  for (const Row& row : rows) {
    std::vector<SDL_Event> down, up;
    for (const auto& [code, sym] : row.held) {
      down.push_back(KeyEvent(code, sym, true));
      up.push_back(KeyEvent(code, sym, false));
    }
    Feed(down);
    const engine::Vec2 d = DeviceStick::KeyboardDirection(input_);
    EXPECT_NEAR(d.x, row.direction.x, 1e-4f) << row.name;
    EXPECT_NEAR(d.y, row.direction.y, 1e-4f) << row.name;
    Feed(up);
    EXPECT_EQ(DeviceStick::KeyboardDirection(input_), engine::Vec2()) << row.name;
  }
}

TEST_F(PlayerDevices, TheLeftStickWithItsDeadZoneTheDPadAndFocusLoss) {
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = 3;
  const auto axis = [](SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
  };
  Feed({added, axis(SDL_CONTROLLER_AXIS_LEFTX, 6000)});
  ASSERT_EQ(input_.Gamepads().size(), 1u);
  EXPECT_EQ(DeviceStick::GamepadDirection(input_), engine::Vec2()) << "inside the dead zone";
  Feed({axis(SDL_CONTROLLER_AXIS_LEFTX, 0), axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)});
  engine::Vec2 d = DeviceStick::GamepadDirection(input_);
  EXPECT_NEAR(d.x, 0.0f, 1e-5f);
  EXPECT_NEAR(d.y, 1.0f, 1e-5f) << "stick up is +y";
  Feed({axis(SDL_CONTROLLER_AXIS_LEFTY, -19660)});  // 0.6 of the way: (0.6 - 0.2) / 0.8
  EXPECT_NEAR(DeviceStick::GamepadDirection(input_).y, 0.5f, 1e-3f);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed({lost});
  EXPECT_EQ(DeviceStick::GamepadDirection(input_), engine::Vec2());
  SDL_Event dpad{};
  dpad.type = SDL_CONTROLLERBUTTONDOWN;
  dpad.cbutton.which = 3;
  dpad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  Feed({dpad, KeyEvent(SDL_SCANCODE_UP, SDLK_UP, true)});
  EXPECT_EQ(DeviceStick::GamepadDirection(input_), engine::Vec2(-1, 0));
  Feed({lost});
  EXPECT_FALSE(input_.KeyHeld(engine::Key::Up));
  EXPECT_EQ(DeviceStick::GamepadDirection(input_), engine::Vec2());
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  Feed({removed});
  EXPECT_TRUE(input_.Gamepads().empty());
}

}  // namespace
