// JuicyText pops text in and counts numbers on RoutineManager, in scaled time.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphic/Shadow.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/effects/JuicyText.h"

namespace {

// Drives a label through pops and number counts, one engine frame at a time, and reads the results
// back from its text, colour, scale and shadow. The constructor puts the label, the shadow and the
// animator on one node and steps a frame before a test begins. A pop shows itself by an alpha of
// exactly zero, so PopStarted has to be asked in the same frame the pop begins.
class JuicyTexts : public testsupport::HeadlessEngineTest {
 protected:
  JuicyTexts() {
    node = engine::Node::CreateUI("Amount");
    label = node->AddComponent<ui::Label>();
    shadow = node->AddComponent<ui::Shadow>();
    shadow->SetEffectColor({0, 0, 0, 0.8f});
    juicy = node->AddComponent<utility::JuicyText>();
    Step();
  }
  // A pop has just started when the text is fully transparent.
  bool PopStarted() const { return label->Color().a == 0.0f; }

  engine::Node* node;
  ui::Label* label;
  ui::Shadow* shadow;
  utility::JuicyText* juicy;
};

TEST_F(JuicyTexts, CountingDownPopsEachNumberOnceAndTheTargetLast) {
  label->SetText("120");
  juicy->SetNumberAnimation(100, 0.2f);
  std::vector<std::string> pops;
  // Read before any Step: the call itself already pops the first number, 119, one below the 120 on
  // show.
  pops.push_back(PopStarted() ? label->Text() : "-");
  for (int frame = 1; frame <= 13; ++frame) {
    Step();
    // A dash stands for a frame in which no pop began, so the list pins both the numbers and their
    // timing.
    pops.push_back(PopStarted() ? label->Text() : "-");
    if (frame == 12) EXPECT_TRUE(juicy->CurrentNumberRoutine().Running());
  }
  // The steps between numbers grow towards the middle and shrink at the ends, skipping values on
  // the way. 100 comes up at frame 9 when the count reaches it, and pops again at frame 13 as the
  // closing pop.
  EXPECT_EQ(pops, (std::vector<std::string>{"119", "-", "118", "117", "114", "110", "105", "102", "101", "100", "-", "-", "-",
                                            "100"}));
  Step();
  EXPECT_FALSE(juicy->CurrentNumberRoutine().Running());
}

TEST_F(JuicyTexts, APopScalesAndFadesIn) {
  juicy->SetTextAnimation("Go");
  EXPECT_EQ(label->Text(), "Go");
  EXPECT_FLOAT_EQ(label->Color().a, 0.0f);
  EXPECT_FLOAT_EQ(node->GetTransform().LocalScale().x, 2.0f);
  StepFrames(15);
  // Halfway through the 30 frames, scale and text alpha have one eighth of their way left, which
  // is 0.5 cubed: 1 + 0.125 and 1 - 0.125. The shadow fades evenly instead, to half of its own
  // 0.8, which is 0.4.
  EXPECT_NEAR(node->GetTransform().LocalScale().y, 1.125f, 1e-4f);
  EXPECT_NEAR(label->Color().a, 0.875f, 1e-4f);
  EXPECT_NEAR(shadow->EffectColor().a, 0.4f, 1e-4f);
  StepFrames(15);
  EXPECT_NEAR(node->GetTransform().LocalScale().z, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(label->Color().a, 1.0f);
  EXPECT_NEAR(shadow->EffectColor().a, 0.8f, 1e-6f);
}

TEST_F(JuicyTexts, ANewPopStopsTheOldOne) {
  const engine::RoutineHandle first = juicy->SetTextAnimation("A");
  Step();
  const engine::RoutineHandle second = juicy->SetTextAnimation("B");
  EXPECT_FALSE(first.Running());
  EXPECT_TRUE(second.Running());
  EXPECT_EQ(label->Text(), "B");
}

TEST_F(JuicyTexts, ACountStartedMidWayContinuesFromTheShownNumber) {
  label->SetText("0");
  juicy->SetNumberAnimation(100, 1.0f);
  StepFrames(30);
  const int shown = utility::JuicyText::ReadWholeNumber(label->Text());
  // These are fatal checks because the rest only means something if the first count was caught
  // between its ends.
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 100);
  juicy->SetNumberAnimation(200, 0.5f);
  int last = shown;
  for (int i = 0; i < 40; ++i) {
    const int now = utility::JuicyText::ReadWholeNumber(label->Text());
    // A second count that began again from zero, or from the old start, would make the shown
    // number drop here.
    EXPECT_GE(now, last);
    last = now;
    Step();
  }
  EXPECT_EQ(label->Text(), "200");
}

TEST_F(JuicyTexts, TextThatIsNoNumberCountsFromZero) {
  // "abc" reads as 0, so the count runs from 0 to 10 with the prefix and suffix wrapped around
  // each number.
  label->SetText("abc");
  juicy->SetNumberAnimation(10, 0.1f, "x", " coins");
  StepFrames(2);
  EXPECT_EQ(label->Text().substr(0, 1), "x");
  StepFrames(10);
  EXPECT_EQ(label->Text(), "x10 coins");
}

TEST_F(JuicyTexts, AZeroDurationPopsTheTargetAtOnce) {
  label->SetText("5");
  juicy->SetNumberAnimation(9, 0.0f);
  // No Step comes before this check, so the target has to appear within the call itself.
  EXPECT_EQ(label->Text(), "9");
}

TEST_F(JuicyTexts, RoutinesEndQuietlyWithTheirComponent) {
  label->SetText("0");
  const engine::RoutineHandle count = juicy->SetNumberAnimation(500, 1.0f);
  StepFrames(10);
  const engine::RoutineHandle pop = juicy->CurrentTextRoutine();
  ASSERT_TRUE(count.Running());
  ASSERT_TRUE(pop.Running());
  const engine::Ref<utility::JuicyText> component(juicy);
  const std::size_t warnings = Capture().Count(engine::LogLevel::Warning) + Capture().Count(engine::LogLevel::Error);
  engine::Destroy(juicy);  // the component only: its label stays
  Step();
  const std::string shown = label->Text();
  const engine::Vec3 scale = node->GetTransform().LocalScale();
  StepFrames(60);
  EXPECT_FALSE(component);
  EXPECT_FALSE(count.Running());
  EXPECT_FALSE(pop.Running());
  // Nothing counts or pops on after the component is gone, and its end logs nothing above information.
  EXPECT_EQ(label->Text(), shown);
  EXPECT_EQ(node->GetTransform().LocalScale(), scale);
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning) + Capture().Count(engine::LogLevel::Error), warnings);
}

TEST_F(JuicyTexts, WholeNumbersAreSignAndDigitsBetweenBlanks) {
  // The limits of int are accepted, but one past the maximum gives 0 and is not clamped. A
  // fraction, trailing letters, a second sign or an inner blank also turn the whole text into 0.
  const std::pair<const char*, int> cases[] = {
      {" 12 ", 12}, {"+7", 7}, {"-3", -3}, {"1.5", 0}, {"12a", 0}, {"", 0}, {"  ", 0}, {"2147483648", 0},
      {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}, {"--1", 0}, {"+", 0}, {"1 2", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(utility::JuicyText::ReadWholeNumber(text), value) << '"' << text << '"';
}

}  // namespace
