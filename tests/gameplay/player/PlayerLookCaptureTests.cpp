// Five players in the five colours through EGL: each body shows its hue with its eyes and mouth drawn
// on it, and a seat's portrait texture shows its player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/player/PlayerArt.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/look/CharacterBodyViewLinker.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/texture/Png.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "systems/player/CharacterSkinData.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"
#include "tests/support/PlayerLookContent.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using systems::BodyType;
using systems::ColorType;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

constexpr int kWidth = 480;
constexpr int kHeight = 240;

// Hue in degrees of a colour with some saturation; -1 for a grey.
float Hue(engine::Color32 p) {
  const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float d = max - min;
  if (d < 0.12f) return -1.0f;
  float h = max == r ? std::fmod((g - b) / d, 6.0f) : max == g ? (b - r) / d + 2.0f : (r - g) / d + 4.0f;
  h *= 60.0f;
  return h < 0.0f ? h + 360.0f : h;
}

float HueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1.0f}; }

class PlayerLookCapture : public ::testing::Test {
 protected:
  PlayerLookCapture()
      : world_(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) { o.editContent = testsupport::UseShippedLook; }) {}

  bool UseEgl() { return testsupport::UseEgl(world_.Host().Engine(), {kWidth, kHeight}) != nullptr; }

  SessionWorld world_;
};

TEST_F(PlayerLookCapture, FiveColoursShowTheirBodiesWithFacesDrawn) {
  ASSERT_TRUE(UseEgl());
  ASSERT_TRUE(world_.HostRoom());
  std::vector<PlayerController*> players{world_.Host().Registry().GetPlayer(0)};
  for (int seat = 1; seat < 5; ++seat) {
    players.push_back(world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(seat); }));
    ASSERT_NE(players.back(), nullptr);
  }
  world_.Step(2);
  // A row facing a camera at +z, each in its colour with eyes 0 and mouth 1.
  render::Camera* camera = world_.Host().Do([&] {
    for (int i = 0; i < 5; ++i) {
      PlayerController& p = *players[static_cast<std::size_t>(i)];
      p.playerSkin->SetSkin(static_cast<ColorType>(i), BodyType::C00, 0, 1);
      p.GetTransform().SetPosition({static_cast<float>(i - 2) * 1.6f, 0.0f, 0.0f});
      p.GetTransform().SetRotation(engine::Quat::Identity());
    }
    engine::Node* node = engine::Node::Create("Main");
    node->GetTransform().SetPosition({0.0f, 0.9f, 5.0f});
    node->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto* c = node->AddComponent<render::Camera>();
    c->SetMain(true);
    c->SetFieldOfView(40.0f);
    c->SetBackground({0.05f, 0.05f, 0.05f, 1.0f});
    return c;
  });
  world_.Step(2);
  std::shared_ptr<render::Texture> shot = testsupport::CaptureNextFrame(world_.Host().Engine());
  ASSERT_NE(shot, nullptr);
  std::string error;
  EXPECT_TRUE(render::WritePngFile(testsupport::RenderOutputFolder() / "player-look-colours.png", *shot, error)) << error;

  // The screen's size is the peer engine's.
  auto Screen = [&](engine::Vec3 world) { return world_.Host().Do([&] { return camera->WorldToScreen(world); }); };
  for (int i = 0; i < 5; ++i) {
    PlayerController& p = *players[static_cast<std::size_t>(i)];
    const float x = p.GetTransform().Position().x;
    const auto colour = static_cast<ColorType>(i);
    // The body below the mouth, on the side turned to the camera.
    const engine::Vec3 belly = Screen({x, 0.2f, 0.43f});
    const engine::Color32 body = shot->GetPixel32(static_cast<int>(belly.x), static_cast<int>(belly.y));
    const float expected = Hue(testsupport::Expected(Opaque(content::PlayerArt::TeamColour(colour))));
    EXPECT_LT(HueDistance(Hue(body), expected), 20.0f) << "colour " << i << ": " << body;
    // The eyes: white and ink inside the eyes' quad; the mouth: a dark line inside its own.
    auto scan = [&](float height, float half, auto&& test) {
      const engine::Vec3 a = Screen({x - half, height - half, 0.52f});
      const engine::Vec3 b = Screen({x + half, height + half, 0.52f});
      for (int py = static_cast<int>(std::min(a.y, b.y)); py <= static_cast<int>(std::max(a.y, b.y)); ++py) {
        for (int px = static_cast<int>(std::min(a.x, b.x)); px <= static_cast<int>(std::max(a.x, b.x)); ++px) {
          if (test(shot->GetPixel32(px, py))) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(scan(1.02f, 0.3f, [](engine::Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; })) << "eyes " << i;
    EXPECT_TRUE(scan(1.02f, 0.3f, [](engine::Color32 c) { return c.r < 50 && c.g < 50 && c.b < 50; })) << "pupils " << i;
    EXPECT_TRUE(scan(0.62f, 0.24f, [&](engine::Color32 c) {
      const engine::Color t = content::PlayerArt::TeamColour(colour);
      return c.r < t.r * 255 * 0.5f && c.g < t.g * 255 * 0.5f + 8 && c.b < t.b * 255 * 0.5f + 8 && (c.r + c.g + c.b) > 15;
    })) << "mouth " << i;
  }

  // The portrait of seat 2 films its own player: its texture shows green.
  PlayerController& green = *players[2];
  ASSERT_NE(green.renderTexture, nullptr);
  const std::vector<engine::Color32> portrait = world_.Host().Do([&] { return testsupport::ReadTarget(green.renderTexture); });
  const float greenHue = Hue(testsupport::Expected(Opaque(content::PlayerArt::TeamColour(ColorType::Green))));
  const auto greens = std::count_if(portrait.begin(), portrait.end(),
                                    [&](engine::Color32 c) { return HueDistance(Hue(c), greenHue) < 20.0f; });
  EXPECT_GT(greens, 256 * 256 / 20);
}

}  // namespace
