// The confirmation dialog on the shipped page asset: its buttons from the pool with their labels,
// colours and actions, its layouts, closing, the self-pressing count-down, and shows that come while it
// is open or leaving.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui/ButtonPalettes.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/text/Label.h"
#include "screens/dialogs/UI_MessageBox.h"
#include "screens/widgets/ReferenceLinker.h"
#include "screens/widgets/UI_BtnVisualControl.h"
#include "tests/support/ScreenWorld.h"

namespace {

using screens::UI_MessageBox;
using Btn = UI_MessageBox::BtnWrapper;
using Color = UI_MessageBox::BtnColor;
using Layout = UI_MessageBox::BtnLayout;

// Long enough for the 0.2 s fade and the page's own steps.
constexpr int kSettle = 30;

class MessageBoxes : public ::testing::Test {
 protected:
  MessageBoxes() : driver(world.Driver()) {}

  UI_MessageBox* Box() { return world.Controller().GetInjectionInstance<UI_MessageBox>(); }
  bool Open() { return world.Controller().IsOverPageLive(UI_MessageBox::kPage, false); }

  // The buttons shown now, in order.
  std::vector<screens::ReferenceLinker*> Buttons() {
    std::vector<screens::ReferenceLinker*> out;
    for (const auto& linker : Box()->btnLinkers) {
      if (linker.Get() != nullptr) out.push_back(linker.Get());
    }
    return out;
  }
  static ui::Button* ButtonOf(screens::ReferenceLinker* linker) { return linker->Get<ui::Button>("Button"); }
  static std::string Label(screens::ReferenceLinker* linker) { return linker->Get<ui::Label>("Text")->Text(); }
  static engine::Color Face(screens::ReferenceLinker* linker) {
    return linker->Get("Button")->GetComponentInChildren<ui::Gradient>()->Vertex1();
  }

  void ShowTwo(std::vector<std::string>* journal, bool closeOnAny = true) {
    UI_MessageBox::Show("T", "C",
                        {Btn{"Confirm", [journal] { journal->push_back("confirm"); }, Color::Pink, true},
                         Btn{"Cancel", [journal] { journal->push_back("cancel"); }, Color::Blue, true}},
                        nullptr, Layout::Horizon, {}, closeOnAny);
    world.Step(kSettle);
  }

  testsupport::ScreenWorld world;
  testsupport::UiDriver& driver;
};

TEST_F(MessageBoxes, TwoButtonsInARowWithTheirLabelsAndColours) {
  std::vector<std::string> journal;
  ShowTwo(&journal);
  ASSERT_TRUE(Open());
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox/Panel/TitleRow/Title"), "T");
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox/Panel/Content"), "C");
  EXPECT_TRUE(driver.IsActive("page:MessageBox/MessageBox/Panel/TitleRow"));
  EXPECT_FALSE(driver.IsActive("page:MessageBox/MessageBox/Panel/Picture"));
  const std::vector<screens::ReferenceLinker*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  engine::Transform* row = Box()->btnHroizonContainer.Get();
  for (screens::ReferenceLinker* b : buttons) EXPECT_EQ(b->GetTransform().Parent(), row);
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox#Text"), "Confirm");
  EXPECT_EQ(Label(buttons[1]), "Cancel");
  EXPECT_EQ(Face(buttons[0]), content::ButtonPalettes::Find(content::ButtonPalettes::kPink)->normalColorV1);
  EXPECT_EQ(Face(buttons[1]), content::ButtonPalettes::Find(content::ButtonPalettes::kBlue)->normalColorV1);
  // Laid out side by side.
  EXPECT_LT(buttons[0]->GetTransform().Position().x + 200.0f, buttons[1]->GetTransform().Position().x);
  EXPECT_FLOAT_EQ(buttons[0]->GetTransform().Position().y, buttons[1]->GetTransform().Position().y);
}

TEST_F(MessageBoxes, ATapRunsItsActionOnceThenTheBoxClosesAndTheButtonsGoBack) {
  std::vector<std::string> journal;
  ShowTwo(&journal);
  const std::vector<screens::ReferenceLinker*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  std::vector<ui::Button*> pressed = {ButtonOf(buttons[0]), ButtonOf(buttons[1])};
  ASSERT_TRUE(driver.Tap("page:MessageBox/MessageBox#Button"));
  EXPECT_EQ(journal, std::vector<std::string>{"confirm"});
  world.Step(kSettle);
  EXPECT_FALSE(world.Controller().IsOverPageLive(UI_MessageBox::kPage, true));
  EXPECT_EQ(journal, std::vector<std::string>{"confirm"});
  EXPECT_EQ(Box()->viewElementPool->GetCurrentInUseViewElementCount(), 0);
  for (ui::Button* b : pressed) EXPECT_EQ(b->onClick.ListenerCount(), 0);
}

TEST_F(MessageBoxes, Variants) {
  struct Case {
    const char* name;
    std::string title;
    std::vector<Btn> btns;
    Layout layout;
    bool closeOnAny;
    bool titleShown;
    bool inRow;
  };
  int presses = 0;
  const Case cases[] = {
      {"empty title", "", {Btn{"A", [&] { ++presses; }, Color::Orange, true}}, Layout::Horizon, true, false, true},
      {"hide", "T", {Btn{"A", [&] { ++presses; }, Color::Orange, true}}, Layout::Hide, true, true, false},
      {"vertical", "T", {Btn{"A", [&] { ++presses; }, Color::Orange, true}}, Layout::Vertical, true, true, false},
      {"open after a press", "T", {Btn{"A", [&] { ++presses; }, Color::Orange, true}}, Layout::Horizon, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presses = 0;
    UI_MessageBox::Show(c.title, "C", c.btns, nullptr, c.layout, {}, c.closeOnAny);
    world.Step(kSettle);
    ASSERT_TRUE(Open());
    EXPECT_EQ(driver.IsActive("page:MessageBox/MessageBox/Panel/TitleRow"), c.titleShown);
    EXPECT_EQ(driver.IsActive("page:MessageBox/MessageBox/Panel/Row"), c.inRow);
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->GetTransform().Parent(), c.inRow ? Box()->btnHroizonContainer.Get() : Box()->btnVerticalContainer.Get());
    ASSERT_TRUE(driver.Tap("page:MessageBox/MessageBox#Button"));
    world.Step(kSettle);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Open(), !c.closeOnAny);
    if (Open()) {
      UI_MessageBox::Close();
      world.Step(kSettle);
    }
  }
}

