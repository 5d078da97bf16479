// The sound player on a control, driven by real pointer events through the UI: which module sounds for
// each interaction, what blocks it, and the silent first activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/ScopedConnection.h"
#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"
#include "utility/audio/SimpleSFXPlayer.h"

namespace utilitytest {
namespace {

using engine::Node;
using engine::Vec2;
using testsupport::UiBuild;
using testsupport::UiPlace;
using utility::SimpleSFXPlayer;
using Timing = SimpleSFXPlayer::PlayTiming;

// Every event that Gesture posts carries this id, so the move, press, release and wheel are seen
// as coming from one pointer.
constexpr int kMouse = -1;

// One silent sample is enough, because the tests compare clip names and never listen to the sound.
audio::AudioClip* Clip(const std::string& name) { return audio::AudioClip::CreatePcm(name, 1, 48000, {0.0f}); }

// A button "B" carrying a sound player, on a canvas with a group; every clip raised is logged by name.
class SfxPlayerTest : public testsupport::HeadlessEngineTest {
 public:
  SfxPlayerTest() : driver(Headless()) {
    canvas = UiBuild::Canvas("Canvas");
    canvasGroup = canvas->AddComponent<ui::CanvasGroup>();
    button = UiBuild::Button("B", canvas, UiPlace::Centre(200, 100));
    player = button->GetNode().AddComponent<SimpleSFXPlayer>();
    // The signal belongs to the class, not to one player, so the log also hears players that a
    // test adds on other nodes. Each name is followed by a space, which is why expected logs end
    // in one: "down up ".
    heard = SimpleSFXPlayer::OnPlaySfx().Connect([this](audio::AudioClip* clip) {
      log += (clip != nullptr ? clip->Name() : std::string("null")) + " ";
    });
    driver.Step();
  }

  // Modules keep the order of the calls, and that order decides which one sounds when two share a
  // timing.
  void Add(Timing timing, const std::string& clip) { player->playerModules.push_back({timing, Clip(clip)}); }

  Vec2 Centre() { return driver.ScreenRect("Canvas/B").Center(); }

  // Over the button, press, release, wheel, away: one of each pointer interaction.
  void Gesture() {
    // Each event gets its own step, so the interactions arrive one per frame and in a known order.
    // The log can then be compared as a single string.
    const Vec2 at = Centre();
    driver.PostMove(at, kMouse);
    driver.Step();
    driver.PostDown(at, kMouse);
    driver.Step();
    driver.PostUp(at, kMouse);
    driver.Step();
    engine::PlatformEvent wheel;
    wheel.kind = engine::PlatformEventKind::PointerWheel;
    wheel.pointerId = kMouse;
    wheel.position = at;
    wheel.wheel = {0.0f, 1.0f};
    Headless().Platform().Post(wheel);
    driver.Step();
    // 1000 units away on both axes is far outside the 200 by 100 button, so this move is what
    // produces the hover exit.
    driver.PostMove({at.x + 1000.0f, at.y + 1000.0f}, kMouse);
    driver.Step();
  }

