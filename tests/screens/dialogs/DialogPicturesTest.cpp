// Pictures of the two overlays through EGL, for a person to look at: message_box.png (two buttons,
// after the fade) and tutorial.png ("TwoTeams", step 1). A few flat pixels are checked: each button
// face beside its label, and the blocker.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/ui/ButtonPalettes.h"
#include "content/ui/DialogColours.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/scene/Node.h"
#include "screens/dialogs/UI_MessageBox.h"
#include "screens/dialogs/UI_Tutorial.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"
#include "systems/player/PlayModeData.h"
#include "tests/support/RenderImage.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/ScreenWorld.h"

namespace {

using screens::UI_MessageBox;

constexpr int kTolerance = 3;

class Caller : public engine::Cloneable<Caller, ui::UiBehaviour> {};

class DialogPictures : public ::testing::Test {
 protected:
  DialogPictures() : driver(world.Driver()) {
    driver.SetScreen(1080, 1920);
    // "button:<i>": the i-th button of the message box.
    driver.AddResolver("button:", [this](const std::string& rest, std::string& error) -> engine::Node* {
      auto* box = world.Controller().GetInjectionInstance<UI_MessageBox>();
      const std::size_t i = std::stoul(rest);
      if (box == nullptr || i >= box->btnLinkers.size() || box->btnLinkers[i].Get() == nullptr) {
        error = "no button " + rest;
        return nullptr;
      }
      return &box->btnLinkers[i].Get()->GetNode();
    });
  }

  void UseEgl() {
    std::string error;
    ASSERT_TRUE(driver.UseEgl(error)) << "EGL (Mesa surfaceless) is needed for this test: " << error;
    world.Step();
  }

  testsupport::DecodedImage Shot(const std::string& name) {
    std::filesystem::path file;
    EXPECT_TRUE(testsupport::ScreenShots::Write(driver, name, &file));
    testsupport::DecodedImage png = testsupport::DecodePngFile(file);
    EXPECT_EQ(png.width, 1080);
    EXPECT_EQ(png.height, 1920);
    return png;
  }

  // A point of a button's face beside its label, at the height where the gradient gives the mean of
  // its two colours.
  engine::Color32 FacePixel(const testsupport::DecodedImage& png, const std::string& path) {
    const engine::Rect r = driver.ScreenRect(path);
    return png.At(static_cast<int>(r.x + r.width * 0.1f), static_cast<int>(r.y + r.height * 0.5f));
  }
  static engine::Color32 FaceColour(const char* palette) {
    const auto* p = content::ButtonPalettes::Find(palette);
    return testsupport::Expected((p->normalColorV1 + p->normalColorV2) * 0.5f);
  }
  // The blocker over what an empty screen shows there: the dark grey (38) square of its checkerboard.
  static engine::Color32 BlockerColour() {
    const engine::Color b = content::DialogColours::kBlocker;
    const float under = 38.0f / 255.0f * (1.0f - b.a);
    return testsupport::Expected({b.r * b.a + under, b.g * b.a + under, b.b * b.a + under, 1.0f});
  }

  testsupport::ScreenWorld world;
  testsupport::UiDriver& driver;
};

TEST_F(DialogPictures, TheMessageBox) {
  UseEgl();
  UI_MessageBox::Show("Unlock the song?", "Spend 300 coins to play Paint Parade now.",
                      {UI_MessageBox::BtnWrapper{"Confirm", {}, UI_MessageBox::BtnColor::Pink, true},
                       UI_MessageBox::BtnWrapper{"Cancel", {}, UI_MessageBox::BtnColor::Blue, true}});
  world.Step(40);
  const testsupport::DecodedImage png = Shot("message_box.png");
  ASSERT_EQ(png.width, 1080);
  EXPECT_TRUE(testsupport::ColorNear(FacePixel(png, "button:0"), FaceColour(content::ButtonPalettes::kPink), kTolerance)) << "Confirm";
  EXPECT_TRUE(testsupport::ColorNear(FacePixel(png, "button:1"), FaceColour(content::ButtonPalettes::kBlue), kTolerance)) << "Cancel";
  EXPECT_TRUE(testsupport::ColorNear(png.At(20, 20), BlockerColour(), kTolerance)) << "blocker";
}

TEST_F(DialogPictures, TheTutorial) {
  UseEgl();
  auto* caller = engine::Node::CreateUI("HelpButton")->AddComponent<Caller>();
  systems::PlayModeData mode;
  mode.id = "TwoTeams";
  caller->StartRoutine(world.Controller().GetInjectionInstance<screens::UI_Tutorial>()->Show(mode));
  world.Step(40);
  const testsupport::DecodedImage png = Shot("tutorial.png");
  ASSERT_EQ(png.width, 1080);
  EXPECT_TRUE(testsupport::ColorNear(FacePixel(png, "page:Tutorial/Tutorial/Panel/Next"), FaceColour(content::ButtonPalettes::kBlue),
                                     kTolerance))
      << "next";
  EXPECT_TRUE(testsupport::ColorNear(png.At(20, 20), BlockerColour(), kTolerance)) << "blocker";
}

}  // namespace
