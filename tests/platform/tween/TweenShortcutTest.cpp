// Every shortcut and every value type of To: a 0.5 s tween made before frame 1 writes its exact end in
// frame 5 and not before, and completes once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/RectTransformTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// Runs a table of tween shortcuts against fresh targets and checks that each reaches its exact end
// in the fifth frame and completes once. A table entry starts a tween on a transform, a rect
// transform or a plain value and returns the handle with a reader and the expected end. The reader
// flattens its target into floats, so one loop can compare vectors, rotations, colours and numbers
// alike. Separate tests cover relative ends, explicit starts and integer rounding.
struct Values {
  float f = 0.0f;
  int i = 0;
  Vec2 v2{};
  Vec3 v3{};
  Color c{};
};

// What a case hands back to the loop. The reader holds references to the targets, so it may be
// called only while the node and the values of that round exist.
struct Made {
  tween::Tween tween;
  std::function<std::vector<float>()> read;
  std::vector<float> end;
};

std::vector<float> Of(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> Of(Vec2 v) { return {v.x, v.y}; }
std::vector<float> Of(Quat q) { return {q.x, q.y, q.z, q.w}; }

struct Case {
  const char* name;
  std::function<Made(engine::Transform&, engine::RectTransform&, Values&)> make;
};

// Differs in each component from the starts used below, {0.5, 1, 2} for the node and zeros for the
// plain vector, so a component left unwritten shows up.
const Vec3 kEnd{3.0f, -2.0f, 7.5f};

const Case kCases[] = {
    {"Move",
     [](auto& t, auto&, auto&) {
       return Made{tween::Move(t, kEnd, 0.5), [&t] { return Of(t.Position()); }, Of(kEnd)};
     }},
    {"MoveX",
     [](auto& t, auto&, auto&) {
       // The expected y and z are those of the start position {0.5, 1, 2} set in the loop, so this
       // also checks that a single-axis move leaves the other axes alone.
       return Made{tween::MoveX(t, 4.0f, 0.5), [&t] { return Of(t.Position()); }, {4.0f, 1.0f, 2.0f}};
     }},
    {"MoveY",
     [](auto& t, auto&, auto&) {
       return Made{tween::MoveY(t, 4.0f, 0.5), [&t] { return Of(t.Position()); }, {0.5f, 4.0f, 2.0f}};
     }},
    {"MoveZ",
     [](auto& t, auto&, auto&) {
       return Made{tween::MoveZ(t, 4.0f, 0.5), [&t] { return Of(t.Position()); }, {0.5f, 1.0f, 4.0f}};
     }},
    {"LocalMove",
     [](auto& t, auto&, auto&) {
       return Made{tween::LocalMove(t, kEnd, 0.5), [&t] { return Of(t.LocalPosition()); }, Of(kEnd)};
     }},
    {"LocalMoveY",
     [](auto& t, auto&, auto&) {
       return Made{tween::LocalMoveY(t, -1.0f, 0.5), [&t] { return Of(t.LocalPosition()); }, {0.5f, -1.0f, 2.0f}};
     }},
    {"Scale",
     [](auto& t, auto&, auto&) {
       return Made{tween::Scale(t, kEnd, 0.5), [&t] { return Of(t.LocalScale()); }, Of(kEnd)};
     }},
    {"ScaleUniform",
     [](auto& t, auto&, auto&) {
       return Made{tween::Scale(t, 2.5f, 0.5), [&t] { return Of(t.LocalScale()); }, {2.5f, 2.5f, 2.5f}};
     }},
    {"LocalRotate",
     [](auto& t, auto&, auto&) {
       // The angles are given in degrees, but the comparison is made on the quaternion that
       // Quat::Euler builds from them, component by component.
       return Made{tween::LocalRotate(t, {10.0f, 20.0f, 90.0f}, 0.5), [&t] { return Of(t.LocalRotation()); },
                   Of(Quat::Euler(10.0f, 20.0f, 90.0f))};
     }},
    {"AnchorPos",
     [](auto&, auto& r, auto&) {
       return Made{
           tween::AnchorPos(r, {5.0f, -6.0f}, 0.5), [&r] { return Of(r.anchoredPosition3D); }, {5.0f, -6.0f, 0.0f}};
     }},
    {"AnchorPosX",
     [](auto&, auto& r, auto&) {
       return Made{tween::AnchorPosX(r, 5.0f, 0.5), [&r] { return Of(r.anchoredPosition3D); }, {5.0f, 0.0f, 0.0f}};
     }},
    {"AnchorPosY",
     [](auto&, auto& r, auto&) {
       return Made{tween::AnchorPosY(r, 5.0f, 0.5), [&r] { return Of(r.anchoredPosition3D); }, {0.0f, 5.0f, 0.0f}};
     }},
    {"AnchorPos3D",
     [](auto&, auto& r, auto&) {
       return Made{tween::AnchorPos3D(r, kEnd, 0.5), [&r] { return Of(r.anchoredPosition3D); }, Of(kEnd)};
     }},
    {"PivotX",
     [](auto&, auto& r, auto&) {
       // The 0.5 is the pivot's untouched y, which a new UI node starts with.
       return Made{tween::PivotX(r, 1.0f, 0.5), [&r] { return Of(r.pivot); }, {1.0f, 0.5f}};
     }},
    {"ToFloat",
     [](auto&, auto&, Values& v) {
       return Made{tween::To<float>([&v] { return v.f; }, [&v](float x) { v.f = x; }, 1.25f, 0.5),
                   [&v] { return std::vector<float>{v.f}; },
                   {1.25f}};
     }},
    {"ToInt",
     [](auto&, auto&, Values& v) {
       // The end must be large enough that rounding does not reach it early. The default ease is
       // at 0.96 in frame 4, which gives 48 here; an end of 5 would give 4.8, round to 5 and fail
       // the check that frame 4 is not the end.
       return Made{tween::To<int>([&v] { return v.i; }, [&v](int x) { v.i = x; }, 50, 0.5),
                   [&v] { return std::vector<float>{static_cast<float>(v.i)}; },
                   {50.0f}};
     }},
    {"ToVec2",
     [](auto&, auto&, Values& v) {
       return Made{tween::To<Vec2>([&v] { return v.v2; }, [&v](Vec2 x) { v.v2 = x; }, Vec2{-1.0f, 9.0f}, 0.5),
                   [&v] { return Of(v.v2); },
                   {-1.0f, 9.0f}};
     }},
    {"ToVec3",
     [](auto&, auto&, Values& v) {
       return Made{tween::To<Vec3>([&v] { return v.v3; }, [&v](Vec3 x) { v.v3 = x; }, kEnd, 0.5),
                   [&v] { return Of(v.v3); }, Of(kEnd)};
     }},
    {"ToColor",
     [](auto&, auto&, Values& v) {
       return Made{
           tween::To<Color>([&v] { return v.c; }, [&v](Color x) { v.c = x; }, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.5),
           [&v] {
             return std::vector<float>{v.c.r, v.c.g, v.c.b, v.c.a};
           },
           {0.2f, 0.4f, 0.6f, 0.8f}};
     }},
};

TEST_F(TweenTest, EveryShortcutWritesItsExactEndInTheFifthFrameAndCompletesOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Targets are made anew in each round, so no case starts from the end values of the one
    // before.
    engine::Node* node = engine::Node::Create("Target");
    node->GetTransform().SetLocalPosition({0.5f, 1.0f, 2.0f});
    engine::Node* ui = engine::Node::CreateUI("Rect");
    Values values;
    Made made = c.make(node->GetTransform(), *ui->GetRectTransform(), values);
    int completions = 0;
    made.tween.OnComplete([&completions] { ++completions; });
    for (int frame = 1; frame <= 4; ++frame) {
      Tick();
      // The whole vectors are compared, so one component that is still under way is enough to
      // pass.
      EXPECT_NE(made.read(), made.end) << "frame " << frame;
    }
    Tick();
    EXPECT_EQ(made.read(), made.end);
    EXPECT_EQ(completions, 1);
    // Two spare frames show that the callback does not run again. The tween was not kept, so its
    // handle is dead by now.
    Ticks(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(made.tween.IsActive());
  }
}

TEST_F(TweenTest, RelativeEndsAtStartPlusValue) {
  engine::Node* node = engine::Node::Create("Target");
  node->GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
  // Relative adds its value to the start read at the first advance: 3.0 + 1.0 = 4.0. A start taken
  // at creation would have ended at 3.5.
  tween::LocalMoveY(node->GetTransform(), 1.0f, 0.5).Relative();
  node->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});  // the start is read at the first advance
  Ticks(5);
  EXPECT_EQ(node->GetTransform().LocalPosition().y, 4.0f);
}

