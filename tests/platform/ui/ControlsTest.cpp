// Sliders, scroll views, text fields, drop-downs and selectable transitions, played through the driver.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DropDown.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/SelectionStateListener.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using engine::Node;
using engine::Vec2;
using testsupport::UiBuild;
using testsupport::UiPlace;

// Plays input into one control at a time and checks both the control's state and what its
// listeners were told. Each test builds its control on the shared canvas, steps a frame so that it
// is laid out, then sends touches, wheel turns or keys through the driver. Listeners append to
// local vectors, so the tests can tell a missing notification from a repeated one. The canvas is
// not scaled here: canvas units and screen pixels are the same, and positions can be compared
// directly with the distances dragged.
class Controls : public testsupport::HeadlessEngineTest {
 protected:
  Controls() : driver(Headless()) { canvas = UiBuild::Canvas("Canvas"); }

  // Builds a vertical list of 1000 units in a view of 400, which leaves a scroll range of 600. The
  // content hangs from the top edge of the view, so its anchored y is 0 at the top of the list and
  // 600 at the bottom, and a negative y means it was pulled below the top. The content is set
  // before the step, so the first frame already sees a complete scroll view.
  ui::ScrollView* List(ui::MovementType movement, bool inertia) {
    ui::Image* view = UiBuild::Image("View", canvas, UiPlace::At(100, 100, 400, 400));
    view->GetNode().AddComponent<ui::RectMask>();
    Node* content = UiBuild::Rect("Content", &view->GetNode(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {}});
    auto* scroll = view->GetNode().AddComponent<ui::ScrollView>();
    scroll->content = content->GetRectTransform();
    scroll->horizontal = false;
    scroll->movementType = movement;
    scroll->inertia = inertia;
    driver.Step();
    return scroll;
  }

  testsupport::UiDriver driver;
  Node* canvas;
};

// The track runs from x = 100 to 500. A press at 200 gives (200 - 100) / 400 = 0.25, or 2.5 of 10,
// and a move to 204 gives 0.26, or 2.6.
TEST_F(Controls, ASliderFollowsThePointerWithoutAThreshold) {
  ui::Image* track = UiBuild::Image("Slider", canvas, UiPlace::At(100, 100, 400, 40));
  auto* slider = track->GetNode().AddComponent<ui::Slider>();
  Node* fillArea = UiBuild::Rect("Fill Area", &track->GetNode(), UiPlace::Stretch());
  Node* fill = UiBuild::Rect("Fill", fillArea, UiPlace::Stretch());
  Node* handleArea = UiBuild::Rect("Handle Area", &track->GetNode(), UiPlace::Stretch());
  Node* handle = UiBuild::Rect("Handle", handleArea, UiPlace::Centre(20, 40));
  // The slider shows its value by moving the anchors of these two rectangles inside their parents:
  // the fill's right anchor and the handle's left one both end at 0.26.
  slider->fillRect = fill->GetRectTransform();
  slider->handleRect = handle->GetRectTransform();
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  driver.Step();
  driver.PostDown({200, 120});  // a quarter along
  driver.Step();
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
  driver.PostMove({204, 120});  // 4 px: below the drag threshold, yet it drags
  driver.Step();
  EXPECT_NEAR(slider->Value(), 2.6f, 1e-4f);
  driver.PostUp({204, 120});
  driver.Step();
  // One notification for the press and one for the move; the release changes nothing and so
  // reports nothing.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_NEAR(fill->GetRectTransform()->anchorMax.x, 0.26f, 1e-4f);
  EXPECT_NEAR(handle->GetRectTransform()->anchorMin.x, 0.26f, 1e-4f);
  slider->wholeNumbers = true;
  // The false keeps listeners out of it, so the count stays at two although the value is rounded
  // from 7.6 to 8.
  slider->SetValue(7.6f, false);
  EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
  EXPECT_EQ(values.size(), 2u);
  // Beyond maxValue, so it is held at 10.
  slider->SetValue(30.0f);
  EXPECT_FLOAT_EQ(driver.Value("Slider"), 10.0f);
}

