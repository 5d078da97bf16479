// A whole page built in code and played through the driver: taps, toggles, a covering overlay, a
// scrolled list, the tree dump against its checked-in snapshot, and a screenshot through EGL.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/localization/Translations.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RenderImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using engine::Color;
using engine::Node;
using testsupport::UiBuild;
using testsupport::UiPlace;

// The path starts at MURLO_SOURCE_DIR and not the working directory, so a snapshot update writes
// into the source tree itself.
std::filesystem::path DataFolder() {
  return std::filesystem::path(MURLO_SOURCE_DIR) / "tests" / "platform" / "ui" / "data";
}

// The constructor builds the whole page anew for each test, so counters, scroll offset and overlay
// state do not carry over. Tests find nodes by the names given in Build and read back what the
// listeners store in the fields below.
class SamplePage : public testsupport::HeadlessEngineTest {
 protected:
  // The order matters: the two expected errors are announced before the translations file is read,
  // the translations are set before Build creates the localized header, and the last Step runs the
  // page's first frame, in which the toggle group turns Toggle1 on.
  SamplePage() : driver(Headless()) {
    ExpectError("languages.bad");
    ExpectError("languages.zh-TW.terms.Broken");
    ui::Localization::Current().SetTranslations(ui::Translations::LoadFile((DataFolder() / "test_translations.json").string()));
    driver.SetScreen(1080, 1920);
    driver.Step();
    Build();
    driver.Step();
  }

  // Screen and reference size are both 1080 by 1920, so page units can be compared directly with
  // screenshot pixels.
  void Build() {
    Node* root = UiBuild::Canvas("UIRoot", 0, {1080, 1920}, 0.5f);
    // It stretches over the whole page and is only a backdrop, so it is kept out of raycasts.
    UiBuild::Image("Background", root, UiPlace::Stretch(), Color(0.1f, 0.1f, 0.1f, 1))->raycastTarget = false;
    UiBuild::Image("RedPanel", root, UiPlace::At(40, 1500, 300, 300), Color::Red());

    // The label starts empty; its text comes from the term "Room" with the parameter "code" filled
    // in, giving "Room code: 123456".
    ui::Label* header = UiBuild::Label("Header", root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -20}}, "", 48);
    header->SetAlignment(ui::TextAnchor::MiddleCenter);
    header->GetNode().AddComponent<ui::LocalizationParameters>()->SetParameter("code", "123456");
    header->GetNode().AddComponent<ui::LocalizedText>()->SetTerm("Room");

    ui::Button* button = UiBuild::Button("ClickButton", root, UiPlace::Centre(400, 120, 0, 500), "Tap");
    ui::Label* count = UiBuild::Label("ClickCount", root, UiPlace::Centre(400, 80, 0, 380), "Clicks: 0", 40);
    // The counter goes up before the text is built, so the first tap shows "Clicks: 1".
    button->onClick.AddListener([this, count] { count->SetText("Clicks: " + std::to_string(++clicks)); });

    Node* toggles = UiBuild::Rect("Toggles", root, UiPlace::Centre(600, 120, 0, 230));
    auto* group = toggles->AddComponent<ui::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Toggle" + std::to_string(i + 1);
      // The three toggles sit at x -200, 0 and 200 for i = 0, 1 and 2.
      ui::Toggle* t = UiBuild::Toggle(name, toggles, UiPlace::Centre(120, 120, -200.0f + 200.0f * static_cast<float>(i), 0), group);
      // The name is captured by value because it is local to the loop body. Appending to one
      // string records the order of the events as well as their content.
      t->onValueChanged.AddListener([this, name](bool on) { events += name + (on ? " on, " : " off, "); });
    }

    ui::Image* list = UiBuild::Image("List", root, UiPlace::Centre(800, 800, 0, -300), Color(0.9f, 0.9f, 0.9f, 1));
    list->GetNode().AddComponent<ui::RectMask>();
    // Content hangs from the top edge of the list at full width and starts with no height; the
    // size fitter below supplies it.
    Node* content = UiBuild::Rect("Content", &list->GetNode(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {}});
    auto* column = content->AddComponent<ui::VerticalLayout>();
    // The column sets the size of the rows, so the 10 by 10 they are created with is only a
    // placeholder.
    column->controlWidth = true;
    column->controlHeight = true;
    column->expandWidth = true;
    // Twenty rows of 100 make the content 2000 high. In a list 800 high that leaves 1200 to
    // scroll, the figure the drag test expects.
    content->AddComponent<ui::SizeFitter>()->SetHeight(ui::FitMode::Preferred);
    for (int i = 1; i <= 20; ++i) {
      ui::Button* row = UiBuild::Button("Row" + std::to_string(i), content, UiPlace::Centre(10, 10), "Row " + std::to_string(i));
      row->GetNode().AddComponent<ui::LayoutElement>()->SetPreferredHeight(100);
      // Even rows are bluish and odd rows yellowish, so the screenshot test can tell row 8 from
      // its neighbours by colour.
      row->targetGraphic->SetColor(i % 2 == 0 ? Color(0.8f, 0.8f, 1, 1) : Color(1, 1, 0.8f, 1));
      row->onClick.AddListener([this, i] { tappedRow = i; });
    }
    // The scroll view shares its node with the mask, so the rectangle that clips the rows is also
    // the one they scroll in.
    scroll = list->GetNode().AddComponent<ui::ScrollView>();
    scroll->content = content->GetRectTransform();
    scroll->horizontal = false;
    scroll->movementType = ui::MovementType::Clamped;

    // Order 10 puts this canvas above the page, which has 0. Its clear image draws nothing visible
    // but still catches rays.
    overlay = UiBuild::Canvas("Overlay", 10);
    overlayGroup = overlay->AddComponent<ui::CanvasGroup>();
    UiBuild::Image("Blocker", overlay, UiPlace::Stretch(), Color::Clear());
    overlay->SetActive(false);
  }

  testsupport::UiDriver driver;
  ui::ScrollView* scroll = nullptr;
  Node* overlay = nullptr;
  ui::CanvasGroup* overlayGroup = nullptr;
  int clicks = 0;
  int tappedRow = 0;
  std::string events;
};

