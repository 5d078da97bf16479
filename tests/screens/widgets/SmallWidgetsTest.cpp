// The skewed image's mesh, the text shadow's copy of its label, and literal texts shown through a
// localized text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/localization/Translations.h"
#include "platform/ui/text/Label.h"
#include "screens/widgets/LocalizeExtensions.h"
#include "screens/widgets/UI_SkewedImage.h"
#include "screens/widgets/UI_TextShadow.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

class SmallWidgets : public testsupport::HeadlessEngineTest {
 protected:
  SmallWidgets() : driver(Headless()) { canvas = UiBuild::Canvas("Canvas"); }

  testsupport::UiDriver driver;
  engine::Node* canvas;
};

// The mesh's positions, in the image's vertex order.
std::vector<engine::Vec2> Corners(screens::UI_SkewedImage& image) {
  std::vector<engine::Vec2> out;
  for (const ui::UiVertex& v : image.Mesh().vertices) out.push_back({v.position.x, v.position.y});
  return out;
}

TEST_F(SmallWidgets, TheSkewMovesEachCornerByTheUnmovedPlace) {
  struct Case {
    const char* name;
    engine::Vec2 size;
    float skewX, skewY;
    // Lower left, upper left, upper right, lower right.
    std::vector<engine::Vec2> corners;
  };
  const Case cases[] = {
      {"none", {100, 100}, 0, 0, {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}}},
      // The top row gains h * tan(45°) = 100 in x; the bottom row stays.
      {"x 45", {100, 100}, 45, 0, {{-50, -50}, {50, 50}, {150, 50}, {50, -50}}},
      // y follows the x before the skew, with the factor clamped: the upper right, moved to x 200, rises
      // by w * tan(45°) = 200 and not by 1.5 times that.
      {"x and y 45", {200, 100}, 45, 45, {{-100, -50}, {0, 50}, {200, 250}, {100, 150}}},
      {"y -30", {100, 100}, 0, -30, {{-50, -50}, {-50, 50}, {50, 50 - 57.735f}, {50, -50 - 57.735f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* node = UiBuild::Rect(c.name, canvas, UiPlace::Centre(c.size.x, c.size.y));
    auto* image = node->AddComponent<screens::UI_SkewedImage>();
    image->skewX = c.skewX;
    image->skewY = c.skewY;
    const std::vector<engine::Vec2> corners = Corners(*image);
    ASSERT_EQ(corners.size(), c.corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-3f) << "corner " << i;
    }
  }
}

TEST_F(SmallWidgets, TheTextShadowCopiesEveryChangeInTheSameFrame) {
  ui::Label* shadow = UiBuild::Label("Shadow", canvas, UiPlace::Centre(300, 60), "");
  ui::Label* text = UiBuild::Label("Text", canvas, UiPlace::Centre(300, 60), "Ready");
  auto* copier = text->GetNode().AddComponent<screens::UI_TextShadow>();
  copier->shadowTarget = shadow;
  driver.Step();
  EXPECT_EQ(copier->selfText.Get(), text);
  EXPECT_EQ(shadow->Text(), "Ready");
  text->SetText("Go!");
  driver.Step();
  EXPECT_EQ(shadow->Text(), "Go!");
  text->SetText("");
  driver.Step();
  EXPECT_EQ(shadow->Text(), "");
}

TEST_F(SmallWidgets, SetTextShowsTheLiteralThroughTheParamTerm) {
  ui::Translations* translations = ui::Translations::Parse(R"({"$type": "Translations", "version": 1,
      "defaultLanguage": "en", "languages": {"en": {"name": "English", "terms": {"Param": "{[Param]}"}}}})", "t.json");
  ASSERT_NE(translations, nullptr);
  ui::Localization::Of(E()).SetTranslations(translations);
  ui::Label* label = UiBuild::Label("Name", canvas, UiPlace::Centre(300, 60), "old");
  auto* localized = label->GetNode().AddComponent<ui::LocalizedText>();
  localized->SetTerm("Mode/TwoTeams");
  const char* texts[] = {"Player {[Param]} <b>1</b>", "", "12"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    screens::LocalizeExtensions::SetText(*localized, t);
    EXPECT_EQ(localized->Term(), "Param");
    EXPECT_EQ(label->Text(), t);
  }
  EXPECT_EQ(label->GetNode().GetComponents<ui::LocalizationParameters>().size(), 1u);
}

}  // namespace