  testsupport::UiDriver driver;
  Node* canvas;
  ui::CanvasGroup* canvasGroup;
  ui::Button* button;
  SimpleSFXPlayer* player;
  engine::ScopedConnection heard;
  std::string log;
};

TEST_F(SfxPlayerTest, EachInteractionSoundsItsFirstModuleOnce) {
  Add(Timing::DontPlay, "never");
  Add(Timing::OnHoverEnter, "enter");
  Add(Timing::OnClickDown, "down");
  Add(Timing::OnClickUp, "up");
  Add(Timing::OnScroll, "scroll");
  Add(Timing::OnHoverExit, "exit");
  // A second module is added for each timing already in use. It must never reach the log, since
  // the first match ends the search.
  for (Timing t : {Timing::OnHoverEnter, Timing::OnClickDown, Timing::OnClickUp, Timing::OnScroll, Timing::OnHoverExit}) {
    Add(t, "second");
  }
  Gesture();
  EXPECT_EQ(log, "enter down up scroll exit ");
}

// One row of the parameterised test: the timing to configure and the whole log expected after a
// full gesture.
struct OneTiming {
  Timing timing;
  const char* heard;
};

class SfxPlayerOneTiming : public SfxPlayerTest, public ::testing::WithParamInterface<OneTiming> {};

// With a single timing configured, the whole gesture sounds only that module (and DontPlay never).
TEST_P(SfxPlayerOneTiming, OnlyTheConfiguredInteractionSounds) {
  Add(Timing::DontPlay, "never");
  Add(GetParam().timing, "it");
  Gesture();
  EXPECT_EQ(log, GetParam().heard);
}

// The DontPlay row expects an empty log. Both modules then carry that timing, so none of the five
// interactions finds anything to play.
INSTANTIATE_TEST_SUITE_P(Timings, SfxPlayerOneTiming,
                         ::testing::Values(OneTiming{Timing::OnHoverEnter, "it "}, OneTiming{Timing::OnHoverExit, "it "},
                                           OneTiming{Timing::OnClickDown, "it "}, OneTiming{Timing::OnClickUp, "it "},
                                           OneTiming{Timing::OnScroll, "it "}, OneTiming{Timing::DontPlay, ""}));

TEST_F(SfxPlayerTest, ANonInteractableGroupAboveBlocks) {
  Add(Timing::OnClickDown, "down");
  Add(Timing::OnClickUp, "up");
  // The group sits on the canvas, above the button, so the player has to look beyond its own node.
  // The first gesture leaves the log empty, so the later "down up " comes from the second gesture
  // alone.
  canvasGroup->SetInteractable(false);
  Gesture();
  EXPECT_EQ(log, "");
  EXPECT_FALSE(player->IsInteractable());
  canvasGroup->SetInteractable(true);
  Gesture();
  EXPECT_EQ(log, "down up ");
}

TEST_F(SfxPlayerTest, ADisabledGroupDoesNotBlock) {
  Add(Timing::OnClickDown, "down");
  canvasGroup->SetInteractable(false);
  // The group still says non-interactable, but a disabled group is left out of the decision.
  canvasGroup->SetEnabled(false);
  Gesture();
  EXPECT_EQ(log, "down ");
}

TEST_F(SfxPlayerTest, AGroupIgnoringParentsStopsTheWalk) {
  Add(Timing::OnClickDown, "down");
  canvasGroup->SetInteractable(false);
  ui::CanvasGroup* own = button->GetNode().AddComponent<ui::CanvasGroup>();
  // The walk goes from the button's node upwards. A group that ignores its parents ends it there,
  // so the blocking canvas group is not consulted; once the flag is cleared, the walk reaches that
  // group and is blocked.
  own->SetIgnoreParentGroups(true);
  EXPECT_TRUE(player->IsInteractable());
  own->SetIgnoreParentGroups(false);
  EXPECT_FALSE(player->IsInteractable());
}

TEST_F(SfxPlayerTest, ANonInteractableSelectableBlocks) {
  Add(Timing::OnHoverEnter, "enter");
  button->SetInteractable(false);
  Gesture();
  EXPECT_EQ(log, "");
  // The button and the player each have their own interactable flag, and either one blocks. This
  // step swaps which of them is off; the hover sounds only in the third round, with both on.
  player->SetInteractable(false);
  button->SetInteractable(true);
  Gesture();
  EXPECT_EQ(log, "");
  player->SetInteractable(true);
  Gesture();
  EXPECT_EQ(log, "enter ");
}

TEST_F(SfxPlayerTest, TheFirstActivationIsSilentAndLaterOnesSound) {
  Node* node = UiBuild::Rect("Other", canvas, UiPlace::Centre(10, 10, 300, 300));
  // The node is made inactive before the component is added, so its first activation comes later,
  // with the modules already in place.
  node->SetActive(false);
  auto* other = node->AddComponent<SimpleSFXPlayer>();
  other->playerModules.push_back({Timing::OnEnable, Clip("on")});
  other->playerModules.push_back({Timing::OnDisable, Clip("off")});
  node->SetActive(true);
  driver.Step();
  EXPECT_EQ(log, "");
  // No step follows these two calls: the sounds are raised inside SetActive itself, first "off"
  // and then "on". The silence covers only the first activation.
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_EQ(log, "off on ");
}

TEST_F(SfxPlayerTest, EditorDataAllowingPlayAtCreationSoundsTheFirstEnabling) {
  Node* node = UiBuild::Rect("Other", canvas, UiPlace::Centre(10, 10, 300, 300));
  node->SetActive(false);
  auto* other = node->AddComponent<SimpleSFXPlayer>();
  // The flag has to be set before the node is activated, because that first activation is the one
  // it lets sound.
  other->playOnCreation = true;
  other->playerModules.push_back({Timing::OnEnable, Clip("on")});
  node->SetActive(true);
  EXPECT_EQ(log, "on ");
}

}  // namespace
}  // namespace utilitytest