// The steps run in order on one page and build on each other, such as the click count that reaches
// 2 only in step 3.
TEST_F(SamplePage, PlaysThroughTheDriver) {
  EXPECT_EQ(driver.Text("Header"), "Room code: 123456");

  // 1. The button counts.
  ASSERT_TRUE(driver.Tap("ClickButton"));
  EXPECT_EQ(driver.Text("ClickCount"), "Clicks: 1");

  // 2. The group's first frame turned Toggle1 on; tapping Toggle2 turns it off first.
  EXPECT_TRUE(driver.IsOn("Toggle1"));
  // Drops what the first frame recorded, so only the events of the next tap are compared.
  events.clear();
  ASSERT_TRUE(driver.Tap("UIRoot/Toggles/Toggle2"));
  EXPECT_EQ(events, "Toggle1 off, Toggle2 on, ");
  EXPECT_TRUE(driver.IsOn("Toggle2"));

  // 3. The overlay covers the page, even invisible; until its group lets rays through.
  overlay->SetActive(true);
  driver.Step();
  auto covered = driver.Tap("ClickButton");
  EXPECT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("covered by Overlay/Blocker"), std::string::npos) << covered.message();
  // Zero alpha hides the blocker but does not stop it catching the tap; only
  // SetBlocksRaycasts(false) does.
  overlayGroup->SetAlpha(0.0f);
  EXPECT_FALSE(driver.Tap("ClickButton"));
  EXPECT_FALSE(driver.Visible("Blocker"));
  overlayGroup->SetBlocksRaycasts(false);
  EXPECT_TRUE(driver.Tap("ClickButton"));
  // The count is 2 and not 4, which shows that neither covered tap reached the button.
  EXPECT_EQ(driver.Text("ClickCount"), "Clicks: 2");
  overlay->SetActive(false);

  // 4. The list scrolls, is held inside its bounds and settles.
  EXPECT_FALSE(driver.Tap("Row15"));
  // The drag of 1500 is longer than the 1200 available, so it also tests the clamp at the end of
  // the list.
  ASSERT_TRUE(driver.Drag("List", 0, 1500, 30));
  ASSERT_TRUE(driver.WaitUntil([&] { return scroll->Velocity().y == 0.0f; }, 900, "the list to settle"));
  EXPECT_NEAR(scroll->content->AnchoredPosition().y, 1200.0f, 1e-3f);
  // A normalized y of 0 is the bottom end of the list.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);
  // Row 15 covers 1400 to 1500 of the content. Scrolled by 1200 it lies 200 to 300 below the
  // list's top edge, while Row1 is now far above it.
  EXPECT_TRUE(driver.Tap("Row15"));
  EXPECT_EQ(tappedRow, 15);
  auto clipped = driver.Tap("Row1");
  EXPECT_FALSE(clipped);
  EXPECT_NE(std::string(clipped.message()).find("masked by UIRoot/List"), std::string::npos) << clipped.message();
  EXPECT_FALSE(driver.Visible("Row1"));
  EXPECT_TRUE(driver.Visible("Row20"));

  // 5. The tree as it stands now.
  const std::string dump = driver.Dump();
  const std::filesystem::path snapshot = DataFolder() / "sample_page.dump";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read back. An update run therefore compares the dump with itself.
  if (std::getenv("MURLO_UPDATE_SNAPSHOTS") != nullptr) std::ofstream(snapshot, std::ios::binary) << dump;
  std::ifstream in(snapshot, std::ios::binary);
  ASSERT_TRUE(in) << "no snapshot at " << snapshot << "; run with MURLO_UPDATE_SNAPSHOTS=1 to write it";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(dump, expected.str());
}

