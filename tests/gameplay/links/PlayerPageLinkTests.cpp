// The players' page seam over the real page controller: the view-state signal, a live element's text
// and a stick on a live element's root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/links/PageLink.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/joystick/VariableJoystick.h"
#include "platform/ui/text/Label.h"
#include "tests/support/PageWorld.h"

namespace {

TEST(PlayerPageLink, FollowsViewStatesAndFindsTextsAndTheStick) {
  testsupport::PageWorld world;
  pages::ViewController& controller = world.StartWithFixture();
  world.Step();
  gameplay::PageLink link;
  std::vector<std::string> states;
  link.ViewStateChanged().Connect([&](const std::string& name) { states.push_back(name); });
  link.OnApplicationUpdate();
  controller.ChangePage("Home");
  world.StepSeconds(1.0);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), "Lobby");

  EXPECT_EQ(link.FindElementText("Home", "Panel"), nullptr) << "no text in it yet";
  EXPECT_EQ(link.FindElementText("Home", "NoSuchItem"), nullptr);
  EXPECT_EQ(link.FindElementText("NoSuchPage", "Panel"), nullptr);
  pages::ViewElement* panel = controller.GetViewPageElementByName("Home", "Panel");
  ASSERT_NE(panel, nullptr);
  auto* text = engine::Node::CreateUI("Count", &panel->GetTransform())->AddComponent<ui::Label>();
  EXPECT_EQ(link.FindElementText("Home", "Panel"), text);

  EXPECT_EQ(link.FindJoystick(), nullptr);
  auto* stick = panel->GetNode().AddComponent<joystick::VariableJoystick>();
  EXPECT_EQ(link.FindJoystick(), stick);
  stick->SetEnabled(false);
  EXPECT_EQ(link.FindJoystick(), nullptr);
}

}  // namespace
