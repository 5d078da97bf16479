// The UI shortcuts (group and graphic fades, colours, font sizes) and the placed Fade and Color kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using engine::Color;
using engine::Node;

// Fades, tints and resizes UI components through tween shortcuts, then does the same with
// TweenComponents placed on nodes. The fixture builds a panel with a canvas group and an image,
// plus a child with a label, and sets known start values from which the expected numbers follow.
// The shortcuts run as one parameterised test, where a parameter carries a function that starts
// the tween and one that reads the result. Placed tweens are set up on an inactive node and start
// when it is activated.
class UiTweenTest : public TweenTest {
 protected:
  UiTweenTest() {
    node = Node::CreateUI("Panel");
    group = node->AddComponent<ui::CanvasGroup>();
    image = node->AddComponent<ui::Image>();
    // The colour channels differ from each other, so a tween that mixes them up is noticed, and
    // alpha starts at 1 so that a fade to 0 is at 0.5 halfway.
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Node* text = Node::CreateUI("Text", &node->GetTransform());
    label = text->AddComponent<ui::Label>();
    label->SetFontSize(20.0f);
  }

  Node* node;
  ui::CanvasGroup* group;
  ui::Image* image;
  ui::Label* label;
};

// Each shortcut, linear over 1 s: halfway at 0.5 s, exact at the end.
struct Shortcut {
  const char* name;
  // Both functions take the base fixture, because the class that exposes the components is
  // declared further down and itself needs this type.
  std::function<void(UiTweenTest&)> start;
  std::function<float(UiTweenTest&)> read;
  float half;
  float end;
};

// Opens the protected components to the parameter lambdas, which are not members of the fixture.
// The lambdas cast their UiTweenTest back to this class. That holds because the parameterised test
// passes itself, and it is built on UiShortcuts.
class UiShortcuts : public UiTweenTest, public ::testing::WithParamInterface<Shortcut> {
 public:
  ui::CanvasGroup* Group() { return group; }
  ui::Image* Picture() { return image; }
  ui::Label* Text() { return label; }
};