// From replaces the current 7 with 0 before a frame has run. One linear tick of 0.1 s then covers
// a tenth of the way from 0 to 10, which is 1.
TEST_F(TweenTest, FromWritesAtOnceAndPlaysFromThere) {
  float value = 7.0f;
  tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0)
      .From(0.0f)
      .SetEase(tween::Ease::Linear);
  EXPECT_EQ(value, 0.0f);
  Tick();
  EXPECT_NEAR(value, 1.0f, 1e-6);
}

TEST_F(TweenTest, IntsRoundHalfAwayFromZero) {
  struct Case {
    int end;
    std::vector<int> written;
  };
  // At dt 0.125 the linear values are exact eighths; 2.5 and -2.5 show the rounding.
  const Case cases[] = {{5, {1, 1, 2, 3, 3, 4, 4, 5}}, {-5, {-1, -1, -2, -3, -3, -4, -4, -5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    std::vector<int> written;
    int value = 0;
    tween::To<int>([&value] { return value; },
                   [&](int v) {
                     value = v;
                     written.push_back(v);
                   },
                   c.end, 1.0)
        .SetEase(tween::Ease::Linear);
    Ticks(8, 0.125);
    EXPECT_EQ(written, c.written);
  }
}

}  // namespace
}  // namespace tweentest
