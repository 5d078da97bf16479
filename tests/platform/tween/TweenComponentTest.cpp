// The editor-placed tween: made at creation, kept when complete, replayed by Play, killed with its
// component, and found through the children query.
#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/TweenComponent.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using tween::TweenComponent;

// Builds a template whose child node carries a TweenComponent, instantiates copies of it and
// checks how the copied component drives its own child. The settings are filled in while the
// template is defined, so a copy already has them when its tween is made. The tests then step
// frames of 0.1 s, which makes the 0.5 s duration last five ticks after the delay, if there is
// one.
engine::Template* MakeTemplate(TweenComponent::Kind kind, bool autoPlay, double delay = 0.0) {
  return engine::Template::Define("Tweened", [=](engine::Node& root) {
    engine::Node* child = engine::Node::Create("Child", &root.GetTransform());
    auto* t = child->AddComponent<TweenComponent>();
    t->kind = kind;
    t->endValue = {2.0f, 3.0f, 4.0f};
    t->duration = 0.5;
    t->delay = delay;
    t->autoPlay = autoPlay;
  });
}

TEST_F(TweenTest, APlacedTweenRunsFromItsCopyAndIsKeptWhenComplete) {
  engine::Node* copy = engine::Instantiate(*MakeTemplate(TweenComponent::Kind::LocalMove, true));
  auto found = copy->GetComponentsInChildren<TweenComponent>();
  ASSERT_EQ(found.size(), 1u);
  TweenComponent* t = found.front();
  engine::Transform& moved = t->GetTransform();
  EXPECT_TRUE(t->IsPlaying());
  Ticks(5);
  EXPECT_EQ(moved.LocalPosition(), engine::Vec3(2.0f, 3.0f, 4.0f));
  EXPECT_FALSE(t->IsPlaying());
  // The tween has ended but stays alive, which is what lets Play below run it a second time.
  EXPECT_TRUE(t->GetTween().IsActive());

  // Moving the child back first makes sure that the last check sees a new write and not the old
  // end. Two ticks reach 0.2 s of 0.5 s, so Complete has to jump the rest of the way.
  moved.SetLocalPosition({});
  t->Play();  // replays from the first start
  Ticks(2);
  EXPECT_TRUE(t->IsPlaying());
  t->Complete();
  EXPECT_EQ(moved.LocalPosition(), engine::Vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(TweenTest, APlacedTweenWithoutAutoPlayWaitsForPlay) {
  engine::Node* copy = engine::Instantiate(*MakeTemplate(TweenComponent::Kind::Scale, false, 0.2));
  TweenComponent* t = copy->GetComponentInChildren<TweenComponent>();
  Ticks(10);
  EXPECT_EQ(t->GetTransform().LocalScale(), engine::Vec3::One());
  EXPECT_FALSE(t->IsPlaying());
  t->Restart();
  // Two ticks use up exactly the 0.2 s delay, so the scale is still at its start. Five more cover
  // the duration, 0.7 s in all.
  Ticks(2);
  EXPECT_EQ(t->GetTransform().LocalScale(), engine::Vec3::One());  // the delay runs first
  Ticks(5);
  EXPECT_EQ(t->GetTransform().LocalScale(), engine::Vec3(2.0f, 3.0f, 4.0f));
  t->Rewind();
  EXPECT_EQ(t->GetTransform().LocalScale(), engine::Vec3::One());
}

TEST_F(TweenTest, APlacedTweenDiesWithItsComponent) {
  engine::Node* copy = engine::Instantiate(*MakeTemplate(TweenComponent::Kind::PunchScale, true));
  TweenComponent* t = copy->GetComponentInChildren<TweenComponent>();
  // The handle is taken while the component exists. After the destroy the test asks the handle and
  // no longer touches t.
  tween::Tween handle = t->GetTween();
  Tick();
  engine::Destroy(copy);
  Tick();
  EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace tweentest
