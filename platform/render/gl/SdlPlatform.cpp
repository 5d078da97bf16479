#include "platform/render/gl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <utility>

namespace render {
namespace {

using engine::Key;
using engine::PlatformEvent;
using engine::PlatformEventKind;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_k: return Key::K;
    case SDLK_p: return Key::P;
    default: return Key::Other;
  }
}

// The letters by position (scancode), so that they sit under the same fingers on any layout.
Key KeyOf(const SDL_Keysym& sym) {
  switch (sym.scancode) {
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    default: return KeyOf(sym.sym);
  }
}

bool ButtonOf(std::uint8_t button, engine::GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = engine::GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = engine::GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = engine::GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_START: out = engine::GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = engine::GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = engine::GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = engine::GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = engine::GamepadButton::DPadRight; return true;
    default: return false;
  }
}

PlatformEvent Flag(PlatformEventKind kind, bool flag) {
  PlatformEvent e;
  e.kind = kind;
  e.flag = flag;
  return e;
}

}  // namespace

SdlPlatform::SdlPlatform(SDL_Window* window) : window_(window), start_(SteadySeconds()) {
  ReadSizes();
  // Pads plugged in before and after the start arrive as device-added events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) gamepadsInitialised_ = false;
}

SdlPlatform::~SdlPlatform() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (window_ != nullptr && gamepadsInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlPlatform::SdlPlatform(engine::Vec2Int windowSize, engine::Vec2Int drawableSize)
    : window_(nullptr), windowSize_(windowSize), drawableSize_(drawableSize), start_(SteadySeconds()) {}

// Without a window the sizes given to the constructor stay in force.
void SdlPlatform::ReadSizes() {
  if (window_ == nullptr) return;
  SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
  SDL_GL_GetDrawableSize(window_, &drawableSize_.x, &drawableSize_.y);
}

// Seconds since construction, on a clock that a change of the system time does not move.
double SdlPlatform::RealTime() const { return SteadySeconds() - start_; }

double SdlPlatform::WallClockUtc() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::BeginFrame(double /*realDt*/) {
  ReadSizes();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Translate(event);
}

std::vector<engine::PlatformEvent> SdlPlatform::TakeEvents() { return std::exchange(events_, {}); }

// Scales from window units to drawable pixels and flips y. With an 800×600 window and a 1600×1200
// drawable, (100, 50) becomes (200, 1100). A zero window size falls back to a scale of 1 rather
// than dividing by zero.
engine::Vec2 SdlPlatform::ToPixels(float windowX, float windowY) const {
  const auto w = static_cast<float>(windowSize_.x), h = static_cast<float>(windowSize_.y);
  const auto dw = static_cast<float>(drawableSize_.x), dh = static_cast<float>(drawableSize_.y);
  const float sx = w > 0 ? dw / w : 1.0f;
  const float sy = h > 0 ? dh / h : 1.0f;
  return {windowX * sx, dh - windowY * sy};
}

// Gives a finger the same small number from its first event to its release. With fingers 0 and 1
// down, lifting 0 frees that number for the next finger while the other stays 1.
int SdlPlatform::FingerIndex(std::int64_t finger, bool release) {
  auto it = fingers_.find(finger);
  int index = 0;
  if (it != fingers_.end()) {
    index = it->second;
  } else {
    // The lowest free index, as fingers are numbered on a phone.
    for (bool taken = true; taken; ++index) {
      taken = false;
      for (const auto& [id, i] : fingers_) taken |= i == index;
      if (!taken) break;
    }
    fingers_[finger] = index;
  }
  // Erased only after the index is known, so the release event still carries the finger's number.
  if (release) fingers_.erase(finger);
  return index;
}

void SdlPlatform::Translate(const SDL_Event& event) {
  PlatformEvent e;
  switch (event.type) {
    case SDL_QUIT:
      events_.push_back(Flag(PlatformEventKind::Quit, false));
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: events_.push_back(Flag(PlatformEventKind::Quit, false)); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: events_.push_back(Flag(PlatformEventKind::Focus, true)); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: events_.push_back(Flag(PlatformEventKind::Focus, false)); return;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_) events_.push_back(Flag(PlatformEventKind::Pause, true));
          minimised_ = true;
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_) events_.push_back(Flag(PlatformEventKind::Pause, false));
          minimised_ = false;
          return;
        default: return;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
      e.kind = event.type == SDL_MOUSEBUTTONDOWN ? PlatformEventKind::PointerDown : PlatformEventKind::PointerUp;
      e.pointerId = -1;
      e.position = lastMouse_ = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      events_.push_back(e);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.kind = PlatformEventKind::PointerMove;
      e.pointerId = -1;
      e.position = lastMouse_ = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      events_.push_back(e);
      return;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      e.kind = PlatformEventKind::PointerWheel;
      e.pointerId = -1;
      e.position = lastMouse_;
      e.wheel = {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
      events_.push_back(e);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const auto dw = static_cast<float>(drawableSize_.x), dh = static_cast<float>(drawableSize_.y);
      e.kind = event.type == SDL_FINGERDOWN ? PlatformEventKind::PointerDown
               : event.type == SDL_FINGERUP ? PlatformEventKind::PointerUp
                                            : PlatformEventKind::PointerMove;
      e.pointerId = FingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERUP);
      e.position = {event.tfinger.x * dw, (1.0f - event.tfinger.y) * dh};
      events_.push_back(e);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.kind = event.type == SDL_KEYDOWN ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp;
      e.key = KeyOf(event.key.keysym);
      events_.push_back(e);
      return;
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here; the events after it name the instance id.
      SDL_GameController* pad = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 ? SDL_GameControllerOpen(event.cdevice.which) : nullptr;
      e.kind = PlatformEventKind::GamepadAdded;
      e.gamepad = pad != nullptr ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) : event.cdevice.which;
      if (pad != nullptr) pads_[e.gamepad] = pad;
      events_.push_back(e);
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
      }
      e.kind = PlatformEventKind::GamepadRemoved;
      e.gamepad = event.cdevice.which;
      events_.push_back(e);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!ButtonOf(event.cbutton.button, e.button)) return;
      e.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEventKind::GamepadButtonDown
                                                      : PlatformEventKind::GamepadButtonUp;
      e.gamepad = event.cbutton.which;
      events_.push_back(e);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        e.axis = engine::GamepadAxis::LeftX;
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        e.axis = engine::GamepadAxis::LeftY;
      } else {
        return;
      }
      e.kind = PlatformEventKind::GamepadAxisMotion;
      e.gamepad = event.caxis.which;
      e.axisValue = static_cast<float>(event.caxis.value);
      events_.push_back(e);
      return;
    case SDL_TEXTINPUT:
      e.kind = PlatformEventKind::Text;
      e.text = event.text.text;
      events_.push_back(e);
      return;
    default:
      return;
  }
}

}  // namespace render