TEST_F(Controls, ElasticListsSpringBackAndGlide) {
  ui::ScrollView* scroll = List(ui::MovementType::Elastic, true);
  // The content follows the pointer by less than the full 200 px once it is past its end, which is
  // why y lies strictly between -200 and 0.
  ASSERT_TRUE(driver.Drag("View", 0, -200, 10));  // pulled down past the top
  EXPECT_LT(scroll->content->AnchoredPosition().y, 0.0f);
  EXPECT_GT(scroll->content->AnchoredPosition().y, -200.0f);  // rubber band
  // Being near the top is not enough: the velocity must be exactly zero too, or the flick below
  // would start from a list still in motion.
  ASSERT_TRUE(driver.WaitUntil([&] { return scroll->content->AnchoredPosition().y > -0.5f && scroll->Velocity().y == 0.0f; },
                               120, "the list to spring back"));
  ASSERT_TRUE(driver.Drag("View", 0, 200, 4));  // a quick flick up
  // Read straight after the release, so further movement can only come from inertia.
  const float released = scroll->content->AnchoredPosition().y;
  driver.Step(10);
  EXPECT_GT(scroll->content->AnchoredPosition().y, released);  // it glides on
  ASSERT_TRUE(driver.WaitUntil([&] { return scroll->Velocity().y == 0.0f; }, 900, "the glide to end"));
  // The glide may not carry the list past the end of its range at 600; the half unit is tolerance.
  EXPECT_LE(scroll->content->AnchoredPosition().y, 600.5f);
}

// The normalized y runs the other way from the content's: 1 at the top, where the content's y is
// 0, and 0 at the bottom, where it is 600. A wheel turn of -50 moves the content up by 50 units.
TEST_F(Controls, TheWheelAndNormalizedPositionMoveAList) {
  ui::ScrollView* scroll = List(ui::MovementType::Clamped, false);
  std::vector<Vec2> changes;
  scroll->onValueChanged.AddListener([&](Vec2 v) { changes.push_back(v); });
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);
  ASSERT_TRUE(driver.Scroll("View", -50));  // turned down: shows what is below
  EXPECT_NEAR(scroll->content->AnchoredPosition().y, 50.0f, 1e-4f);
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(scroll->content->AnchoredPosition().y, 600.0f, 1e-3f);
  ASSERT_TRUE(driver.Scroll("View", -500));
  EXPECT_NEAR(scroll->content->AnchoredPosition().y, 600.0f, 1e-3f);  // held inside its bounds
  // Gives the list a frame to report its last position before the recorded changes are read.
  driver.Step();
  // An assertion that ends the test, because back() on an empty vector is undefined.
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.0f, 1e-4f);
}

// "<b>Bö" is five code points but six bytes in UTF-8. With a limit of six, one more character
// fits, so of "blabla" only the first b is taken; a limit in bytes would have taken none.
TEST_F(Controls, ATextFieldTakesTypedTextAsPlainText) {
  ui::Image* box = UiBuild::Image("Name", canvas, UiPlace::Centre(400, 80));
  auto* field = box->GetNode().AddComponent<ui::TextField>();
  ui::Label* text = UiBuild::Label("Text", &box->GetNode(), UiPlace::Stretch(), "", 30);
  // Leaves the box behind the text as the target of touches.
  text->raycastTarget = false;
  field->textComponent = text;
  field->characterLimit = 6;
  std::vector<std::string> edits, ends;
  field->onValueChanged.AddListener([&](std::string s) { edits.push_back(s); });
  field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  driver.Step();
  ASSERT_TRUE(driver.Type("Name", "<b>Bö"));
  EXPECT_EQ(field->Text(), "<b>Bö");
  EXPECT_EQ(driver.Text("Name"), "<b>Bö");  // typed text is never markup
  EXPECT_FALSE(text->RichTextOn());
  ASSERT_TRUE(driver.Type("Name", "blabla"));  // the limit counts code points
  EXPECT_EQ(field->Text(), "<b>Böb");
  engine::PlatformEvent backspace;
  backspace.kind = engine::PlatformEventKind::KeyDown;
  backspace.key = engine::Key::Backspace;
  Headless().Platform().Post(backspace);
  driver.Step();
  EXPECT_EQ(field->Text(), "<b>Bö");
  // Each Type call is reported once with the whole resulting text, not once per character, and the
  // text refused by the limit does not show up. Backspace removes one code point and is reported
  // like typing.
  EXPECT_EQ(edits, (std::vector<std::string>{"<b>Bö", "<b>Böb", "<b>Bö"}));
  // Typing twice into the same field does not end the edit; that happens only when the focus goes
  // elsewhere.
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(driver.TapScreen(5, 5));  // focus leaves
  EXPECT_EQ(ends, std::vector<std::string>{"<b>Bö"});
  // A pin keeps digits only, also when the text is set from code: "12a3" becomes "123". The field
  // still returns the digits while the label shows one star for each.
  field->contentType = ui::ContentType::Pin;
  field->SetText("12a3");
  EXPECT_EQ(field->Text(), "123");
  EXPECT_EQ(text->Text(), "***");
}