TEST_F(MessageBoxes, AColourBeyondThePalettesUsesTheFirst) {
  UI_MessageBox::Show("T", "C", {Btn{"A", {}, static_cast<Color>(7), false}});
  world.Step(kSettle);
  ASSERT_EQ(Buttons().size(), 1u);
  const auto* orange = content::ButtonPalettes::Find(content::ButtonPalettes::kOrange);
  EXPECT_EQ(Face(Buttons()[0]), orange->normalColorV1);
  EXPECT_FALSE(ButtonOf(Buttons()[0])->Interactable());
}

TEST_F(MessageBoxes, NoButtonsCloseOnlyThroughClose) {
  UI_MessageBox::Show("T", "C", {});
  world.Step(kSettle);
  EXPECT_TRUE(Buttons().empty());
  world.StepSeconds(10);
  EXPECT_TRUE(Open());
  UI_MessageBox::Close();
  world.Step(kSettle);
  EXPECT_FALSE(world.Controller().IsOverPageLive(UI_MessageBox::kPage, true));
}

TEST_F(MessageBoxes, TheCountDownPressesItsButtonTwoFramesAfterZero) {
  // A disabled orange button used last must not keep the self-pressing one from working.
  for (bool disabledBefore : {false, true}) {
    SCOPED_TRACE(disabledBefore ? "after a disabled button" : "fresh");
    if (disabledBefore) {
      UI_MessageBox::Show("T", "C", {Btn{"Off", {}, Color::Blue, false}});
      world.Step(kSettle);
      UI_MessageBox::Close();
      world.Step(kSettle);
    }
    int closed = 0;
    UI_MessageBox::Show("T", "C", {}, nullptr, Layout::Horizon, [&] { ++closed; });
    ASSERT_TRUE(driver.WaitUntil([&] { return Buttons().size() == 1u; }, kSettle, "the count-down button"));
    screens::ReferenceLinker* autoButton = Buttons()[0];
    EXPECT_TRUE(ButtonOf(autoButton)->Interactable());
    std::vector<std::string> seen{Label(autoButton)};
    for (int frame = 0; frame < 400 && seen.back() != "OK (0)"; ++frame) {
      world.Step();
      if (Label(autoButton) != seen.back()) seen.push_back(Label(autoButton));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"OK (5)", "OK (4)", "OK (3)", "OK (2)", "OK (1)", "OK (0)"}));
    EXPECT_EQ(closed, 0);
    world.Step();
    EXPECT_EQ(closed, 0);
    world.Step();
    EXPECT_EQ(closed, 1);
    world.Step(kSettle);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(world.Controller().IsOverPageLive(UI_MessageBox::kPage, true));
  }
}

TEST_F(MessageBoxes, AShowWhileOpenReplacesTheButtons) {
  std::vector<std::string> journal;
  ShowTwo(&journal, false);
  std::vector<ui::Button*> old = {ButtonOf(Buttons()[0]), ButtonOf(Buttons()[1])};
  UI_MessageBox::Show("T2", "C2", {Btn{"Again", [&journal] { journal.push_back("again"); }, Color::Orange, true}}, nullptr,
                      Layout::Horizon, {}, false);
  world.Step(kSettle);
  ASSERT_EQ(Buttons().size(), 1u);
  EXPECT_EQ(Box()->viewElementPool->GetCurrentInUseViewElementCount(), 1);
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox#Text"), "Again");
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox/Panel/TitleRow/Title"), "T2");
  ASSERT_TRUE(driver.Tap("page:MessageBox/MessageBox#Button"));
  EXPECT_EQ(journal, std::vector<std::string>{"again"});
  // The old buttons lost their actions, whether or not their elements came back as the new one.
  for (ui::Button* b : old) {
    if (b != ButtonOf(Buttons()[0])) EXPECT_EQ(b->onClick.ListenerCount(), 0);
  }
}

TEST_F(MessageBoxes, AShowDuringTheLeaveIsDroppedWithAWarning) {
  std::vector<std::string> journal;
  ShowTwo(&journal);
  UI_MessageBox::Close();
  world.Step();
  ASSERT_TRUE(world.Controller().IsOverPageLive(UI_MessageBox::kPage, true));
  ASSERT_FALSE(Open());
  driver.ClearLogs();
  UI_MessageBox::Show("Late", "L", {Btn{"X", {}, Color::Orange, true}});
  EXPECT_TRUE(driver.ExpectLog(engine::LogLevel::Warning, UI_MessageBox::kLeavingWarning));
  EXPECT_EQ(Box()->btns.size(), 2u);
  EXPECT_EQ(driver.Text("page:MessageBox/MessageBox/Panel/TitleRow/Title"), "T");
  world.Step(kSettle);
  EXPECT_FALSE(world.Controller().IsOverPageLive(UI_MessageBox::kPage, true));
}

}  // namespace
