#pragma once
// Plays the UI as a person would, through the real raycast on a fixed clock (1/60 s feeding the scaled
// and the real clocks): taps by node path or name, reads what is shown, waits for changes, dumps the
// tree and takes screenshots. Actions and waits return an AssertionResult with the reason.
//
// A path is "Root/child/…" from a scene root (the engine's path search below the root), or a bare name
// for the one active node of that name. AddResolver adds prefixes that address nodes otherwise.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"

namespace engine {
class Engine;
class HeadlessPlatform;
class Node;
}  // namespace engine

namespace testsupport {

class HeadlessEngine;

class UiDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // The finger the driver's taps and drags use.
  static constexpr int kFinger = 0;

  UiDriver(engine::Engine& engine, engine::HeadlessPlatform& platform);
  explicit UiDriver(HeadlessEngine& engine);

  engine::Engine& Engine() { return engine_; }

  // The screen (applies from the next frame) and its safe area in pixels.
  void SetScreen(int width, int height);
  void SetSafeArea(engine::Rect area);
  // Draws through GL on EGL from now on; false with the reason when EGL cannot be used.
  bool UseEgl(std::string& error);

  // Addressing.
  using Resolver = std::function<engine::Node*(const std::string& rest, std::string& error)>;
  void AddResolver(std::string prefix, Resolver resolver);
  engine::Node* Find(const std::string& path, std::string* error = nullptr);
  // "Root/a/b" of a node.
  static std::string PathOf(const engine::Node& node);

  // Actions.
  ::testing::AssertionResult Tap(const std::string& path);
  ::testing::AssertionResult TapRaw(const std::string& path);
  ::testing::AssertionResult TapScreen(float x, float y);
  ::testing::AssertionResult Press(const std::string& path, int pointer = kFinger);
  ::testing::AssertionResult Release(int pointer = kFinger);
  ::testing::AssertionResult Hold(const std::string& path, double seconds);
  // Presses the node's centre, moves (dx, dy) pixels over `frames` frames, releases.
  ::testing::AssertionResult Drag(const std::string& path, float dx, float dy, int frames = 10);
  ::testing::AssertionResult Scroll(const std::string& path, float delta);
  ::testing::AssertionResult Type(const std::string& path, const std::string& text);
  ::testing::AssertionResult SetToggle(const std::string& path, bool on);
  // Posts raw pointer events at pixel positions (stepped by the caller).
  void PostDown(engine::Vec2 at, int pointer = kFinger);
  void PostMove(engine::Vec2 at, int pointer = kFinger);
  void PostUp(engine::Vec2 at, int pointer = kFinger);

  // Queries (empty, false or NaN for a missing node, with a test failure).
  std::string Text(const std::string& path);
  std::string RawText(const std::string& path);
  bool IsActive(const std::string& path);
  float Alpha(const std::string& path);
  bool IsInteractable(const std::string& path);
  bool IsOn(const std::string& path);
  float Value(const std::string& path);
  // Pixels, screen-aligned bounds.
  engine::Rect ScreenRect(const std::string& path);
  bool Visible(const std::string& path);
  std::string SpriteName(const std::string& path);
  engine::Color ImageColor(const std::string& path);
  float Fill(const std::string& path);

  // Time.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  ::testing::AssertionResult WaitUntil(const std::function<bool()>& predicate, int maxFrames, const std::string& what);
  ::testing::AssertionResult WaitText(const std::string& path, const std::string& regex, int maxFrames = 300);
  ::testing::AssertionResult WaitActive(const std::string& path, bool active = true, int maxFrames = 300);

  // The tree under a node path (every root canvas for an empty path).
  std::string Dump(const std::string& root = {});

  // Logs written since the driver was made (or cleared).
  std::vector<engine::LogEntry> Logs() const { return capture_.Entries(); }
  ::testing::AssertionResult ExpectLog(engine::LogLevel level, const std::string& text) const;
  void ClearLogs() { capture_.Clear(); }

  // A PNG of the next frame through EGL (UseEgl first).
  ::testing::AssertionResult Screenshot(const std::string& file);

 private:
  bool Centre(engine::Node& node, engine::Vec2& at, std::string& why);
  ::testing::AssertionResult TapAt(engine::Vec2 at);
  engine::Node* Need(const std::string& path);

  engine::Engine& engine_;
  engine::HeadlessPlatform& platform_;
  engine::LogCapture capture_{engine::LogCapture::Stderr::Keep};
  std::map<std::string, Resolver> resolvers_;
  std::map<int, engine::Vec2> pointerAt_;
};

}  // namespace testsupport
