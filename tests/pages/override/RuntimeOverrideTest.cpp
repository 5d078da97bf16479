// Overrides and bound events on live pages: template values restored at the pool, child activation,
// handler instances by registry, scene and auto-creation, per-event delegates, the transition guard,
// and dead instances resolved again.
#include "framework/ApplicationController.h"
#include "framework/ResolveTargets.h"
#include "pages/override/ViewRuntimeOverride.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "tests/pages/PageTestBase.h"

namespace pagestest {
namespace {

using pages::PropertyOverrideType;
using testsupport::FixtureHandlers;
using testsupport::PageChangeWorld;

class RuntimeOverrides : public PageTest {
 protected:
  void SetUp() override {
    ui = std::make_unique<testsupport::UiDriver>(Headless());
    ui->AddResolver("el:", [this](const std::string& rest, std::string& error) -> engine::Node* {
      // "el:<page>/<item>/<child>"
      const std::size_t a = rest.find('/');
      const std::size_t b = rest.find('/', a + 1);
      pages::ViewElement* e = ElementOf(rest.substr(0, a), std::stoul(rest.substr(a + 1, b - a - 1)));
      engine::Transform* t = e == nullptr ? nullptr : e->GetTransform().Find(rest.substr(b + 1));
      if (t == nullptr) error = "no node " + rest;
      return t != nullptr ? &t->GetNode() : nullptr;
    });
  }
  std::string Text(pages::ViewElement* e) { return e->GetTransform().Find("Title")->GetComponent<ui::Label>()->Text(); }
  std::unique_ptr<testsupport::UiDriver> ui;
};

TEST_F(RuntimeOverrides, AnOverriddenTextReturnsToTheTemplateValueAndAChildIsActivatedAgain) {
  pages::ViewPageItem& a = PageChangeWorld::Item(world.Page("A"), "pc/Row");
  PageChangeWorld::Override(a, "Title", "UI.Label", "m_Text", PropertyOverrideType::_string, "first");
  PageChangeWorld::Override(a, "Badge", "Engine.Node", "m_IsActive", PropertyOverrideType::_bool, "False");
  PageChangeWorld::Override(a, "Icon", "UI.Image", "m_Color", PropertyOverrideType::_color, "00FF0080");
  pages::ViewPageItem& b = PageChangeWorld::Item(world.Page("B"), "pc/Row");
  PageChangeWorld::Override(b, "Title", "UI.Label", "m_Text", PropertyOverrideType::_string, "second");
  PageChangeWorld::Item(world.Page("C"), "pc/Fade");
  Start();
  ASSERT_TRUE(Change("A"));
  pages::ViewElement* row = ElementOf("A", 0);
  EXPECT_EQ(Text(row), "first");
  EXPECT_FALSE(row->GetTransform().Find("Badge")->GetNode().ActiveSelf());
  ASSERT_TRUE(Change("B"));
  ASSERT_TRUE(Change("C"));
  StepFrames(10);
  // Both rows are back in the pool with the template's values.
  for (pages::ViewElement* e : {ElementOf("A", 0), ElementOf("B", 0)}) {
    EXPECT_EQ(Text(e), "template");
    EXPECT_TRUE(e->GetTransform().Find("Badge")->GetNode().ActiveSelf());
    EXPECT_EQ(e->GetTransform().Find("Icon")->GetComponent<ui::Graphic>()->Color(), engine::Color::White());
  }
}

TEST_F(RuntimeOverrides, AValueThatDoesNotDecodeSkipsOnlyItsOverride) {
  pages::ViewPageItem& a = PageChangeWorld::Item(world.Page("A"), "pc/Row");
  PageChangeWorld::Override(a, "Icon", "UI.Image", "m_FillAmount", PropertyOverrideType::_float, "0,5");
  PageChangeWorld::Override(a, "Title", "UI.Label", "m_Text", PropertyOverrideType::_string, "kept");
  PageChangeWorld::Override(a, "Missing", "UI.Label", "m_Text", PropertyOverrideType::_string, "x");
  PageChangeWorld::Override(a, "Title", "UI.NoSuchType", "m_Text", PropertyOverrideType::_string, "x");
  Start();
  ExpectError("Title#UI.Image#m_FillAmount");
  ExpectError("Icon#UI.Image#m_FillAmount");
  ExpectError("Target Node cannot be found [");
  ExpectError("Target Component cannot be found [UI.NoSuchType] on Node [");
  ASSERT_TRUE(Change("A"));
  EXPECT_EQ(Text(ElementOf("A", 0)), "kept");
}

TEST_F(RuntimeOverrides, TwoBoundButtonsEachCallOnlyTheirOwnHandlerWithTheirOwnButton) {
  pages::ViewPageItem& pair = PageChangeWorld::Item(world.Page("A"), "pc/Pair");
  PageChangeWorld::Bind(pair, "Left", "tests.FixtureHandlers", "OnLeft");
  PageChangeWorld::Bind(pair, "Right", "tests.FixtureHandlers", "onright");  // handlers match ignoring case
  Start();
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  ASSERT_TRUE(ui->Tap("el:A/0/Right"));
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  EXPECT_EQ(FixtureHandlers::Calls(), (std::vector<std::string>{"OnLeft:Left", "OnRight:Right", "OnLeft:Left"}));
  // Made once on "Generated_PageSystem", then taken from the cache.
  EXPECT_EQ(FixtureHandlers::instancesMade, 1);
  EXPECT_NE(ui->Find("Generated_PageSystem"), nullptr);
}

TEST_F(RuntimeOverrides, ATapDuringAFullChangeCallsNothingAndAfterItCallsOnce) {
  pages::ViewPage& a = world.Page("A", "S");
  PageChangeWorld::Item(a, "pc/Fade");
  pages::ViewPage& b = world.Page("B", "S");
  PageChangeWorld::Item(b, "pc/Fade");
  PageChangeWorld::Bind(PageChangeWorld::Item(world.State("S"), "pc/Pair"), "Left", "tests.FixtureHandlers", "OnLeft");
  Start();
  ASSERT_TRUE(Change("A"));
  C().ChangePage("B");
  StepFrames(2);
  ASSERT_TRUE(C().IsPageTransition());
  ASSERT_TRUE(ui->Tap("el:S/0/Left"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "The page is in transition, event will not fire!"));
  EXPECT_TRUE(FixtureHandlers::Calls().empty());
  ASSERT_TRUE(driver->WaitPage("B"));
  ASSERT_TRUE(ui->Tap("el:S/0/Left"));
  EXPECT_EQ(FixtureHandlers::Calls(), std::vector<std::string>{"OnLeft:Left"});
}

TEST_F(RuntimeOverrides, AnElementBoundOnTwoPagesCallsOnlyTheCurrentPagesHandler) {
  PageChangeWorld::Bind(PageChangeWorld::Item(world.Page("A"), "pc/Unique"), "Button", "tests.FixtureHandlers", "OnLeft");
  PageChangeWorld::Bind(PageChangeWorld::Item(world.Page("B"), "pc/Unique"), "Button", "tests.FixtureHandlers", "OnRight");
  Start();
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(ui->Tap("el:A/0/Button"));
  ASSERT_TRUE(Change("B"));
  StepFrames(30);
  ASSERT_TRUE(ui->Tap("el:B/0/Button"));
  EXPECT_EQ(FixtureHandlers::Calls(), (std::vector<std::string>{"OnLeft:Button", "OnRight:Button"}));
}

TEST_F(RuntimeOverrides, HandlerFailuresAreContainedAndUntaggedOrUnknownHandlersAreRefused) {
  pages::ViewPageItem& pair = PageChangeWorld::Item(world.Page("A"), "pc/Pair");
  PageChangeWorld::Bind(pair, "Left", "tests.FixtureHandlers", "OnThrow");
  PageChangeWorld::Bind(pair, "Left", "tests.FixtureHandlers", "OnLeft");
  PageChangeWorld::Bind(pair, "Right", "tests.FixtureHandlers", "Untagged");
  PageChangeWorld::Bind(pair, "Right", "tests.SceneHandlers", "OnScene");
  PageChangeWorld::Bind(pair, "Right", "tests.NoSuchClass", "OnLeft");
  Start();
  ExpectError("Create event delegate faild, make sure the method or the instance is exinst. Exception:");
  ExpectError("Error Occure while invoke event: ");
  ASSERT_TRUE(Change("A"));
  EXPECT_EQ(ErrorCount("is not a page-system event handler"), 1u);
  EXPECT_EQ(ErrorCount("No live instance of tests.SceneHandlers"), 1u);
  EXPECT_EQ(ErrorCount("No registered class named tests.NoSuchClass"), 1u);
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  ASSERT_TRUE(ui->Tap("el:A/0/Right"));
  EXPECT_EQ(FixtureHandlers::Calls(), (std::vector<std::string>{"OnThrow:Left", "OnLeft:Left"}));
  EXPECT_EQ(ErrorCount("handler failed"), 1u);
}

TEST_F(RuntimeOverrides, ALiveSceneInstanceIsUsedAndADestroyedOneIsResolvedAgainAtTheNextShow) {
  PageChangeWorld::Bind(PageChangeWorld::Item(world.Page("A"), "pc/Pair"), "Left", "tests.SceneHandlers", "OnScene");
  PageChangeWorld::Item(world.Page("B"), "pc/Fade");
  engine::Node* first = engine::Node::Create("Handlers1");
  first->AddComponent<testsupport::SceneHandlers>();
  Start();
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  engine::Destroy(first);
  engine::Node::Create("Handlers2")->AddComponent<testsupport::SceneHandlers>();
  StepFrames(1);
  ASSERT_TRUE(Change("B"));
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  EXPECT_EQ(FixtureHandlers::Calls(), (std::vector<std::string>{"OnScene:Left", "OnScene:Left"}));
}

TEST_F(RuntimeOverrides, AGameSystemIsTakenFromTheApplicationsRegisteredSystems) {
  PageChangeWorld::Bind(PageChangeWorld::Item(world.Page("A"), "pc/Pair"), "Left", "tests.FixtureSystem", "OnSystem");
  framework::ResolveTargets noTargets;
  engine::Node* node = engine::Node::Create("ApplicationController");
  node->SetActive(false);
  auto* application = node->AddComponent<framework::ApplicationController>();
  auto* configured = engine::DataAsset::Create<testsupport::FixtureSystem>();
  application->assetLifeCycle = {engine::Ref<framework::AssetLifeCycle>(configured)};
  application->resolveTargets = &noTargets;
  node->SetActive(true);
  application->Init();
  ASSERT_TRUE(application->IsInit);
  const testsupport::FixtureSystem* registered = application->GetAssetLifeCycle<testsupport::FixtureSystem>();
  ASSERT_NE(registered, nullptr);
  ASSERT_NE(registered, configured);
  Start();
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(ui->Tap("el:A/0/Left"));
  EXPECT_EQ(FixtureHandlers::Calls(), std::vector<std::string>{"OnSystem:Left"});
  EXPECT_EQ(testsupport::FixtureSystem::lastCalled(), registered);
  EXPECT_EQ(ui->Find("Generated_PageSystem", nullptr), nullptr);
}

}  // namespace
}  // namespace pagestest
