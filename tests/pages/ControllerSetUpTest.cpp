// The controller's creation and set-up frame: the root canvas and pools, the tables, prewarming and the
// registry by exact type, break points and the lookups.
#include <string>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/ViewElementPool.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/canvas/Canvas.h"
#include "tests/pages/PageTest.h"
#include "tests/support/PageFixtures.h"

namespace {

using pages::ViewController;
using testsupport::PageFixtures;

// Children of the pool root named after a template.
int InstancesOf(ViewController& c, const std::string& name, bool* anyActive = nullptr) {
  int n = 0;
  for (const auto& child : c.viewElementPool()->GetNode().Children()) {
    if (child->Name() != name) continue;
    ++n;
    if (anyActive != nullptr && child->ActiveSelf()) *anyActive = true;
  }
  return n;
}

pages::ViewPageItem Item(const std::string& name, const std::string& templateName) {
  pages::ViewPageItem item;
  item.name = name;
  item.viewElementObject = engine::Template::Find(templateName);
  item.GenerateId();
  return item;
}

pages::PageSystemSaveData* AssetWithPages(std::vector<std::pair<std::string, std::vector<pages::ViewPageItem>>> pagesList) {
  auto* asset = engine::DataAsset::Create<pages::PageSystemSaveData>();
  asset->globalSetting.ViewControllerObjectPath = "ViewController";
  asset->globalSetting.UIRoot = engine::Template::Find("ui/UIRoot");
  for (auto& [name, items] : pagesList) {
    pages::ViewPageSaveData entry;
    entry.viewPage.name = name;
    entry.viewPage.viewPageItems = std::move(items);
    asset->viewPages.push_back(std::move(entry));
  }
  return asset;
}

class ControllerSetUp : public pagetest::PageTest {};

TEST_F(ControllerSetUp, CreationBuildsTheRootCanvasAndThePools) {
  ViewController& c = world.StartWithFixture();
  EXPECT_EQ(ViewController::Instance(), &c);
  ASSERT_NE(c.rootCanvasTransform(), nullptr);
  EXPECT_EQ(c.rootCanvasTransform()->Parent(), &c.GetTransform());
  EXPECT_EQ(c.rootCanvasTransform()->GetNode().Name(), "ui/UIRoot");
  EXPECT_EQ(c.rootCanvasTransform()->LocalPosition(), engine::Template::Find("ui/UIRoot")->Root().GetTransform().LocalPosition());
  ASSERT_NE(c.GetCanvas(), nullptr);
  ASSERT_NE(c.viewElementPool(), nullptr);
  EXPECT_EQ(c.viewElementPool()->GetNode().Name(), "ViewElementPool");
  EXPECT_NE(c.viewElementPool()->GetNode().GetRectTransform(), nullptr);
  EXPECT_EQ(c.viewElementPool()->GetTransform().Parent(), &c.GetTransform());
  ASSERT_NE(ViewController::runtimePool(), nullptr);
  EXPECT_EQ(&ViewController::runtimePool()->GetNode(), &c.GetNode());
  EXPECT_TRUE(ViewController::runtimePool()->init());
  EXPECT_FLOAT_EQ(ViewController::maxClampTime(), 1.0f);
  EXPECT_FLOAT_EQ(pages::ViewControllerBase::minimumTimeInterval(), 0.2f);
  EXPECT_EQ(Warnings("does not match the ViewControllerObjectPath"), 0u);
  // The loaded asset is never changed: the controller works on a clone.
  EXPECT_NE(c.runtimeSaveData(), c.pageSystemSaveData.Get());
}

TEST_F(ControllerSetUp, AWrongNodeNameIsOnlyWarnedAbout) {
  PageFixtures::Loaded loaded = PageFixtures::Load(PageFixtures::FixtureAssetText());
  world.Start(loaded.asset, "Controller");
  world.Step();
  EXPECT_EQ(Warnings("does not match the ViewControllerObjectPath"), 1u);
  EXPECT_TRUE(world.Controller().IsViewPageExsit("Home"));
}

TEST_F(ControllerSetUp, EachUniqueTemplateIsPrewarmedOnceInactive) {
  ViewController& c = world.StartWithFixture();
  world.Step();
  bool active = false;
  EXPECT_EQ(InstancesOf(c, "fixture/UniquePanel", &active), 1);
  EXPECT_EQ(InstancesOf(c, "fixture/UniqueState", &active), 1);
  EXPECT_FALSE(active);
  EXPECT_EQ(InstancesOf(c, "fixture/Row"), 0);
  // Placed in three pages: two more placements, each re-meeting both registered types.
  EXPECT_EQ(Warnings("ViewElement fixture/UniquePanel has been prewarmed"), 2u);
  EXPECT_EQ(Warnings("Type PanelInjectableA has been injected"), 2u);
  EXPECT_EQ(Warnings("Type PanelInjectableB has been injected"), 2u);
  EXPECT_EQ(c.viewPages.size(), 4u);
  EXPECT_EQ(c.viewStates.size(), 1u);
  EXPECT_EQ(pages::ViewControllerBase::viewStatesNames(), std::vector<std::string>{"Lobby"});
}

TEST_F(ControllerSetUp, ComponentsAreRegisteredByExactTypeFromUniqueRootsOnly) {
  ViewController& c = world.StartWithFixture();
  world.Step();
  auto* a = c.GetInjectionInstance<testsupport::PanelInjectableA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNode().Name(), "fixture/UniquePanel");
  EXPECT_NE(a->GetNode().Parent(), nullptr);  // the prewarmed instance, not the template
  EXPECT_EQ(&a->GetNode().Parent()->GetTransform(), &c.viewElementPool()->GetTransform());
  ASSERT_NE(c.GetInjectionInstance<testsupport::PanelInjectableD>(), nullptr);
  ExpectError(ViewController::kNotRegistered);
  EXPECT_EQ(c.GetInjectionInstance<testsupport::PanelInjectableC>(), nullptr);  // on a child node
  EXPECT_EQ(c.GetInjectionInstance<testsupport::FixtureInjectableBase>(), nullptr);  // a base of A
  EXPECT_EQ(Errors(ViewController::kNotRegistered), 2u);
  EXPECT_EQ(c.injectionDictionary().size(), 3u);
}