TEST_F(SamplePage, ScreenshotThroughEgl) {
  std::string error;
  ASSERT_TRUE(driver.UseEgl(error)) << "EGL (Mesa surfaceless) is needed for this test: " << error;
  testsupport::TempFolder folder("murlo-ui");
  // MURLO_UI_SHOT names a file to write the picture to; without it the picture goes into the
  // temporary folder.
  const std::filesystem::path file = std::getenv("MURLO_UI_SHOT") != nullptr ? std::filesystem::path(std::getenv("MURLO_UI_SHOT")) : folder / "sample.png";
  ASSERT_TRUE(driver.Screenshot(file.string()));
  const testsupport::DecodedImage png = testsupport::DecodePngFile(file);
  ASSERT_EQ(png.width, 1080);
  ASSERT_EQ(png.height, 1920);
  // This is the centre of RedPanel, which covers x 40 to 340 and y 1500 to 1800, with y counted
  // upwards.
  EXPECT_TRUE(testsupport::ColorNear(png.At(190, 1650), engine::Color32(255, 0, 0, 255), 2));
  // The list's rows are drawn over its background and only inside its mask: row 8 shows, the rows
  // below the list do not.
  EXPECT_TRUE(testsupport::ColorNear(png.At(150, 300), testsupport::Expected(Color(0.8f, 0.8f, 1, 1)), 2)) << "row 8";
  // The list is centred at y 960 - 300 = 660 and covers 260 to 1060. Row 8 fills 260 to 360, so y
  // 300 hits it; row 9 would fill 160 to 260, so y 200 shows the background only because the mask
  // clips that row.
  EXPECT_TRUE(testsupport::ColorNear(png.At(150, 200), testsupport::Expected(Color(0.1f, 0.1f, 0.1f, 1)), 2))
      << "below the list";
}

}  // namespace