// Choosing an item reports its index, updates the caption and closes the list. Tapping outside
// closes it without a choice, so the count of reported choices stays at one.
TEST_F(Controls, ADropDownOpensOverEverythingAndCloses) {
  ui::Image* face = UiBuild::Image("Mode", canvas, UiPlace::Centre(300, 60, 0, 200));
  auto* drop = face->GetNode().AddComponent<ui::DropDown>();
  ui::Label* caption = UiBuild::Label("Caption", &face->GetNode(), UiPlace::Stretch(), "", 30);
  caption->raycastTarget = false;
  drop->captionText = caption;
  drop->AddOptions({"Solo", "Teams", "Co-op"});
  std::vector<int> chosen;
  drop->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  UiBuild::Button("Later", canvas, UiPlace::Centre(300, 300, 0, 0));  // drawn after the drop-down
  driver.Step();
  // The first option is selected from the start, and the caption shows it although nothing was
  // chosen or reported.
  EXPECT_EQ(caption->Text(), "Solo");
  ASSERT_TRUE(driver.Tap("Mode"));
  ASSERT_TRUE(drop->IsExpanded());
  // The list was opened by the tap just before; this frame lets its items be laid out before one
  // is tapped by name.
  driver.Step();
  // Item names carry the zero-based index, the same number the listener receives.
  ASSERT_TRUE(driver.Tap("Item 2: Co-op"));  // over the later button
  driver.Step();
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(caption->Text(), "Co-op");
  EXPECT_FALSE(drop->IsExpanded());
  ASSERT_TRUE(driver.Tap("Mode"));
  driver.Step();
  ASSERT_TRUE(driver.TapScreen(1000, 1800));  // the blocker closes it
  driver.Step();
  EXPECT_FALSE(drop->IsExpanded());
  EXPECT_EQ(chosen.size(), 1u);
  drop->ClearOptions();
  EXPECT_EQ(caption->Text(), "");
}

// Sits on the button's own node and is told of state changes through the listener interface. It
// keeps them in order, so states that pass within a single frame can be checked as well.
class StateLog : public engine::Cloneable<StateLog, engine::Behaviour>, public ui::SelectionStateListener {
 public:
  std::vector<ui::SelectionState> states;
  void OnSelectionStateChanged(ui::SelectionState state) override { states.push_back(state); }
};

TEST_F(Controls, TransitionsShowTheState) {
  ui::Button* tint = UiBuild::Button("Tint", canvas, UiPlace::Centre(200, 100, -300, 0));
  auto* log = tint->GetNode().AddComponent<StateLog>();
  ui::Button* sprites = UiBuild::Button("Sprites", canvas, UiPlace::Centre(200, 100, 0, 0));
  auto texture = std::make_shared<render::Texture>(4, 4);
  auto normal = std::make_shared<render::Sprite>(texture);
  // Both sprites share one texture, so the name is what tells them apart when the driver is asked
  // which one is shown.
  normal->SetName("normal");
  auto pressed = std::make_shared<render::Sprite>(texture);
  pressed->SetName("pressed");
  // The cast holds because the target graphic of a button from UiBuild is an Image.
  static_cast<ui::Image*>(sprites->targetGraphic.Get())->SetSprite(normal);
  sprites->transition = ui::Transition::Sprites;
  sprites->spriteState.pressed = pressed;
  driver.Step();
  ASSERT_TRUE(driver.Press("Tint"));
  // The colour is already the final one once the press returns, with no fade to wait for.
  EXPECT_EQ(tint->targetGraphic->Tint(), tint->colors.pressedColor);
  ASSERT_TRUE(driver.Release());
  EXPECT_EQ(tint->targetGraphic->Tint(), tint->colors.selectedColor);
  tint->SetInteractable(false);
  EXPECT_EQ(tint->targetGraphic->Tint(), tint->colors.disabledColor);
  // The touch enters, the press selects, then presses; the release leaves it selected.
  EXPECT_EQ(log->states, (std::vector<ui::SelectionState>{ui::SelectionState::Highlighted, ui::SelectionState::Selected,
                                                          ui::SelectionState::Pressed, ui::SelectionState::Selected,
                                                          ui::SelectionState::Disabled}));
  ASSERT_TRUE(driver.Press("Sprites"));
  EXPECT_EQ(driver.SpriteName("Sprites"), "pressed");
  ASSERT_TRUE(driver.Release());
  // The button is still selected after the release, but only a pressed sprite was given, so it
  // falls back to its normal one.
  EXPECT_EQ(driver.SpriteName("Sprites"), "normal");
}

}  // namespace