TEST_F(ControllerSetUp, TheStateMetFirstWinsASharedType) {
  std::string text = PageFixtures::FixtureAssetText();
  text.replace(text.find("template:fixture/UniqueState"), 28, "template:fixture/UniqueOther");
  PageFixtures::Loaded loaded = PageFixtures::Load(text);
  ViewController& c = world.Start(loaded.asset);
  world.Step();
  auto* a = c.GetInjectionInstance<testsupport::PanelInjectableA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNode().Name(), "fixture/UniqueOther");
  EXPECT_NE(c.GetInjectionInstance<testsupport::PanelInjectableB>(), nullptr);
}

TEST_F(ControllerSetUp, NonUniqueTemplatesAreNeitherPrewarmedNorRegistered) {
  engine::Template::Define(
      "test/RowWithInjectable",
      [](engine::Node& root) {
        root.AddComponent<pages::ViewElement>();
        root.AddComponent<testsupport::PanelInjectableB>();
      },
      true);
  ViewController& c = world.Start(AssetWithPages({{"Home", {Item("Row", "test/RowWithInjectable")}}}));
  world.Step();
  EXPECT_EQ(InstancesOf(c, "test/RowWithInjectable"), 0);
  ExpectError(ViewController::kNotRegistered);
  EXPECT_EQ(c.GetInjectionInstance<testsupport::PanelInjectableB>(), nullptr);
}

TEST_F(ControllerSetUp, AnItemWithoutTemplateIsLoggedAndSkipped) {
  pages::ViewPageItem empty;
  ExpectError("I'm null!!!");
  ViewController& c = world.Start(AssetWithPages({{"Home", {empty, Item("Panel", "fixture/UniquePanel")}}}));
  world.Step();
  EXPECT_EQ(Errors("I'm null!!!"), 1u);
  EXPECT_EQ(InstancesOf(c, "fixture/UniquePanel"), 1);
}

TEST_F(ControllerSetUp, ADuplicatePageNameStopsTheSetUp) {
  auto* asset = AssetWithPages({{"Home", {Item("Panel", "fixture/UniquePanel")}}, {"Home", {}}});
  pages::ViewStateSaveData state;
  state.viewState.name = "Lobby";
  state.viewState.viewPageItems.push_back(Item("LobbyPanel", "fixture/UniqueState"));
  asset->viewStates.push_back(state);
  ExpectError("Two view pages are named \"Home\"");
  ViewController& c = world.Start(asset);
  world.Step();
  EXPECT_EQ(Errors("Two view pages are named \"Home\""), 1u);
  EXPECT_TRUE(c.viewPages.empty());
  EXPECT_TRUE(c.viewStates.empty());
  EXPECT_TRUE(c.viewElementPool()->GetNode().Children().empty());
  EXPECT_TRUE(c.injectionDictionary().empty());
}

TEST_F(ControllerSetUp, BreakPointsStartInactiveAndAnUnknownOneReadsInactive) {
  ViewController& c = world.StartWithFixture();
  EXPECT_EQ(c.breakPointsStatus, (std::map<std::string, bool>{{"Single", false}, {"Wide", false}}));
  const pages::ViewPageItem& panel = c.runtimeSaveData()->viewPages[0].viewPage.viewPageItems[0];
  EXPECT_EQ(&panel.GetCurrentViewElementTransform(&c.breakPointsStatus), &panel.defaultTransformDatas);
  c.SetBreakPoint("Single");
  EXPECT_EQ(&panel.GetCurrentViewElementTransform(&c.breakPointsStatus),
            &panel.breakPointViewElementTransforms[0].transformData);
  c.RemoveBreakPoint("Single");
  c.SetBreakPoint("Tall");
  EXPECT_EQ(c.breakPointsStatus.at("Tall"), true);
  EXPECT_EQ(&panel.GetCurrentViewElementTransform(&c.breakPointsStatus), &panel.defaultTransformDatas);
}