TEST_P(UiShortcuts, ReachHalfwayAndThenTheEnd) {
  GetParam().start(*this);
  // Five ticks of 0.1 s are half of the 1 s duration, and the linear ease makes that half of the
  // way.
  Ticks(5);
  EXPECT_NEAR(GetParam().read(*this), GetParam().half, 1e-4f);
  Ticks(5);
  EXPECT_FLOAT_EQ(GetParam().read(*this), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Each, UiShortcuts,
    ::testing::Values(
        Shortcut{"GroupFade", [](UiTweenTest& t) { tween::Fade(*static_cast<UiShortcuts&>(t).Group(), 0.0f, 1.0).SetEase(tween::Ease::Linear); },
                 [](UiTweenTest& t) { return static_cast<UiShortcuts&>(t).Group()->Alpha(); }, 0.5f, 0.0f},
        Shortcut{"GraphicFade", [](UiTweenTest& t) { tween::Fade(*static_cast<UiShortcuts&>(t).Picture(), 0.0f, 1.0).SetEase(tween::Ease::Linear); },
                 [](UiTweenTest& t) { return static_cast<UiShortcuts&>(t).Picture()->Color().a; }, 0.5f, 0.0f},
        Shortcut{"ColorRed",
                 [](UiTweenTest& t) {
                   // Red goes from 0.2 to 1.0, so it is at 0.6 halfway. The next case starts the
                   // same tween and reads alpha, which goes from 1 to 0.
                   tween::Color(*static_cast<UiShortcuts&>(t).Picture(), {1.0f, 0.4f, 0.6f, 0.0f}, 1.0).SetEase(tween::Ease::Linear);
                 },
                 [](UiTweenTest& t) { return static_cast<UiShortcuts&>(t).Picture()->Color().r; }, 0.6f, 1.0f},
        Shortcut{"ColorAlpha",
                 [](UiTweenTest& t) {
                   tween::Color(*static_cast<UiShortcuts&>(t).Picture(), {1.0f, 0.4f, 0.6f, 0.0f}, 1.0).SetEase(tween::Ease::Linear);
                 },
                 [](UiTweenTest& t) { return static_cast<UiShortcuts&>(t).Picture()->Color().a; }, 0.5f, 0.0f},
        Shortcut{"FontSize", [](UiTweenTest& t) { tween::FontSize(*static_cast<UiShortcuts&>(t).Text(), 40.0f, 1.0).SetEase(tween::Ease::Linear); },
                 [](UiTweenTest& t) { return static_cast<UiShortcuts&>(t).Text()->FontSize(); }, 30.0f, 40.0f}),
    [](const ::testing::TestParamInfo<Shortcut>& info) { return std::string(info.param.name); });

TEST_F(UiTweenTest, AGraphicFadeKeepsTheColourChannels) {
  tween::Fade(*image, 0.25f, 0.5);
  // The fade takes five ticks and the sixth is spare. The alpha must be exact and the other three
  // channels as the fixture set them.
  Ticks(6);
  EXPECT_EQ(image->Color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(UiTweenTest, DestroyingTheComponentKillsItsTween) {
  tween::Tween fade = tween::Fade(*group, 0.0f, 1.0);
  Tick();
  // Destroys the group alone. The panel node lives on, so the tween's life must hang on the
  // component and not on the node.
  engine::Destroy(group);
  Tick();
  EXPECT_FALSE(fade.IsActive());
}

// A placed tween reads its settings at creation, so it is set up on an inactive node.
tween::TweenComponent* Placed(Node& node, tween::TweenComponent::Kind kind) {
  auto* placed = node.AddComponent<tween::TweenComponent>();
  placed->kind = kind;
  // The Fade kind takes its target alpha from x, which gives the 0.25 expected below, while the
  // Color kind uses endColor. Both are filled in so that one helper serves either kind.
  placed->endValue = {0.25f, 0.0f, 0.0f};
  placed->endColor = {1.0f, 0.0f, 0.0f, 1.0f};
  placed->duration = 0.5;
  return placed;
}

TEST_F(UiTweenTest, PlacedFadeAndColourActOnTheirNode) {
  Node* fading = Node::CreateUI("Fading");
  fading->SetActive(false);
  ui::CanvasGroup* fadingGroup = fading->AddComponent<ui::CanvasGroup>();
  Placed(*fading, tween::TweenComponent::Kind::Fade);
  Node* tinted = Node::CreateUI("Tinted");
  tinted->SetActive(false);
  ui::Image* tintedImage = tinted->AddComponent<ui::Image>();
  Placed(*tinted, tween::TweenComponent::Kind::Color);
  // Activation is the moment the component makes its tween, so the group, the image and the
  // settings all have to be in place before it.
  fading->SetActive(true);
  tinted->SetActive(true);
  Ticks(6);
  EXPECT_FLOAT_EQ(fadingGroup->Alpha(), 0.25f);
  EXPECT_EQ(tintedImage->Color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UiTweenTest, APlacedFadeWithoutAGroupLogsAndMakesNoTween) {
  Node* bare = Node::CreateUI("Bare");
  bare->SetActive(false);
  tween::TweenComponent* fade = Placed(*bare, tween::TweenComponent::Kind::Fade);
  // The error is logged during SetActive(true), before a frame runs, so both the expectation and
  // the capture must be set up ahead of that call.
  ExpectError("a fade needs a canvas group on its node");
  engine::LogCapture capture(engine::LogCapture::Stderr::Silence);
  bare->SetActive(true);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "a fade needs a canvas group on its node"));
  EXPECT_FALSE(fade->GetTween().IsActive());
  fade->Play();  // harmless on no tween
  Tick();
}

}  // namespace
}  // namespace tweentest
