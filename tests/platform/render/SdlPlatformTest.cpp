// SDL's events as the engine's: quit, focus and pause; mouse, fingers, keys and text, with y flipped to
// the bottom left in drawable pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/gl/SdlPlatform.h"

namespace render::test {
namespace {

using engine::Key;
using engine::PlatformEvent;
using engine::PlatformEventKind;

// Feeds hand-made SDL events to the platform object and checks the engine events that come out,
// without opening a window. Translate() queues zero or one engine event for the inputs used here,
// and TakeEvents() hands over the queue and empties it. The object keeps state between calls:
// whether it is paused, where the pointer last was and which finger holds which index. That is why
// the order of the events in a test matters.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A 100 × 50 window drawn at twice its size (high-DPI).
SdlPlatform MakePlatform() { return SdlPlatform({100, 50}, {200, 100}); }

TEST(SdlEvents, WindowCloseFocusAndMinimiseBecomeQuitFocusAndPause) {
  SdlPlatform platform = MakePlatform();
  // Seven events go in and five come out, because pause is reported only when it changes.
  for (Uint8 what : {Uint8{SDL_WINDOWEVENT_FOCUS_LOST}, Uint8{SDL_WINDOWEVENT_MINIMIZED}, Uint8{SDL_WINDOWEVENT_MINIMIZED},
                     Uint8{SDL_WINDOWEVENT_RESTORED}, Uint8{SDL_WINDOWEVENT_RESTORED}, Uint8{SDL_WINDOWEVENT_FOCUS_GAINED},
                     Uint8{SDL_WINDOWEVENT_CLOSE}}) {
    platform.Translate(WindowEvent(what));
  }
  const std::vector<PlatformEvent> events = platform.TakeEvents();
  ASSERT_EQ(events.size(), 5u) << "a second minimise or restore adds nothing";
  EXPECT_EQ(events[0].kind, PlatformEventKind::Focus);
  EXPECT_FALSE(events[0].flag);
  EXPECT_EQ(events[1].kind, PlatformEventKind::Pause);
  EXPECT_TRUE(events[1].flag);
  EXPECT_EQ(events[2].kind, PlatformEventKind::Pause);
  EXPECT_FALSE(events[2].flag);
  EXPECT_EQ(events[3].kind, PlatformEventKind::Focus);
  EXPECT_TRUE(events[3].flag);
  EXPECT_EQ(events[4].kind, PlatformEventKind::Quit);
  EXPECT_TRUE(platform.TakeEvents().empty());
}

TEST(SdlEvents, MouseIsInDrawablePixelsFromTheBottomLeft) {
  SdlPlatform platform = MakePlatform();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.which = 0;
  // The window point (10, 5) doubles to (20, 10) in drawable pixels, and the flip gives y = 100 −
  // 10 = 90.
  down.button.x = 10;
  down.button.y = 5;
  platform.Translate(down);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // No position is set on the wheel event; the engine event is expected to carry the one from the
  // button press before it.
  wheel.wheel.y = -2;
  platform.Translate(wheel);
  SDL_Event fromTouch = down;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: the finger event carries it
  platform.Translate(fromTouch);
  const std::vector<PlatformEvent> events = platform.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PlatformEventKind::PointerDown);
  // The mouse has pointer id −1, which keeps it apart from fingers, whose ids start at 0.
  EXPECT_EQ(events[0].pointerId, -1);
  EXPECT_EQ(events[0].position, engine::Vec2(20, 90));
  EXPECT_EQ(events[1].kind, PlatformEventKind::PointerWheel);
  EXPECT_EQ(events[1].wheel, engine::Vec2(0, -2));
  EXPECT_EQ(events[1].position, engine::Vec2(20, 90));
}

TEST(SdlEvents, FingersGetTheLowestFreeIndex) {
  SdlPlatform platform = MakePlatform();
  // SDL gives finger positions as fractions of the window from the top left, so (0.5, 0.25)
  // becomes (0.5 × 200, (1 − 0.25) × 100) = (100, 75).
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    platform.Translate(e);
  };
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f);
  // Lifting finger 77 frees index 0 while finger 12 keeps index 1, so finger 99 gets 0 and not 2.
  // The lift itself still reports the old index.
  finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f);
  const std::vector<PlatformEvent> events = platform.TakeEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[0].position, engine::Vec2(100, 75));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[2].kind, PlatformEventKind::PointerUp);
  EXPECT_EQ(events[2].pointerId, 0);
  EXPECT_EQ(events[3].pointerId, 0) << "the released index is free again";
  EXPECT_EQ(events[3].position, engine::Vec2(200, 100));
}

TEST(SdlEvents, KeysAndText) {
  SdlPlatform platform = MakePlatform();
  for (auto [type, key] : {std::pair{SDL_KEYDOWN, SDLK_RETURN}, std::pair{SDL_KEYUP, SDLK_ESCAPE}, std::pair{SDL_KEYDOWN, SDLK_a},
                            std::pair{SDL_KEYDOWN, SDLK_k}}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    platform.Translate(e);
  }
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "平均");
  platform.Translate(text);
  const std::vector<PlatformEvent> events = platform.TakeEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, PlatformEventKind::KeyDown);
  EXPECT_EQ(events[0].key, Key::Enter);
  EXPECT_EQ(events[1].kind, PlatformEventKind::KeyUp);
  EXPECT_EQ(events[1].key, Key::Escape);
  EXPECT_EQ(events[2].key, Key::Other);
  EXPECT_EQ(events[3].key, Key::K);
  EXPECT_EQ(events[4].kind, PlatformEventKind::Text);
  EXPECT_EQ(events[4].text, "平均");
  EXPECT_TRUE(platform.HasWindow());
}

}  // namespace
}  // namespace render::test
