// The element pools: reuse order, unique instances, recovery batches, double hand-backs, requested
// pools' take-back, elements without a queue, and the pool root following the canvas size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/QueueExtension.h"
#include "pages/pool/ViewElementPool.h"
#include "pages/pool/ViewElementRequestedPool.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/Canvas.h"
#include "tests/pages/PageTest.h"

namespace {

using pages::ViewElement;
using pages::ViewElementRequestedPool;
using testsupport::PageWorld;

class ElementPoolTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    world.StartWithFixture();
    world.Step();
  }
  pages::ViewElementRuntimePool& Runtime() { return *pages::ViewController::runtimePool(); }
  static ViewElement* Template(const std::string& name) { return PageWorld::TemplateElement(name); }
  // Shown and left at once: waiting in the recycle queue.
  ViewElement* Finished(const std::string& name) {
    ViewElement* e = Runtime().RequestViewElement(Template(name));
    e->ChangePage(true, &world.Holder(), nullptr);
    e->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
    return e;
  }
};

TEST_F(ElementPoolTest, NonUniqueInstancesAreReusedInTheOrderTheyCameBack) {
  auto& pool = ViewElementRequestedPool::GetPool(Template("fixture/Row"));
  EXPECT_EQ(&pool, &ViewElementRequestedPool::GetPool(Template("fixture/Row")));
  ViewElement* first = pool.Request(&world.Holder());
  ViewElement* second = pool.Request(&world.Holder());
  EXPECT_NE(first, second);
  EXPECT_EQ(pool.GetCurrentInUseViewElementCount(), 2);
  pool.Recovery(second);
  pool.Recovery(first);
  EXPECT_EQ(Runtime().recycleQueue().size(), 2u);
  pool.RecoveryQueuedItems();
  EXPECT_TRUE(Runtime().recycleQueue().empty());
  EXPECT_EQ(Runtime().IdleCount(Template("fixture/Row")), 2u);
  EXPECT_EQ(pool.Request(&world.Holder()), second);
  EXPECT_EQ(pool.Request(&world.Holder()), first);
  EXPECT_EQ(first->PoolKey, Template("fixture/Row")->GetInstanceID());
}

TEST_F(ElementPoolTest, AUniqueTemplateAlwaysGivesItsOneInstance) {
  ViewElement* prewarmed = Runtime().RequestViewElement(Template("fixture/UniquePanel"));
  EXPECT_EQ(Runtime().RequestViewElement(Template("fixture/UniquePanel")), prewarmed);
  EXPECT_EQ(prewarmed->GetTransform().Parent(), &world.Controller().viewElementPool()->GetTransform());
  ViewElement* fresh = Runtime().RequestViewElement(Template("fixture/UniqueOther"));  // never prewarmed
  EXPECT_EQ(Runtime().RequestViewElement(Template("fixture/UniqueOther")), fresh);
  fresh->ChangePage(true, &world.Holder(), nullptr);
  fresh->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  EXPECT_TRUE(Runtime().recycleQueue().empty());  // taken back at once
  EXPECT_FALSE(fresh->GetNode().ActiveSelf());
  EXPECT_EQ(Runtime().RequestViewElement(Template("fixture/UniqueOther")), fresh);
}

TEST_F(ElementPoolTest, RecoveryTakesFivePerFrameUnlessForced) {
  for (int i = 0; i < 12; ++i) Finished("fixture/Row");
  ASSERT_EQ(Runtime().recycleQueue().size(), 12u);
  engine::RoutineHandle handle = Runtime().RecoveryQueuedViewElement();
  EXPECT_EQ(Runtime().recycleQueue().size(), 7u);
  world.Step();
  EXPECT_EQ(Runtime().recycleQueue().size(), 2u);
  world.Step();
  EXPECT_EQ(Runtime().recycleQueue().size(), 0u);
  world.Step();
  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(Runtime().IdleCount(Template("fixture/Row")), 12u);

  for (int i = 0; i < 12; ++i) Finished("fixture/Row");
  Runtime().RecoveryQueuedViewElement(true);
  EXPECT_TRUE(Runtime().recycleQueue().empty());
}

TEST_F(ElementPoolTest, AnElementHandedBackTwiceIsQueuedOnce) {
  ViewElement* e = Finished("fixture/Row");
  Runtime().QueueViewElementToRecovery(e);
  EXPECT_EQ(Runtime().recycleQueue().size(), 1u);
}

TEST_F(ElementPoolTest, RecoveryAllTakesEveryElementBackOldestFirst) {
  std::vector<ViewElement*> recovered;
  ViewElementRequestedPool pool(Template("fixture/Row"), [&](ViewElement& e) { recovered.push_back(&e); });
  std::vector<ViewElement*> handed;
  for (int i = 0; i < 3; ++i) handed.push_back(pool.Request(&world.Holder()));
  pool.RecoveryAll();
  EXPECT_EQ(recovered, handed);
  EXPECT_EQ(pool.GetCurrentInUseViewElementCount(), 0);
  for (ViewElement* e : handed) EXPECT_FALSE(e->IsShowed());
}

TEST_F(ElementPoolTest, AnElementWithoutAQueueIsWarnedAboutAndDestroyed) {
  engine::Node* stray = engine::Instantiate(Template("fixture/ActiveSwitch")->GetNode(), &world.Holder());
  stray->SetName("Stray");
  ViewElement* e = stray->GetComponent<ViewElement>();
  Runtime().RecoveryViewElement(e);
  EXPECT_EQ(Warnings("Cannot find pool of ViewElement Stray, Destroy directly."), 1u);
  EXPECT_TRUE(stray->IsDestroyQueued());
}

TEST_F(ElementPoolTest, ADestroyedIdleInstanceIsNeverHandedOut) {
  auto& pool = ViewElementRequestedPool::GetPool(Template("fixture/Row"));
  ViewElement* first = pool.Request(&world.Holder());
  pool.Recovery(first);
  pool.RecoveryQueuedItems();
  engine::Destroy(&first->GetNode());
  world.Step();
  ViewElement* next = pool.Request(&world.Holder());
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsDestroyQueued());
  EXPECT_TRUE(next->GetNode().ActiveSelf());
}

TEST_F(ElementPoolTest, ThePoolRootFollowsTheCanvasSizeOnTheNextFrame) {
  engine::RectTransform* root = world.Controller().viewElementPool()->GetNode().GetRectTransform();
  const engine::Vec2 before = root->sizeDelta;
  world.Driver().SetScreen(1500, 1334);
  world.Step(2);
  const engine::Vec2 canvas = world.Controller().GetCanvas()->Rect()->sizeDelta;
  EXPECT_NE(canvas, before);
  EXPECT_EQ(root->sizeDelta, canvas);
}

TEST(QueueExtension, RemoveDropsEveryOccurrenceAndKeepsTheOrder) {
  std::deque<int> q{1, 2, 3, 2, 4};
  pages::QueueExtension::Remove(q, 2);
  EXPECT_EQ(q, (std::deque<int>{1, 3, 4}));
}

}  // namespace