TEST_F(ControllerSetUp, ABreakPointListedTwiceEmptiesTheTable) {
  auto* asset = AssetWithPages({});
  asset->globalSetting.userBreakPoints = {"Single", "Wide", "Single"};
  ExpectError("Error occur while proccess breakpoint ");
  ViewController& c = world.Start(asset);
  EXPECT_EQ(Errors("Error occur while proccess breakpoint "), 1u);
  EXPECT_TRUE(c.breakPointsStatus.empty());
}

TEST_F(ControllerSetUp, LookupsGiveNoneForUnknownViewsAndUnshownItemsAndFailForBadItemNames) {
  ViewController& c = world.Start(AssetWithPages(
      {{"Home", {Item("Panel", "fixture/UniquePanel"), Item("Row", "fixture/Row"), Item("Row", "fixture/Row")}}}));
  world.Step();
  EXPECT_EQ(c.GetViewPageElementByName("Nope", "Panel"), nullptr);
  EXPECT_EQ(c.GetViewStateElementByName("Nope", "Panel"), nullptr);
  EXPECT_EQ(c.GetViewPageElementByName("Home", "Panel"), nullptr);
  try {
    c.GetViewPageElementByName("Home", "Nope");
    ADD_FAILURE() << "no error";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "No item named \"Nope\" in view \"Home\"");
  }
  try {
    c.GetViewPageElementByName("Home", "Row");
    ADD_FAILURE() << "no error";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Two or more items named \"Row\" in view \"Home\"");
  }
  // Once an item has its instance, the lookups find it and its components.
  pages::ViewElement* instance = ViewController::runtimePool()->RequestViewElement(c.viewPages.at("Home")->viewPageItems[0].viewElement());
  c.viewPages.at("Home")->viewPageItems[0].runtimeViewElement = instance;
  EXPECT_EQ(c.GetViewPageElementByName("Home", "Panel"), instance);
  EXPECT_EQ(c.GetViewPageElementComponentByName<testsupport::PanelInjectableB>(std::string("Home"), "Panel"),
            instance->GetComponent<testsupport::PanelInjectableB>());
}

TEST_F(ControllerSetUp, TheCurrentPageAndStateStartEmpty) {
  ViewController& c = world.StartWithFixture();
  world.Step();
  EXPECT_EQ(c.currentViewPage->name, "");
  EXPECT_TRUE(c.currentViewPage->viewPageItems.empty());
  EXPECT_EQ(c.currentViewState->name, "");
  EXPECT_TRUE(c.currentLiveElements().empty());
  EXPECT_EQ(c.platform(), pages::PlatformOption::Nothing);
}

TEST_F(ControllerSetUp, EventsGuardEachSubscriber) {
  ViewController& c = world.StartWithFixture();
  int second = 0;
  c.OnViewPageChange.Connect([](pages::ViewControllerBase&, const pages::ViewPageEventArgs&) { throw engine::Error("first fails"); });
  c.OnViewPageChange.Connect([&](pages::ViewControllerBase& sender, const pages::ViewPageEventArgs&) {
    EXPECT_EQ(&sender, &c);
    ++second;
  });
  ExpectError("first fails");
  c.InvokeOnViewPageChange({c.currentViewPage, c.lastViewPage});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Errors("first fails"), 1u);
}

class GameSceneController : public testsupport::HeadlessEngineTest {};

TEST_F(GameSceneController, TheGameSceneStartsItsControllerOnTheShippedAsset) {
  content::RegisterContent(E());
  const content::ContentLoadResult loaded = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
  ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
  ASSERT_NE(engine::SceneManager::Load(content::kGameScene), nullptr);
  StepFrames(3);
  ViewController* c = ViewController::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetNode().Name(), "ViewController");
  ASSERT_NE(c->GetCanvas(), nullptr);
  EXPECT_EQ(c->breakPointsStatus, (std::map<std::string, bool>{{"ColorPicker_Vertical", false}, {"Single", false}}));
  // The lobby's "Home" comes with the screens; until then it is the one page the start asks for in vain.
  for (const engine::LogEntry& e : Capture().Entries()) {
    if (e.level != engine::LogLevel::Warning || e.text.find("[Page System]") == std::string::npos) continue;
    EXPECT_NE(e.text.find("has no page Home."), std::string::npos) << e.text;
  }
}

}  // namespace
